/*
 * Connects a simulated device on construction and builds taps and clicks from single posts, always
 * the position before the press and the press before the release.
 */
#include "engine/input/VirtualDevices.h"

namespace halvorn {

VirtualDevice::VirtualDevice(InputSystem& input, DeviceKind kind, GamepadFamily family)
    : _input(&input), _device(&input.Connect(kind, "Virtual " + std::string(EnumName(kind)), family)) {}

void VirtualDevice::Tap(Control button) {
    Press(button);
    Release(button);
}

void VirtualMouse::Click(Vec2 position, Control button) {
    MoveTo(position);
    Tap(button);
}

void VirtualTouchscreen::TapAt(Vec2 position, int finger) {
    Begin(finger, position);
    End(finger, position);
}

} // namespace halvorn
