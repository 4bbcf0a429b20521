#pragma once

#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/input/BindingOverrides.h"
#include "engine/input/InputDevice.h"

#include <memory>
#include <span>
#include <vector>

namespace halvorn {

class InputActions;
class RebindOperation;

enum class DeviceChange : std::uint8_t { Added, Removed };

enum class TouchPhase : std::uint8_t { Began, Moved, Ended };

/// The devices, and the one road from them to the game.
///
/// Sources, real (`SdlInput`) or virtual (`VirtualDevices`), post what happened whenever they like. `Update`, first
/// thing in a frame, plays it back in order: each event changes its device and is then offered to every set of
/// `InputActions`. A press and release within one frame is therefore never lost.
class InputSystem : public Singleton<InputSystem> {
public:
    InputSystem();
    ~InputSystem();

    /// Plays back everything posted since the last call.
    void Update();

    /// Raised from `Update` after a device was plugged in or pulled out.
    Event<InputDevice&, DeviceChange> OnDeviceChanged;

    /// The connected devices, in the order they came.
    std::span<InputDevice* const> Devices() const { return _connected; }
    /// The connected device of that kind that was used last; null when there is none.
    InputDevice* Current(DeviceKind kind) const;
    InputDevice* Keyboard() const { return Current(DeviceKind::Keyboard); }
    InputDevice* Mouse() const { return Current(DeviceKind::Mouse); }
    InputDevice* Gamepad() const { return Current(DeviceKind::Gamepad); }
    InputDevice* Touchscreen() const { return Current(DeviceKind::Touchscreen); }

    /// Whether the button is down, went down or went up on any device that has it.
    bool IsPressed(Control button) const;
    bool WasPressedThisFrame(Control button) const;
    bool WasReleasedThisFrame(Control button) const;
    /// The control's value on the current device of its kind; zero without one.
    Vec2 Read(Control control) const;
    /// The fingers on the current touch screen; none without one.
    std::span<const Touch> Touches() const;

    /// While on, the left mouse button is a finger on a touch screen instead of a button. When there is no touch
    /// screen, one is plugged in for as long as it lasts.
    void SetMouseSimulatesTouch(bool isOn);
    bool MouseSimulatesTouch() const { return _mouseSimulatesTouch; }

    /// The player's own bindings. They hold for every set of actions, so for every local player.
    BindingOverrides& Overrides() { return _overrides; }
    /// Whether a `RebindOperation` is waiting for a control. It swallows every press meanwhile.
    bool IsRebinding() const { return _rebind != nullptr; }

    /// For sources: plugs a device in. It may be posted to at once, and is listed from the next `Update`.
    InputDevice& Connect(DeviceKind kind, std::string displayName, GamepadFamily family = GamepadFamily::Generic);
    /// For sources: pulls a device out; whatever it held is released.
    void Disconnect(InputDevice& device);
    /// For sources: a control has a new value, or a `Delta` control moved by that much.
    void Post(InputDevice& device, Control control, Vec2 value);
    /// For sources: a finger came, moved or left.
    void PostTouch(InputDevice& device, std::int64_t finger, TouchPhase phase, Vec2 position);

private:
    friend class InputActions;
    friend class RebindOperation;

    struct PostedEvent {
        enum class Type : std::uint8_t { Connect, Disconnect, Change, Touch };

        Type What;
        InputDevice* Device;
        Control Changed = {};
        Vec2 Value{};
        std::int64_t Finger = 0;
        TouchPhase Phase = {};
    };

    void BeginFrame();
    void Play(const PostedEvent& event);
    void PlayConnect(InputDevice& device);
    void PlayDisconnect(InputDevice& device);
    void PlayChange(InputDevice& device, Control control, Vec2 value);
    void PlayTouch(const PostedEvent& event);
    bool PlayAsFinger(const InputDevice& mouse, Control control, Vec2 value);
    bool MustWaitForNextFrame(const PostedEvent& event) const;
    void Write(InputDevice& device, Control control, Vec2 value);
    void NoteUse(InputDevice& device);
    void Queue(const PostedEvent& event);
    void HoldOver(const PostedEvent& event);
    template <class Visit>
    void ForEachListener(Visit visit);

    std::vector<std::unique_ptr<InputDevice>> _devices;
    std::vector<InputDevice*> _connected;
    std::vector<PostedEvent> _posted;
    std::vector<PostedEvent> _playing;
    /// Touch events held over so that a tap lasts a frame; they are played first in the next one.
    std::vector<PostedEvent> _heldOver;
    /// Whether those lists have passed the room that they were given, which is said once.
    bool _postedPassedRoom = false;
    bool _playingPassedRoom = false;
    bool _heldOverPassedRoom = false;
    /// A set that dies during playback leaves a null behind until the next frame.
    std::vector<InputActions*> _listeners;
    BindingOverrides _overrides;
    RebindOperation* _rebind = nullptr;
    InputDevice* _simulatedTouchscreen = nullptr;
    InputDevice* _screenUnderMouseFinger = nullptr;
    std::uint64_t _useCount = 0;
    int _lastTouchId = 0;
    bool _mouseSimulatesTouch = false;
};

} // namespace halvorn
