/*
 * Scrolls the run map and looks after the focus that gamepad players need. Wheel and stick events
 * only set a speed, which Update turns into movement; drags and CenterCurrent move the content
 * directly. All of them end in ScrollTo, which keeps the content within its limits. A second
 * widget here pulses the current row's highlight by reading the clock and the selection.
 */
#include "menus/map/MapScroller.h"

#include "core/Constants.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UISelectable.h"
#include "hud/TutorialController.h"
#include "levels/run/LevelManager.h"
#include "menus/MenuInput.h"
#include "menus/map/MapController.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

bool IsPanelOpen() {
    return AbstractPanelController::OpenCount() > 0;
}

} // namespace

void MapScroller::Settings::Describe(Fields& fields) {
    FIELD(ClampOffset);
    FIELD(ScrollSensitivity);
}

bool MapScroller::NeedsSelection() const {
    return _playerInput && UsesGamepad(*_playerInput) && !SettingsManager::UseTouchUI();
}

void MapScroller::CenterCurrent() {
    const SaveData& save = PlayerManager::SaveData();
    const float middleLevel = static_cast<float>(save.LevelMapNodes.size()) / 2;
    // Measures from the middle of the map. With 10 levels and a pitch of 200, level 0 asks for
    // 1000, level 5 for 0 and level 9 for -800, before ScrollTo clamps.
    ScrollTo(_mapController->RowPitch() * (middleLevel - static_cast<float>(save.Level)));
}

void MapScroller::Wake() {
    _mapController = Owner().GetComponent<MapController>();
    _content = &Widget<UIRect>(Owner(), "Rows");
    _playerInput = Owner().GetComponentInParent<PlayerInput>();
}

void MapScroller::OnEnable() {
    if (!_playerInput)
        return;
    InputAction* scroll = _playerInput->FindAction(Constants::ActionMap_UI, "ScrollWheel");
    InputAction* navigate = _playerInput->FindAction(Constants::ActionMap_UI, "Navigate");
    scroll->OnStarted.Subscribe(this, &MapScroller::HandleOnScroll);
    scroll->OnPerformed.Subscribe(this, &MapScroller::HandleOnScroll);
    // The speed is kept until the next event, so the end of the input has to be heard too.
    scroll->OnCanceled.Subscribe(this, &MapScroller::HandleOnScroll);
    // Moving the focus brings a map that was scrolled away back to the current level.
    navigate->OnPerformed.Subscribe(this, &MapScroller::CenterCurrent);
    _registeredActions = {scroll, navigate};
    _playerInput->OnControlsChanged.Subscribe(this, &MapScroller::HandleOnControlsChanged);
}

void MapScroller::Update() {
    if (IsPanelOpen())
        return;
    ScrollBy(_currentScrollSpeed * Clock::Delta() * _settings.ScrollSensitivity);
    if (!_playerInput)
        _playerInput = InputOfActivePlayer(0);
    const TutorialController* tutorial = TutorialController::Instance();
    if (_playerInput && !(tutorial && tutorial->IsDarkening()))
        KeepSelectionAlive();
}

void MapScroller::OnDisable() {
    for (const Handle<InputAction>& action : std::exchange(_registeredActions, {})) {
        if (action) {
            action->OnStarted.Unsubscribe(this);
            action->OnPerformed.Unsubscribe(this);
            action->OnCanceled.Unsubscribe(this);
        }
    }
    if (_playerInput)
        _playerInput->OnControlsChanged.Unsubscribe(this);
    // Otherwise the map would drift on with the old speed once enabled again.
    _currentScrollSpeed = 0;
}

void MapScroller::Follow(const PointerEvent& event) {
    // A drag's first and last frames report the same movement twice.
    if (std::exchange(_lastDragFrame, Clock::Frame()) != Clock::Frame())
        ScrollBy(event.Delta.y / GetRect().Canvas()->ScaleFactor());
}

void MapScroller::ScrollTo(float y) {
    // Content 1000 high with an offset of 100 may move from -400 to 400. At a height of 150 the
    // difference is negative, and the content stays at 0.
    const float reach = std::max(0.0f, _content->Height() / 2 - _settings.ClampOffset);
    _content->SetAnchoredPosition({_content->AnchoredPosition().x, Clamp(y, -reach, reach)});
}

// Other controls lose the focus every frame. A gamepad's focus is restored only when it is missing
// or on a hidden widget, so the player's own moves stand.
void MapScroller::KeepSelectionAlive() const {
    UIEventSystem& events = *UIEventSystem::Instance();
    if (!UsesGamepad(*_playerInput))
        events.SetSelected(nullptr);
    else if (!events.Selected() || !events.Selected()->IsActiveInHierarchy())
        SelectDefault();
}

void MapScroller::SelectDefault() const {
    if (UISelectable* toggle = _mapController->DefaultSelection())
        toggle->Select();
}

void MapScroller::HandleOnScroll(const InputContext& context) {
    _currentScrollSpeed = -context.Value.y;
}

void MapScroller::HandleOnControlsChanged() const {
    // Handles the change to a gamepad; after a change away from it, Update clears the focus.
    if (NeedsSelection() && !IsPanelOpen() && !TutorialController::IsRunning())
        SelectDefault();
}

void RowHighlighter::Settings::Describe(Fields& fields) {
    FIELD(Speed);
    FIELD(AlphaRange);
}

void RowHighlighter::Wake() {
    _image = Owner().GetComponent<UIGraphic>();
    _startTime = Clock::Now();
}

void RowHighlighter::Update() {
    const auto wave = static_cast<float>(std::sin((Clock::Now() - _startTime) * _settings.Speed));
    // A selection makes the graphic transparent but leaves it active, so this update keeps running
    // and the pulse returns when the selection is dropped.
    const bool hasSelection = LevelManager::SelectedNodeIndex() != LevelManager::NoSelection;
    _image->SetAlpha(hasSelection ? 0 : _settings.AlphaRange.GetLerpedValueInRange(wave));
}

} // namespace halvorn
