/*
 * Gathers one frame of device state into a UIInput. Pointers come straight from the mouse and the
 * touches, scrolling by stick from the right stick, and navigate, submit and cancel from the
 * action map. Read rebuilds one shared pointer list and returns a view of it, so what it returned
 * last time is not to be kept.
 */
#include "engine/ui/UIInputModule.h"

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"

namespace halvorn {
namespace {

constexpr std::string_view MapName = "UI";

/// Whether the mouse is what the player is using. A cursor left lying on a widget must not keep it hovered.
bool IsMouseInUse(const InputSystem& input) {
    const InputDevice* mouse = input.Mouse();
    if (!mouse || input.MouseSimulatesTouch())
        return false;
    const auto isNewer = [mouse](const InputDevice* other) { return other && other->LastUse() > mouse->LastUse(); };
    // The mouse counts while it moves or its button is held, and after that until a gamepad or
    // touchscreen has a later use. On a tie the mouse stays.
    return mouse->WasUpdatedThisFrame() || mouse->IsPressed(Control::MouseLeft) ||
           !(isNewer(input.Gamepad()) || isNewer(input.Touchscreen()));
}

} // namespace

UIInputModule::UIInputModule() = default;
UIInputModule::~UIInputModule() = default;

void UIInputModule::SetActionAsset(const InputActionAsset* asset) {
    _actions = asset ? std::make_unique<InputActions>(*InputSystem::Instance(), *asset) : nullptr;
    SetActionsEnabled(true);
}

// Does nothing without an asset or when the asset has no such map.
void UIInputModule::SetActionsEnabled(bool areEnabled) {
    if (InputActionMap* map = _actions ? _actions->FindMap(MapName) : nullptr)
        areEnabled ? map->Enable() : map->Disable();
}

UIInput UIInputModule::Read() {
    const InputActionMap* map = _actions ? _actions->FindMap(MapName) : nullptr;
    // Only a map that exists and is disabled stops the reading. A missing map leaves the pointers
    // and the stick working.
    if (!_isEnabled || InputSystem::Instance()->IsRebinding() || (map && !map->IsEnabled()))
        return {};
    ReadPointers();
    UIInput input{.Pointers = _pointers};
    const auto find = [map](std::string_view name) { return map ? map->FindAction(name) : nullptr; };
    if (const InputAction* navigate = find("Navigate"))
        input.Navigate = navigate->ReadValue();
    if (const InputAction* submit = find("Submit"))
        input.Submit = submit->WasPressedThisFrame();
    if (const InputAction* cancel = find("Cancel"))
        input.Cancel = cancel->WasPressedThisFrame();
    input.StickScroll = InputSystem::Instance()->Read(Control::RightStick).y;
    return input;
}

void UIInputModule::ReadPointers() {
    const InputSystem& input = *InputSystem::Instance();
    _pointers.clear();
    if (IsMouseInUse(input)) {
        const InputDevice& mouse = *input.Mouse();
        _pointers.push_back({.Position = mouse.Read(Control::MousePosition),
                             .IsDown = mouse.IsPressed(Control::MouseLeft),
                             .WentDown = mouse.WasPressedThisFrame(Control::MouseLeft),
                             .Scroll = mouse.Read(Control::MouseScroll)});
    }
    // Fingers are added after the mouse, and their Scroll stays zero.
    for (const Touch& touch : input.Touches())
        _pointers.push_back({touch.Id, touch.Position, touch.IsInProgress, touch.HasJustBegun});
}

} // namespace halvorn
