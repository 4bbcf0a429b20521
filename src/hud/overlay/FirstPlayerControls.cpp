/*
 * Holds the two sets of the first player's controls and hands pictures, action slots and settings
 * on to their elements. Touch elements are found by type and row buttons by place, and
 * ButtonTypeAt() leads from a place to the touch button of the same module.
 * PrepareActiveActionsFirstPlayer() has to run before BindActionSlots(), which asks the row which
 * places have an action. Show() picks the set, and from then on _showTouchUI decides whether
 * touches are routed, difficulty is applied and new captions appear at once.
 */
#include "hud/overlay/FirstPlayerControls.h"

#include "actions/ActionManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/InputSystem.h"
#include "hud/overlay/ModuleButtons.h"
#include "hud/overlay/OverlayCanvas.h"
#include "hud/overlay/PassiveIconPool.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

using enum ParticleUIElementType;

constexpr std::array AimSticks{AimStick, AimLeftStick, AimRightStick};

// Element i gets looks[i], the type i after `firstType`, and i as its index. So the looks must be
// in the order of the enum and at least as many as the indices. With ActionHead as the first type,
// element 2 is of type ActionHead + 2.
template <size_t... Index>
auto MakeElements(OverlayCanvas& canvas, std::span<const OverlayElementSettings> looks, ParticleUIElementType firstType,
                  std::index_sequence<Index...>) {
    return std::array{ParticleUIElement(canvas, looks[Index],
                                        static_cast<ParticleUIElementType>(ToIndex(firstType) + Index), Index)...};
}

const PlayerData& FirstPlayer() {
    return PlayerManager::Instance()->FirstPlayer();
}

// One zombie config on either side is enough to make this false, and ShowTouchSet() then leaves
// out both weapon sticks.
bool HasTwoHandWeapons(const PlayerData& player) {
    return !player.Equipment(EquipmentType::LeftWeapon).IsZombieConfig() &&
           !player.Equipment(EquipmentType::RightWeapon).IsZombieConfig();
}

} // namespace

FirstPlayerControls::FirstPlayerControls(OverlayCanvas& canvas)
    : _canvas(canvas), _touchElements(MakeElements(canvas, canvas.Settings().TouchElements, MoveStick,
                                                   std::make_index_sequence<TouchElementCount>())),
      _notouchElements(MakeElements(canvas, canvas.Settings().NotouchElements, ActionHead,
                                    std::make_index_sequence<ModuleButtonCount>())) {}

// The simulated touch is a setting of the shared input system and would outlast these controls.
// Nothing happens if this object did not turn it on.
FirstPlayerControls::~FirstPlayerControls() {
    LetMouseStandInForFingers(false);
}

void FirstPlayerControls::PrepareActiveActionsFirstPlayer() {
    for (int place = 0; place < ModuleButtonCount; ++place) {
        const ActionConfiguration* action = FindButtonAction(FirstPlayer(), ButtonModules[place]);
        ParticleUIElement& touchButton = TouchElement(ButtonTypeAt(place));
        touchButton.SetHasAction(action != nullptr);
        _notouchElements[place].SetHasAction(action != nullptr);
        // The two buttons share this kind.
        _canvas.SetPicture(*touchButton.Look().ForegroundParticleConfiguration, action ? action->Icon() : nullptr);
        // The flag is only cleared here, so a button without an action, or with one that can be
        // aimed, keeps the value it had.
        if (action && !action->IsAimable())
            touchButton.Look().CanDrag = false;
    }
}

// The robot and its input must exist, because GetInputCaptionTexture() dereferences both without a
// check.
void FirstPlayerControls::PreloadInputCaptions() {
    for (ParticleUIElement& button : _notouchElements)
        if (ParticleConfiguration* caption = button.Look().InputCaptionParticleConfiguration)
            _canvas.SetPicture(*caption, GetInputCaptionTexture(FirstPlayer(), button.Index()));
}

void FirstPlayerControls::TakeInputCaptions(const PassiveIconPool& pictures) {
    const PlayerController* robot = FirstPlayer().CurrentInstance();
    if (!robot || !robot->PlayerInput())
        return;
    for (ParticleUIElement& button : _notouchElements) {
        const Texture* picture = GetInputCaptionTexture(FirstPlayer(), button.Index());
        ParticleConfiguration* kind = pictures.FindKind(picture);
        if (!kind || picture == button.InputCaptionPicture())
            continue;
        // Shown again whole, so that the caption stays above the button.
        button.Hide();
        button.Look().InputCaptionParticleConfiguration = kind;
    }
    // This goes over the whole row, including buttons whose caption stayed the same. While the
    // touch set is up, the new captions wait for the next Show(false).
    if (!_showTouchUI)
        ShowRow();
}

void FirstPlayerControls::BindActionSlots() {
    for (int place = 0; place < ModuleButtonCount; ++place) {
        if (!_notouchElements[place].HasAction())
            continue;
        // The 0 stands where BindAimMarkers() passes the player's index. The row button and its
        // touch twin get the same slot.
        const int slot = ActionManager::Instance()->GetActionIndex(ButtonModules[place], 0);
        _notouchElements[place].SetActionIndex(slot);
        TouchElement(ButtonTypeAt(place)).SetActionIndex(slot);
    }
}

void FirstPlayerControls::Show(bool isTouch) {
    _router.EndRunningTouches();
    // Set before either set is shown, because ShowTouchSet() ends in ApplyDifficulty(), which
    // returns at once while this is false.
    _showTouchUI = isTouch;
    LetMouseStandInForFingers(isTouch);
    if (isTouch) {
        std::ranges::for_each(_notouchElements, &ParticleUIElement::Hide);
        ShowTouchSet();
    } else {
        std::ranges::for_each(_touchElements, &ParticleUIElement::Hide);
        ShowRow();
    }
}

void FirstPlayerControls::ShowTouchSet() {
    const bool hasWeaponSticks = HasTwoHandWeapons(FirstPlayer());
    for (ParticleUIElement& element : _touchElements) {
        if (!hasWeaponSticks && (element.Type() == AimLeftStick || element.Type() == AimRightStick))
            continue;
        element.ShowDigits();
        element.ShowHighlight();
        element.ShowForeground();
        element.ShowBackground();
    }
    // Comes after the loop, since automatic aim takes away the stick backgrounds that the loop has
    // just shown.
    ApplyDifficulty();
}

void FirstPlayerControls::ShowRow() {
    for (ParticleUIElement& button : _notouchElements) {
        // When the setting is off, captions are merely not shown; those already on screen go
        // through HideInputCaptions(). The caption comes before the rest of the button, an order
        // to keep so that it stays above it.
        if (SettingsManager::UseInputUI())
            button.ShowInputCaption();
        button.ShowDigits();
        button.ShowHighlight();
        button.ShowForeground();
        button.ShowBackground();
    }
}

void FirstPlayerControls::ApplyDifficulty() {
    // A change made while the row is up is not lost, as the next Show(true) comes through here
    // again.
    if (!_showTouchUI)
        return;
    const bool isAutoaim = SettingsManager::Difficulty().Value() == DifficultyType::Autoaim;
    TouchElement(ActionLeftArm).SetDisableDrag(isAutoaim);
    TouchElement(ActionRightArm).SetDisableDrag(isAutoaim);
    for (const ParticleUIElementType type : AimSticks) {
        ParticleUIElement& stick = TouchElement(type);
        stick.SetDisableDrag(isAutoaim);
        if (isAutoaim)
            stick.HideBackground();
        else if (stick.IsShown())
            stick.ShowBackground();
    }
}

void FirstPlayerControls::HideInputCaptions() {
    std::ranges::for_each(_notouchElements, &ParticleUIElement::HideInputCaption);
}

void FirstPlayerControls::UpdateScalingAndOffsets() {
    std::ranges::for_each(_notouchElements, &ParticleUIElement::UpdateScalingAndOffsets);
    std::ranges::for_each(_touchElements, &ParticleUIElement::UpdateScalingAndOffsets);
    // Comes last, so that both buttons already have their new scaling and offsets when they are
    // aligned.
    TouchElement(ActionBackpack).AlignHeightWith(TouchElement(ActionLegs));
}

void FirstPlayerControls::UpdateTouchInput() {
    if (_showTouchUI)
        _router.UpdateTouchInput(InputSystem::Instance()->Touches(), _touchElements);
}

// For AimLeftStick, only AimStick and AimRightStick are looked at. An element that is no aim stick
// excludes nothing, so all three count.
bool FirstPlayerControls::IsAiming(const ParticleUIElement& exclude) const {
    return std::ranges::any_of(AimSticks, [&](ParticleUIElementType type) {
        return type != exclude.Type() && !_touchElements[ToIndex(type)].IsRested();
    });
}

/// Touch controls switch the player's other devices off, so without a touch screen they could not even pause.
void FirstPlayerControls::LetMouseStandInForFingers(bool isWanted) {
    InputSystem& input = *InputSystem::Instance();
    // The input system hears only of changes. The touch screen matters only for turning the
    // simulation on, so one that is running can still be ended if a touch screen has turned up
    // since.
    if (isWanted == _isMouseAFinger || (isWanted && input.Touchscreen()))
        return;
    _isMouseAFinger = isWanted;
    input.SetMouseSimulatesTouch(isWanted);
}

} // namespace halvorn
