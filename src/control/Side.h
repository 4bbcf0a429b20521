#pragma once

#include <array>

namespace halvorn {

/// One of a robot's two arms, with its hand and weapon.
enum class Side { Left, Right };

inline constexpr std::array BothSides{Side::Left, Side::Right};

/// One value for each arm.
template <class T>
struct PerSide {
    T Left{};
    T Right{};

    T& operator[](Side side) { return side == Side::Left ? Left : Right; }
    const T& operator[](Side side) const { return side == Side::Left ? Left : Right; }
};

} // namespace halvorn
