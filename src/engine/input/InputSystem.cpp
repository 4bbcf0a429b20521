/*
 * Collects input events as they are posted and plays them back once per frame, so that device
 * state changes step by step and the listening sets of actions hear of each step. `Connect`,
 * `Disconnect`, `Post` and `PostTouch` only append to `_posted`. `Update` starts the frame, puts
 * held-over touches before the posted events and sends each one through `Play`. A changed value
 * first meets a waiting rebind, then the mouse-as-finger simulation, and reaches its device
 * through `Write`. The queries read the devices directly, so during playback they show the state
 * as of the event being played.
 */
#include "engine/input/InputSystem.h"

#include "engine/base/Capacity.h"
#include "engine/input/InputActions.h"
#include "engine/input/RebindOperation.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr std::size_t ExpectedEventsPerFrame = 256;

/// The finger that the mouse plays; real fingers are numbered from 0.
constexpr std::int64_t MouseFinger = -1;

/// Whether a change comes from a hand rather than from a drifting stick or a button springing back.
bool IsDeliberate(const InputDevice& device, Control control, Vec2 value) {
    // A position is compared with what the device still holds, so this must be asked before the
    // new value is written. A delta has no resting value and counts as soon as it is not zero.
    switch (InfoOf(control).Shape) {
    case ControlShape::Button:
    case ControlShape::Stick: return Length(value) >= ButtonReleasePoint;
    case ControlShape::Position: return value != device.Read(control);
    case ControlShape::Delta: break;
    }
    return value != Vec2{};
}

} // namespace

InputSystem::InputSystem() {
    _posted.reserve(ExpectedEventsPerFrame);
    _playing.reserve(ExpectedEventsPerFrame);
    _heldOver.reserve(ExpectedEventsPerFrame);
}

InputSystem::~InputSystem() = default;

template <class Visit>
void InputSystem::ForEachListener(Visit visit) {
    // A handler may make new sets; those first hear the next event.
    for (std::size_t index = 0, count = _listeners.size(); index < count; ++index) {
        // Counting by index survives a list that grows and reallocates during the loop. A set
        // destroyed by an earlier handler has left a null here.
        if (_listeners[index] != nullptr)
            visit(*_listeners[index]);
    }
}

void InputSystem::Update() {
    BeginFrame();
    // `_playing` was cleared by the last call, so the swap puts the held-over touches first and
    // leaves `_heldOver` empty. Were they still listed there, `MustWaitForNextFrame` would hold
    // the same fingers back again.
    _playing.swap(_heldOver);
    NoteIfFull(_playing, _playingPassedRoom, "The input events of a frame", _posted.size());
    _playing.insert(_playing.end(), _posted.begin(), _posted.end());
    // Emptied before playback, so whatever a handler posts from now on waits for the next `Update`
    // and cannot disturb the loop below.
    _posted.clear();
    for (const PostedEvent& event : _playing)
        Play(event);
    _playing.clear();
}

void InputSystem::BeginFrame() {
    // Nulls are removed here, before the frame's loops over the listeners. Erasing inside such a
    // loop would shift the sets behind its index.
    std::erase(_listeners, nullptr);
    for (InputDevice* device : _connected) {
        // A wheel sends no event for coming to rest, so its sum is set back to zero here. It goes
        // through `Write` so that the actions hear of it too.
        if (device->Read(Control::MouseScroll) != Vec2{})
            Write(*device, Control::MouseScroll, {});
        device->BeginFrame();
    }
    ForEachListener([](InputActions& actions) { actions.BeginFrame(); });
}

void InputSystem::Play(const PostedEvent& event) {
    // Must come before the check below, which would drop it: a device is not connected until this
    // event is played.
    if (event.What == PostedEvent::Type::Connect)
        return PlayConnect(*event.Device);
    // Drops what was posted after a disconnect, and touches held over for a screen that has gone
    // since.
    if (!event.Device->IsConnected())
        return;
    if (event.What == PostedEvent::Type::Disconnect)
        PlayDisconnect(*event.Device);
    else if (event.What == PostedEvent::Type::Change)
        PlayChange(*event.Device, event.Changed, event.Value);
    else
        PlayTouch(event);
}

void InputSystem::PlayConnect(InputDevice& device) {
    device._isConnected = true;
    _connected.push_back(&device);
    OnDeviceChanged.Raise(device, DeviceChange::Added);
}

// The actions hear of the release while the device still counts as connected; the event is raised
// when it is off the list. The object itself stays in `_devices`, so pointers in queued events
// remain valid.
void InputSystem::PlayDisconnect(InputDevice& device) {
    device.ReleaseAll();
    ForEachListener([&](InputActions& actions) { actions.HandleChange(device); });
    device._isConnected = false;
    std::erase(_connected, &device);
    OnDeviceChanged.Raise(device, DeviceChange::Removed);
}

void InputSystem::PlayChange(InputDevice& device, Control control, Vec2 value) {
    const ControlShape shape = InfoOf(control).Shape;
    // A release is not deliberate and passes on, so buttons held since before the operation can
    // still go up. Positions pass as well, which keeps the pointer moving.
    if (IsDeliberate(device, control, value) && _rebind != nullptr && shape != ControlShape::Position) {
        // What was held before the operation began, such as the button that started it, is not an answer.
        const bool isNew = !device.IsMuted(control) && Length(device.Read(control)) < ButtonReleasePoint;
        if (isNew && shape != ControlShape::Delta && Length(value) >= ButtonPressPoint) {
            // Muted before the offer, because the offer may end the operation and run a handler
            // while the control is still down.
            device.Mute(control);
            _rebind->Offer(control, value);
        }
        // Also reached when nothing was offered, so a half-pressed trigger or a turn of the wheel
        // goes no further.
        return;
    }
    if (PlayAsFinger(device, control, value))
        return;
    // Comes before `Write`, which would make a new position equal to the held one and hide the
    // use.
    if (IsDeliberate(device, control, value))
        NoteUse(device);
    // Deltas add up within a frame: wheel steps of 1 and 2 read as 1, then 3.
    Write(device, control, shape == ControlShape::Delta ? device.Read(control) + value : value);
}

bool InputSystem::PlayAsFinger(const InputDevice& mouse, Control control, Vec2 value) {
    const auto play = [&](TouchPhase phase, Vec2 position) {
        // Played at once instead of queued, so the finger keeps its place among the other events
        // and follows the same rules as a real one.
        Play({PostedEvent::Type::Touch, _screenUnderMouseFinger, {}, position, MouseFinger, phase});
    };
    if (control == Control::MousePosition && _screenUnderMouseFinger != nullptr)
        play(TouchPhase::Moved, value);
    // A movement returns false even after it moved the finger, so the mouse position is written as
    // well.
    if (control != Control::MouseLeft)
        return false;

    // A press ends as what it began as, even when the simulation is switched in between.
    const bool isDown = value.x >= ButtonPressPoint;
    // Without a connected touch screen this stays null, and the press goes on as an ordinary mouse
    // button.
    if (isDown && _mouseSimulatesTouch)
        _screenUnderMouseFinger = Touchscreen();
    if (_screenUnderMouseFinger == nullptr)
        return false;
    play(isDown ? TouchPhase::Began : TouchPhase::Ended, mouse.Read(Control::MousePosition));
    // Cleared only after the last `play`, which takes its screen from this member.
    if (!isDown)
        _screenUnderMouseFinger = nullptr;
    return true;
}

// When a finger begins and ends in one frame, the end waits. Whatever follows from that finger
// then waits too, since a later event must not overtake the held one.
bool InputSystem::MustWaitForNextFrame(const PostedEvent& event) const {
    const auto isSameFinger = [&](const PostedEvent& other) {
        return other.Device == event.Device && other.Finger == event.Finger;
    };
    const Touch* touch = event.Device->FindTouch(event.Finger);
    return std::ranges::any_of(_heldOver, isSameFinger) ||
           (event.Phase == TouchPhase::Ended && touch != nullptr && touch->HasJustBegun);
}

void InputSystem::PlayTouch(const PostedEvent& event) {
    if (MustWaitForNextFrame(event))
        return HoldOver(event);

    // A player who has only a touch screen must be able to back out of a rebind.
    if (_rebind != nullptr && event.Phase == TouchPhase::Began)
        return _rebind->Cancel();

    InputDevice& screen = *event.Device;
    Touch* touch = screen.FindTouch(event.Finger);
    if (touch == nullptr && event.Phase == TouchPhase::Began) {
        touch = &screen._touches.emplace_back(
            Touch{.Id = ++_lastTouchId, .StartPosition = event.Value, .Position = event.Value, .Finger = event.Finger});
    }
    // A move or an end without a known beginning is dropped, such as the rest of a touch that
    // cancelled a rebind.
    if (touch == nullptr)
        return;
    // Sums the moves: from 10 to 14 to 20 adds 4, then 6. It must come before `Position` is
    // replaced. A new touch starts at the event's own position and adds zero.
    touch->Delta += event.Value - touch->Position;
    touch->Position = event.Value;
    touch->IsInProgress = event.Phase != TouchPhase::Ended;
    NoteUse(screen);

    // New touches are appended, so the first one in progress stands for the whole screen. When the
    // last finger lifts, the position stays where it left.
    const auto oldest = std::ranges::find_if(screen._touches, &Touch::IsInProgress);
    const bool isTouched = oldest != screen._touches.end();
    // The position goes first, so that an action that hears the press already finds the right
    // place.
    Write(screen, Control::TouchPosition, isTouched ? oldest->Position : event.Value);
    Write(screen, Control::TouchPress, {isTouched ? 1 : 0, 0});
}

void InputSystem::Write(InputDevice& device, Control control, Vec2 value) {
    device.Write(control, value);
    ForEachListener([&](InputActions& actions) { actions.HandleChange(device); });
}

void InputSystem::NoteUse(InputDevice& device) {
    // A running count instead of a clock, so no two uses are equal and the latest is always clear.
    device._lastUse = ++_useCount;
    ForEachListener([&](InputActions& actions) { actions.HandleUse(device); });
}

InputDevice* InputSystem::Current(DeviceKind kind) const {
    InputDevice* current = nullptr;
    for (InputDevice* device : _connected) {
        // On a tie, as between devices not used yet, the one that was connected first stays.
        if (device->Kind() == kind && (current == nullptr || device->LastUse() > current->LastUse()))
            current = device;
    }
    return current;
}

bool InputSystem::IsPressed(Control button) const {
    return std::ranges::any_of(_connected, [=](const InputDevice* device) { return device->IsPressed(button); });
}

bool InputSystem::WasPressedThisFrame(Control button) const {
    return std::ranges::any_of(_connected,
                               [=](const InputDevice* device) { return device->WasPressedThisFrame(button); });
}

bool InputSystem::WasReleasedThisFrame(Control button) const {
    return std::ranges::any_of(_connected,
                               [=](const InputDevice* device) { return device->WasReleasedThisFrame(button); });
}

Vec2 InputSystem::Read(Control control) const {
    const InputDevice* device = Current(InfoOf(control).Device);
    return device != nullptr ? device->Read(control) : Vec2{};
}

std::span<const Touch> InputSystem::Touches() const {
    const InputDevice* screen = Touchscreen();
    return screen != nullptr ? screen->Touches() : std::span<const Touch>{};
}

void InputSystem::SetMouseSimulatesTouch(bool isOn) {
    _mouseSimulatesTouch = isOn;
    // Connecting and disconnecting are only queued, so the simulated screen comes and goes with
    // the next `Update`.
    if (isOn && _simulatedTouchscreen == nullptr && Touchscreen() == nullptr)
        _simulatedTouchscreen = &Connect(DeviceKind::Touchscreen, "Simulated Touchscreen");
    if (!isOn && _simulatedTouchscreen != nullptr)
        Disconnect(*std::exchange(_simulatedTouchscreen, nullptr));
}

InputDevice& InputSystem::Connect(DeviceKind kind, std::string displayName, GamepadFamily family) {
    // Devices are not taken out of `_devices` on disconnect, so the size gives a new id each time,
    // from 1 up. Each lives in its own allocation, which keeps the returned reference valid as the
    // list grows.
    const int id = static_cast<int>(_devices.size()) + 1;
    InputDevice& device =
        *_devices.emplace_back(std::make_unique<InputDevice>(id, kind, std::move(displayName), family));
    Queue({PostedEvent::Type::Connect, &device});
    return device;
}

void InputSystem::Queue(const PostedEvent& event) {
    NoteIfFull(_posted, _postedPassedRoom, "The input events posted for a frame");
    _posted.push_back(event);
}

void InputSystem::HoldOver(const PostedEvent& event) {
    NoteIfFull(_heldOver, _heldOverPassedRoom, "The touch events held over to the next frame");
    _heldOver.push_back(event);
}

void InputSystem::Disconnect(InputDevice& device) {
    Queue({PostedEvent::Type::Disconnect, &device});
}

void InputSystem::Post(InputDevice& device, Control control, Vec2 value) {
    Queue({PostedEvent::Type::Change, &device, control, value});
}

void InputSystem::PostTouch(InputDevice& device, std::int64_t finger, TouchPhase phase, Vec2 position) {
    Queue({PostedEvent::Type::Touch, &device, {}, position, finger, phase});
}

} // namespace halvorn
