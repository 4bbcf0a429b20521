#pragma once

#include "engine/input/InputSystem.h"

#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace halvorn {

class Platform;

/// The machine's real devices: turns the window's events into posts to the input system.
///
/// A desktop is taken to have one keyboard and one mouse. Gamepads come and go with their events; a touch screen
/// appears when the system lists one or when it is first touched. Motion sensors are never opened.
class SdlInput : public Object {
public:
    SdlInput(InputSystem& input, Platform& platform);
    ~SdlInput() override;

private:
    struct Pad {
        std::int32_t InstanceId;
        _SDL_GameController* Controller;
        InputDevice* Device;
        Vec2 LeftStick{};
        Vec2 RightStick{};
    };

    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandlePadButton(const SDL_Event& event);
    void HandlePadAxis(const SDL_Event& event);
    void OpenPad(int deviceIndex);
    void ClosePad(std::int32_t instanceId);
    Pad* FindPad(std::int32_t instanceId);
    InputDevice& Touchscreen();

    InputSystem& _input;
    Platform& _platform;
    InputDevice& _keyboard;
    InputDevice& _mouse;
    InputDevice* _touchscreen = nullptr;
    std::vector<Pad> _pads;
    bool _hasPadSupport = false;
};

} // namespace halvorn
