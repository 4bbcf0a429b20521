#pragma once

#include "engine/input/VirtualDevices.h"
#include "engine/math/Random.h"

#include <vector>

namespace halvorn {

/// Does at random whatever a user could: presses, points, touches, plugs and pulls pads, resizes and switches away.
class Monkey {
public:
    explicit Monkey(uint64_t seed) : _dice(seed) {}

    /// One frame's mischief.
    void Act();

private:
    bool Rolls(float chance) { return _dice.Value() < chance; }
    Control AnyControl(Control first, Control last);
    Vec2 AnyPoint();
    void UseDesk();
    void UsePads();
    void UseScreen();
    void UseWindow();

    RandomGenerator _dice;
    VirtualKeyboard _keyboard{*InputSystem::Instance()};
    VirtualMouse _mouse{*InputSystem::Instance()};
    VirtualTouchscreen _screen{*InputSystem::Instance()};
    std::vector<VirtualGamepad> _pads;
    std::array<bool, 3> _isFingerDown{};
};

} // namespace halvorn
