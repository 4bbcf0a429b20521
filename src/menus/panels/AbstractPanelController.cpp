/*
 * Opens and closes modal panels against one shared count, and routes the close actions to the
 * panel on top. Showing a panel takes the next place in the count, disables the widgets behind it
 * and subscribes to its input; hiding undoes these and hands the focus back. Between the two, the
 * per-frame update runs only for the panel whose level equals the count. The frame of opening and
 * the consumed press are noted, so that one press cannot both open and close a panel, or close
 * two.
 */
#include "menus/panels/AbstractPanelController.h"

#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISelectable.h"
#include "levels/run/LevelManager.h"
#include "menus/MenuInput.h"
#include "menus/panels/RunMapSource.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// What all panels share. It lives on an object of its own, so that it lasts through every scene and ends with them.
class PanelStack : public Component, public Singleton<PanelStack> {
public:
    PanelStack() : Component(UpdateStage::Never, LateStage::Never) {}

    // Creates the stack on first use. The static readers go through Instance() instead, so asking
    // for the count never creates the object.
    static PanelStack& Get() {
        if (Instance())
            return *Instance();
        SceneObject& object = SceneObject::Create("PanelStack");
        object.KeepAcrossScenes();
        return object.AddComponent<PanelStack>();
    }

    int OpenCount = 0;
    int CloseFrame = -1;
};

// Goes by the nodes in the save record and looks up a toggle for each. A missing toggle is logged
// only on disabling; on enabling it is passed over silently.
void SetMapTogglesEnabled(bool enabled) {
    if (!PlayerManager::HasSaveData())
        return;
    const RunMapSource* map = RunMapSource::Current();
    for (const MapNodes& level : PlayerManager::SaveData().LevelMapNodes) {
        for (const MapNode& node : level.Nodes) {
            if (UISelectable* toggle = map ? map->NodeToggle(node.Level, node.Index) : nullptr)
                toggle->SetEnabled(enabled);
            else if (!enabled)
                Log::Error("MapNodeController or its toggle is null at level {} node {}", node.Level, node.Index);
        }
    }
}

/// On these pads the button that means "back" is the lower one, not the right one.
bool HasSwappedFaceButtons(const InputDevice& device) {
    return device.Layout().find("Switch") != std::string_view::npos;
}

// The first wait lets the current frame finish with the input still on; the input is then off for
// one frame. It ends switched on whatever its state was before, so it must not be used on an input
// that should stay off.
Routine SwitchOffForAFrame(Handle<PlayerInput> input) {
    co_await NextFrame();
    input->SetEnabled(false);
    co_await NextFrame();
    input->SetEnabled(true);
}

} // namespace

void AbstractPanelController::Settings::Describe(Fields& fields) {
    FIELD(PlayerIndex).Min(0);
    FIELD(CanCloseByEscapeButton);
    FIELD(ParentSelectables);
    FIELD(SelectOnClose);
    FIELD(Level).Min(1);
}

AbstractPanelController::AbstractPanelController(const Settings& settings)
    : _playerIndex(settings.PlayerIndex), _canCloseByEscapeButton(settings.CanCloseByEscapeButton),
      _parentSelectables(settings.ParentSelectables), _selectOnClose(settings.SelectOnClose), _level(settings.Level) {}

int AbstractPanelController::OpenCount() {
    return PanelStack::Instance() ? PanelStack::Instance()->OpenCount : 0;
}

void AbstractPanelController::SetOpenCount(int count) {
    // Writing the value already reported does nothing, so setting 0 when there is no stack does
    // not create one.
    if (count != OpenCount())
        PanelStack::Get().OpenCount = count;
}

int AbstractPanelController::CloseFrame() {
    return PanelStack::Instance() ? PanelStack::Instance()->CloseFrame : -1;
}

void AbstractPanelController::Show() {
    // With one panel open, a level 2 panel passes (2 == 1 + 1), while a second Show of the open
    // level 1 panel fails (1 != 2). An open panel therefore cannot be counted twice.
    if (_level != OpenCount() + 1)
        return;
    _openFrame = Clock::Frame();
    Root().SetActive(true);
    DisableParentSelectables();
    if (LoadingManager::InMainMenuScene())
        SetMapTogglesEnabled(false);
    else if (!Input())
        SetInput(InputOfActivePlayer(_playerIndex));

    SetOpenCount(OpenCount() + 1);
    _openedIndex = OpenCount();
    Listen();
    UIEventSystem::Instance()->ConsumePress();
    OnShow.Raise();
}

void AbstractPanelController::Hide(bool isVictory) {
    Root().SetActive(false);
    if (isVictory)
        LevelManager::Instance()->Victory();
    // Comes before SelectAfterClose, so that a widget behind the panel is enabled again by the
    // time it may receive the focus.
    RestoreParentSelectables();
    StopListening();
    // Clearing the place while testing it makes a repeated Hide leave the count alone. Closing the
    // second of two panels takes the count from 2 to 1 and this panel's place from 2 to 0. OnHide
    // is raised in either case.
    if (std::exchange(_openedIndex, 0) > 0) {
        SetOpenCount(std::max(0, OpenCount() - 1));
        PanelStack::Get().CloseFrame = Clock::Frame();
        UIEventSystem::Instance()->ConsumePress();
        if (OpenCount() == 0 && LoadingManager::InMainMenuScene())
            SetMapTogglesEnabled(true);
        SelectAfterClose();
    }
    OnHide.Raise();
}

void AbstractPanelController::UnregisterActions() {
    // Removes only the subscriptions keyed to _listener. The one for changed controls stays, so
    // the panel still reacts when its player picks up a gamepad.
    for (const Handle<InputAction>& action : _registeredActions)
        if (action)
            action->OnStarted.Unsubscribe(&_listener);
    _registeredActions.clear();
}

bool AbstractPanelController::NeedsSelection() const {
    return Input() && UsesGamepad(*Input()) && !SettingsManager::UseTouchUI().Value();
}

PlayerInput* AbstractPanelController::Input() const {
    // The search through the parents runs only while no input is held, so one given through
    // SetInput takes precedence over one found above.
    if (!_playerInput)
        _playerInput = Owner().GetComponentInParent<PlayerInput>();
    return _playerInput.Get();
}

void AbstractPanelController::SetInput(PlayerInput* input) {
    _playerInput = input;
    if (IsOpen())
        Listen();
}

void AbstractPanelController::ResetPlayerInput(PlayerInput& input) {
    // The input owns the routine, so a panel that goes in between cannot leave it switched off.
    StartRoutine(&input, SwitchOffForAFrame(input));
}

void AbstractPanelController::Wake() {
    // Matches the content to the state instead of always hiding it, so a panel shown before it
    // wakes stays visible.
    Root().SetActive(IsOpen());
}

void AbstractPanelController::Update() {
    if (!IsOpen() || _level != OpenCount())
        return;
    // Falls back to the first active player when neither SetInput nor the parents supplied an
    // input. As the panel is open, SetInput also subscribes to it at once.
    if (PlayerInput* first = Input() ? nullptr : InputOfActivePlayer(0))
        SetInput(first);
    KeepSelectionAlive();

    // A phone's back key arrives as the keyboard's escape key.
    if (_canCloseByEscapeButton && IsVisible() && SettingsManager::UseTouchUI().Value() &&
        InputSystem::Instance()->WasPressedThisFrame(Control::Escape))
        CloseByPress();
}

void AbstractPanelController::OnDisable() {
    StopListening();
}

void AbstractPanelController::OnDestroy() {
    SetOpenCount(0);
}

SceneObject& AbstractPanelController::Root() const {
    if (!_root)
        _root = WidgetObject(Owner(), "Root");
    return *_root;
}

// Climbs to the topmost object first, because the widgets named in the settings lie outside the
// panel's own content. An empty path gives null.
UISelectable* AbstractPanelController::FindSelectable(std::string_view path) const {
    SceneObject* top = &Owner();
    while (top->Parent())
        top = top->Parent();
    return path.empty() ? nullptr : FindWidget<UISelectable>(*top, path);
}

void AbstractPanelController::DisableParentSelectables() {
    // Puts back earlier saved states first; otherwise widgets this panel had disabled would be
    // recorded as disabled and stay so after closing.
    RestoreParentSelectables();
    for (const std::string& path : _parentSelectables) {
        if (UISelectable* selectable = FindSelectable(path)) {
            // The former state is kept so that a widget that was already disabled is not enabled
            // by closing the panel.
            _prevStates.push_back({selectable, selectable->IsEnabled()});
            selectable->SetEnabled(false);
        }
    }
}

void AbstractPanelController::RestoreParentSelectables() {
    for (const SavedState& state : std::exchange(_prevStates, {}))
        if (state.Selectable)
            state.Selectable->SetEnabled(state.WasEnabled);
}

void AbstractPanelController::Listen() {
    // Makes the call repeatable: without it, a change of input while open would leave the handlers
    // on the old input as well.
    StopListening();
    PlayerInput* input = Input();
    if (!input)
        return;
    // Input() may return another component by the time the panel stops listening, so the one
    // actually subscribed to is remembered.
    _heardInput = input;
    input->OnControlsChanged.Subscribe(&_listener, [this] { HandleOnControlsChanged(); });
    if (!_canCloseByEscapeButton)
        return;

    const auto listen = [&](std::string_view map, std::string_view name, auto handler) {
        if (InputAction* action = input->FindAction(map, name)) {
            action->OnStarted.Subscribe(&_listener, std::bind_front(handler, this));
            _registeredActions.emplace_back(action);
        }
    };
    listen(Constants::ActionMap_UI, "Cancel", &AbstractPanelController::HandleOnCancelClicked);
    listen(Constants::ActionMap_Gameplay, "Menu", &AbstractPanelController::HandleOnCancelClicked);
    // Both face buttons are subscribed, and each handler checks the device that was pressed, so
    // just one of them closes the panel on a given pad.
    listen(Constants::ActionMap_Gameplay, "ActionBackpack", &AbstractPanelController::HandleOnBackpackAction);
    listen(Constants::ActionMap_Gameplay, "ActionLegs", &AbstractPanelController::HandleOnLegsAction);
}

void AbstractPanelController::StopListening() {
    if (PlayerInput* input = std::exchange(_heardInput, nullptr).Get()) {
        input->OnControlsChanged.Unsubscribe(&_listener);
        UnregisterActions();
    }
}

void AbstractPanelController::SelectAfterClose() const {
    if (!NeedsSelection())
        return;
    UISelectable* next = FindSelectable(_selectOnClose);
    // The run map gets the focus only when the last panel has closed. With another still open, a
    // missing widget leaves the choice to that panel's KeepSelectionAlive.
    if (!next && OpenCount() == 0 && RunMapSource::Current())
        next = RunMapSource::Current()->DefaultSelection();
    if (next)
        next->Select();
}

void AbstractPanelController::KeepSelectionAlive() {
    UIEventSystem& events = *UIEventSystem::Instance();
    if (!Input())
        return;
    // Without a gamepad the selection is cleared every frame, so no widget keeps a focus
    // highlight. With one, a selection that is gone or hidden is replaced by the panel's default.
    if (!UsesGamepad(*Input()))
        events.SetSelected(nullptr);
    else if (!events.Selected() || !events.Selected()->IsActiveInHierarchy())
        SelectDefault();
}

void AbstractPanelController::CloseByPress() {
    const UIEventSystem& events = *UIEventSystem::Instance();
    // A press counts as spent in the frame the panel opened, or once a panel's Show or Hide has
    // consumed it. Cancel and a face button arriving together therefore close one panel, not two.
    const bool hasActed = _openFrame == Clock::Frame() || events.IsPressConsumed();
    if (IsOpen() && _openedIndex == OpenCount() && !hasActed && !events.HasPopup())
        Hide(false);
}

void AbstractPanelController::HandleOnCancelClicked(const InputContext&) {
    CloseByPress();
}

void AbstractPanelController::HandleOnBackpackAction(const InputContext& context) {
    if (!HasSwappedFaceButtons(context.Device))
        CloseByPress();
}

void AbstractPanelController::HandleOnLegsAction(const InputContext& context) {
    if (HasSwappedFaceButtons(context.Device))
        CloseByPress();
}

void AbstractPanelController::HandleOnControlsChanged() {
    // Moves the focus in as soon as the player changes to a gamepad; panels lower in the stack
    // stay out of it.
    if (_openedIndex == OpenCount() && NeedsSelection())
        SelectDefault();
}

} // namespace halvorn
