#pragma once

#include <string>

namespace halvorn {

/// The language that the user prefers, such as "de"; empty when the system does not say.
std::string SystemLanguage();

} // namespace halvorn
