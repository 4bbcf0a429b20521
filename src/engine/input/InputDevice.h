#pragma once

#include "engine/input/Control.h"
#include "engine/math/Vector.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace halvorn {

/// One finger on a touch screen. Positions are screen pixels from the bottom left.
struct Touch {
    /// Never used for a second finger.
    int Id = 0;
    Vec2 StartPosition{};
    Vec2 Position{};
    /// Movement during this frame.
    Vec2 Delta{};
    /// True in the first frame of the touch.
    bool HasJustBegun = true;
    /// False in the one frame after the finger lifted. Even the shortest tap is in progress for a whole frame.
    bool IsInProgress = true;
    /// The platform's name for the finger, which it may reuse.
    std::int64_t Finger = 0;
};

/// A keyboard, mouse, gamepad or touch screen, and the state of its controls as of this frame.
///
/// A device lives as long as the input system, also once it is unplugged, so a pointer to it may be kept. Plugging the
/// same hardware in again makes a new device.
class InputDevice {
public:
    InputDevice(int id, DeviceKind kind, std::string displayName, GamepadFamily family);

    int Id() const { return _id; }
    DeviceKind Kind() const { return _kind; }
    GamepadFamily Family() const { return _family; }
    /// "Keyboard", "Mouse", "Gamepad" or "Touchscreen".
    std::string_view Name() const { return EnumName(_kind); }
    /// The product's name.
    const std::string& DisplayName() const { return _displayName; }
    /// The name with a pad's family in front: "SwitchGamepad".
    std::string_view Layout() const;
    /// The name and the id, for the log: "Gamepad#3".
    std::string ToString() const;

    bool IsConnected() const { return _isConnected; }
    bool WasUpdatedThisFrame() const { return _wasUpdated; }
    /// Grows with every deliberate use of any device; 0 when this one was never used.
    std::uint64_t LastUse() const { return _lastUse; }

    /// The control's value; zero for a control of another kind of device.
    Vec2 Read(Control control) const;
    bool IsPressed(Control button) const { return _pressed[Index(button)]; }
    /// Also true when the button went up again within the frame.
    bool WasPressedThisFrame(Control button) const { return _wentDown[Index(button)]; }
    bool WasReleasedThisFrame(Control button) const { return _wentUp[Index(button)]; }

    /// The fingers on a touch screen, oldest first.
    std::span<const Touch> Touches() const { return _touches; }

private:
    friend class InputSystem;

    static std::size_t Index(Control control) { return static_cast<std::size_t>(control); }

    /// Forgets what only held for the last frame.
    void BeginFrame();
    /// Stores a value from the hardware and works out the controls that follow from it.
    void Write(Control control, Vec2 value);
    /// Makes a control read as at rest until it has really been let go.
    void Mute(Control control) { _muted.set(Index(control)); }
    bool IsMuted(Control control) const { return _muted[Index(control)]; }
    void ReleaseAll();
    Touch* FindTouch(std::int64_t finger);
    void Store(Control control, Vec2 value);
    void StoreDirections(Control up, Vec2 stick);

    int _id;
    DeviceKind _kind;
    GamepadFamily _family;
    std::string _displayName;
    bool _isConnected = false;
    bool _wasUpdated = false;
    std::uint64_t _lastUse = 0;
    std::array<Vec2, ControlCount> _values{};
    std::bitset<ControlCount> _pressed;
    std::bitset<ControlCount> _wentDown;
    std::bitset<ControlCount> _wentUp;
    std::bitset<ControlCount> _muted;
    std::vector<Touch> _touches;
};

} // namespace halvorn
