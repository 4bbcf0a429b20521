#pragma once

namespace halvorn {

/// The rounds that a robot holds before its modules and items add to them.
constexpr int RobotMagazine = 100;

} // namespace halvorn
