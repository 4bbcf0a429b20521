#pragma once

#include <string_view>

namespace halvorn {

/// The game's version, such as "1.2.0".
std::string_view ApplicationVersion();

} // namespace halvorn
