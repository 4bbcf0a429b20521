#pragma once

#include <string>
#include <vector>

namespace halvorn {

class CharacterModuleConfiguration;

/// For the content check: everything that would keep a module from being built into any robot, one line each.
std::vector<std::string> FindModuleFaults(const CharacterModuleConfiguration& module);

} // namespace halvorn
