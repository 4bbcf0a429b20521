/*
 * Writes the state of the input into text widgets every frame, for watching it live. Update
 * gathers the focus, the player's control scheme and devices, the UI input module and the press
 * counts, and sends them through Write to the widget named by each label. The object is kept
 * across scenes, so the counts run on from one scene to the next.
 */
#include "menus/hub/InputTestUI.h"

#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UIText.h"
#include "menus/MenuInput.h"

#include <fmt/core.h>

namespace halvorn {
namespace {

const char* Word(bool value) {
    return value ? "True" : "False";
}

// Argument 2 is used twice, so the last line reads "True True" or "False False". Without a module
// the text is "null".
std::string DescribeModule() {
    const UIInputModule* module = UIInputModule::Instance();
    if (!module)
        return "\r\n\r\nnull";
    const InputSystem& input = *InputSystem::Instance();
    return fmt::format("\r\n\r\ninput.touchSupported:{0}\r\nisinput.touchCount:{1}\r\nisActiveAndEnabled:{2} {2}",
                       Word(input.Touchscreen()), input.Touches().size(), Word(module->IsEnabled()));
}

} // namespace

void InputTestUI::OnButtonClicked() {
    Write("ClickCounter", std::to_string(++_clickCount));
}

void InputTestUI::Wake() {
    Owner().KeepAcrossScenes();
    Widget<UIButton>(Owner(), "TestButton").OnClick.Subscribe(this, &InputTestUI::OnButtonClicked);
}

void InputTestUI::Update() {
    const SceneObject* selected = UIEventSystem::Instance()->Selected();
    Write("Selected", selected ? selected->Name() : std::string());
    Write("Info", DescribeInput() + DescribeModule());
    Write("TouchCounter", std::to_string(_touchCount));
    Write("MouseCounter", std::to_string(_mouseCount));
    // A bool adds 0 or 1. The counts are written before this, so a press in this frame shows up in
    // the next.
    _touchCount += InputSystem::Instance()->WasPressedThisFrame(Control::TouchPress);
    _mouseCount += InputSystem::Instance()->WasPressedThisFrame(Control::MouseLeft);
}

std::string InputTestUI::DescribeInput() {
    // Searches again for as long as the handle is empty, so a player input that appears later is
    // still picked up.
    if (!_playerInput)
        _playerInput = AnyPlayerInput();
    if (!_playerInput)
        return "null";
    std::string text =
        fmt::format("currentControlScheme:{}\r\nisActiveAndEnabled:{} {}", _playerInput->CurrentControlScheme(),
                    Word(_playerInput->IsActiveAndEnabled()), Word(_playerInput->IsEnabled()));
    // Adds one line per device: its name, whether it is connected, and whether it was updated in
    // this frame.
    for (const InputDevice* device : _playerInput->Devices())
        text += fmt::format("\r\n{}  {}  {}", device->Name(), Word(device->IsConnected()),
                            Word(device->WasUpdatedThisFrame()));
    return text;
}

void InputTestUI::Write(std::string_view label, std::string_view text) const {
    Widget<UIText>(Owner(), label).SetText(text);
}

} // namespace halvorn
