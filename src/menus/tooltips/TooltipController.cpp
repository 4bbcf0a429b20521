/*
 * Runs one tooltip box for many triggers. Show and Hide only change the current trigger and the
 * texts; Update then picks the mode for the player's input, which moves the box and sets a timer
 * from 0 to 1, and turns that timer into opacity. Wake must have found the box first, as Show and
 * Update do nothing without it.
 */
#include "menus/tooltips/TooltipController.h"

#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"
#include "menus/MenuInput.h"
#include "menus/tooltips/TooltipTriggers.h"

namespace halvorn {
namespace {

// Compared with a squared distance, so it stands for a movement of 0.00001: in effect, a mouse
// that has not moved.
constexpr float RestingDistanceSquared = 1e-10f;

} // namespace

void TooltipController::Settings::Describe(Fields& fields) {
    FIELD(Treshold).Range(0, 1);
    FIELD(TresholdFade).Range(0, 1);
    FIELD(Fill).Positive();
    FIELD(Unfill).Positive();
    FIELD(WordWidthRatio).Required();
    FIELD(CaptionWordWithRation).Min(0);
    FIELD(ClampX);
    FIELD(GampadOffsetY);
    FIELD(TouchOffset);
    // Update divides by the difference of the two, which must therefore stay above zero.
    if (TresholdFade >= Treshold)
        fields.Fail("tresholdFade", "must be below treshold");
}

void TooltipController::Show(ITooltipTrigger& trigger) {
    if (!_root)
        return;
    _currentTrigger = dynamic_cast<Component*>(&trigger);
    _caption->SetText(trigger.GetCaption());
    _text->SetText(trigger.GetText());
    UpdateSize();
}

void TooltipController::Hide(ITooltipTrigger&) {
    _currentTrigger = nullptr;
}

void TooltipController::UpdateSize() {
    const auto lengthOf = [](const UIText& text) { return static_cast<float>(CountCharacters(text.Text())); };
    // The caption sets a lower limit: 20 characters at a ratio of 3 need a width of 60. The layout
    // is rebuilt afterwards because placing the box depends on its size.
    _root->SetWidth(std::max(_settings.WordWidthRatio.Evaluate(lengthOf(*_text)),
                             _settings.CaptionWordWithRation * lengthOf(*_caption)));
    _root->RebuildLayout();
}

Vec2 TooltipController::GetClampedPosition(float x, float y) const {
    const Vec2 canvas = GetRect().Canvas()->Size();
    // The position is that of the top left corner. On a canvas 1920 wide, a box of 300 with 50
    // kept free stops at x = 1570. The lower limits are applied last, so a box too large for the
    // canvas keeps its left and bottom edges on it.
    return {std::max(std::min(x, canvas.x - _root->Width() - _settings.ClampX), 0.0f),
            std::max(std::min(y, canvas.y), _root->Height())};
}

void TooltipController::SetInput(PlayerInput* input) {
    _playerInput = input;
}

void TooltipController::EnableTouchTest() {
    InputSystem::Instance()->SetMouseSimulatesTouch(true);
}

void TooltipController::DisableTouchTest() {
    InputSystem::Instance()->SetMouseSimulatesTouch(false);
}

void TooltipController::Wake() {
    _caption = Widget<UIText>(Owner(), "Box/Caption");
    _text = Widget<UIText>(Owner(), "Box/Text");
    _canvasGroup = Widget<UIGroup>(Owner(), "Box");
    _gamepadInfo = WidgetObject(Owner(), "GamepadInfo");
    _root = Widget<UIRect>(Owner(), "Box");
    _gamepadInfo->SetActive(false);
    _canvasGroup->SetAlpha(0);
}

void TooltipController::Update() {
    if (!_root)
        return;
    if (!_playerInput)
        _playerInput = Owner().GetComponentInParent<PlayerInput>();
    // The search is repeated on each update until an input is found.
    if (!_playerInput)
        _playerInput = InputOfActivePlayer(0);
    if (_playerInput)
        UpdateMode(*_playerInput);

    // With the default settings the box is invisible up to a timer of 0.7, half visible at 0.75
    // and full from 0.8.
    _canvasGroup->SetAlpha((_settings.TresholdFade + _showTimer - (1 - _settings.Treshold)) /
                           (_settings.Treshold - _settings.TresholdFade));
    _gamepadInfo->SetActive(_useGamepad && !IsShoulderHeld());
}

const ITooltipTrigger* TooltipController::CurrentTrigger() {
    // Forgets the trigger for good: enabling it again does not bring the tooltip back until it
    // calls Show.
    if (_currentTrigger && !_currentTrigger->IsActiveAndEnabled())
        _currentTrigger = nullptr;
    return dynamic_cast<const ITooltipTrigger*>(_currentTrigger.Get());
}

void TooltipController::UpdateMode(const PlayerInput& input) {
    const ITooltipTrigger* trigger = CurrentTrigger();
    // Cleared first, so that it holds only in gamepad mode with a gamepad present.
    _useGamepad = false;
    if (SettingsManager::UseTouchUI().Value()) {
        StandAbove(IsPointerHeld() ? trigger : nullptr, _settings.TouchOffset);
    } else if (UsesGamepad(input)) {
        _useGamepad = InputSystem::Instance()->Gamepad() != nullptr;
        StandAbove(trigger, {0, _settings.GampadOffsetY});
    } else {
        FollowMouse();
    }
}

void TooltipController::StandAbove(const ITooltipTrigger* trigger, Vec2 offset) {
    _showTimer = trigger ? 1 : 0;
    if (!trigger)
        return;
    // Setting the world position first lets the box's own anchored position serve as the
    // conversion to canvas units. The height is added because the pivot is at the top: a trigger
    // at y = 200, an offset of 10 and a height of 80 put the top at 290 and the bottom at 210.
    _root->SetWorldPosition(trigger->GetPosition());
    const Vec2 position = _root->AnchoredPosition() + offset;
    _root->SetAnchoredPosition(GetClampedPosition(position.x, position.y + _root->Height()));
}

void TooltipController::FollowMouse() {
    const Vec2 mouse = InputSystem::Instance()->Read(Control::MousePosition);
    const Vec2 onCanvas = mouse / GetRect().Canvas()->ScaleFactor();
    _root->SetAnchoredPosition(GetClampedPosition(onCanvas.x, onCanvas.y));

    // Must be compared before the previous position is overwritten below. Any movement drains the
    // timer, even over a trigger.
    const bool rests = _currentTrigger && DistanceSquared(mouse, _previousPosition) < RestingDistanceSquared;
    _showTimer = Clamp01(_showTimer + (rests ? _settings.Fill : -_settings.Unfill) * Clock::Delta());
    _previousPosition = mouse;
}

} // namespace halvorn
