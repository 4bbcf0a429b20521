#include "hud/TutorialController.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "horde/EntityManager.h"
#include "hud/tutorial/TutorialBox.h"
#include "hud/tutorial/TutorialScript.h"
#include "hud/tutorial/TutorialTrigger.h"
#include "menus/MenuInput.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

int& StoredIndex(bool isInGame) {
    SaveData& save = PlayerManager::SaveData();
    return isInGame ? save.TutorialIndexIngame : save.TutorialIndexMenu;
}

int& PutOffIndex(bool isInGame) {
    SaveData& save = PlayerManager::SaveData();
    return isInGame ? save.PutOffTutorialIndexIngame : save.PutOffTutorialIndexMenu;
}

bool IsLevelOver() {
    return EntityManager::Instance() && EntityManager::Instance()->IsGameOver();
}

bool FirstPlayerUsesGamepad() {
    const PlayerInput* input = InputOfActivePlayer(0);
    return input && UsesGamepad(*input);
}

} // namespace

TutorialController::TutorialController(const TutorialScript& script)
    : Component(UpdateStage::Normal, LateStage::Never), _script(script), _isInGame(LoadingManager::InGameScene()) {}

TutorialController::~TutorialController() = default;

int TutorialController::Index() const {
    return StoredIndex(_isInGame);
}

void TutorialController::SetIndex(int index) {
    StoredIndex(_isInGame) = index;
    PlayerManager::SaveData().SaveAsync();
}

int TutorialController::EntryCount() const {
    return static_cast<int>(_script.Entries.size());
}

bool TutorialController::IsFinished() const {
    return _position >= EntryCount();
}

bool TutorialController::IsDarkening() const {
    return _box->IsDarkening();
}

bool TutorialController::HideMapControllerHightlight() const {
    // By the hint on the screen, as the refresh that shows the highlight goes: while a put-off hint holds the stored
    // number back, the run map's hint may have shown already.
    return !_isInGame && _position < _script.RefreshMapIndex;
}

void TutorialController::SetHubMenu(AbstractPanelController* panel) {
    _hubMenu = panel;
}

void TutorialController::Wake() {
    _box = std::make_unique<TutorialBox>(Owner(), _script.RightBaseOffet);
    // The run map, made before this, asks for its highlight as it starts.
    _position = FirstPosition();
}

void TutorialController::Start() {
    _position = FirstPosition();
    if (IsFinished())
        return SetEnabled(false);
    _trigger = std::make_unique<TutorialTrigger>(*_script.Actions);
    _trigger->OnTriggered.Subscribe(this, &TutorialController::HandleOnTriggered);
    LoadingManager& loading = *LoadingManager::Instance();
    (_isInGame ? loading.OnGameSceneReady : loading.OnMainMenuReady)
        .Subscribe(this, &TutorialController::StartNextEntry);
}

void TutorialController::OnDisable() {
    if (_trigger)
        _trigger->Disarm();
    _currentEntry = nullptr;
    _isVisible = false;
    ReleaseInterface();
    if (_box && !IsDying())
        _box->Hide();
}

void TutorialController::Update() {
    // A hint would look out from behind the pause menu or a final screen.
    const bool isSuspended = UpdateManager::IsPaused() || IsLevelOver();
    Owner().GetComponent<UICanvas>()->SetEnabled(!isSuspended);
    if (isSuspended || !_currentEntry)
        return;
    Poll();
    if (_isVisible && _trigger->Age() >= _script.AutoUntriggerDuration)
        HandleOnTriggered();
    if (_isVisible)
        _box->UpdatePosition();
    // A gamepad would otherwise go on working the screen under the darkening.
    UIEventSystem::Instance()->SetEnabled(!(_isVisible && IsDarkening() && FirstPlayerUsesGamepad()));
}

void TutorialController::Poll() {
    if (_isInGame || (_hubMenu && !_hubMenu->IsVisible()))
        _trigger->Update();
}

int TutorialController::FirstPosition() const {
    // A hint that the hub's menu put off waits for the next start of the game, not for the next scene.
    const int stored = Index();
    return stored >= 0 && stored == PutOffIndex(_isInGame) ? NextPosition(stored) : stored;
}

int TutorialController::NextPosition(int position) const {
    const auto isSkipped = [&](int index) {
        return SettingsManager::UseTouchUI() && std::ranges::count(_script.SkipOnTouch, index) > 0;
    };
    int next = position + 1;
    while (isSkipped(next))
        ++next;
    return next;
}

void TutorialController::StartNextEntry() {
    StartEntry(FirstPosition());
}

void TutorialController::StartEntry(int position) {
    if (!_trigger)
        return;
    _trigger->Disarm();
    _position = position;
    // A stored index that lies outside the hints, as a damaged save might hold, starts none of them.
    _currentEntry = position >= 0 && position < EntryCount() ? &_script.Entries[position] : nullptr;
    if (!_currentEntry)
        return;
    _trigger->Arm(_currentEntry->Trigger);
    // A condition that holds already shows its hint at once.
    Poll();
}

void TutorialController::HandleOnTriggered() {
    if (!IsEnabled() || !_currentEntry)
        return;
    if (!_isVisible)
        return ShowEntry();
    HideEntry();
    Advance();
}

void TutorialController::ShowEntry() {
    _isVisible = true;
    _trigger->Arm(_currentEntry->Untrigger);
    _box->Show(*_currentEntry);
    if (IsDarkening())
        UIInputModule::Instance()->SetActionsEnabled(false);
    if (!_isInGame && _position == _script.RefreshMapIndex && RefreshMap)
        RefreshMap();
}

void TutorialController::HideEntry() {
    _isVisible = false;
    _trigger->Disarm();
    if (!IsDarkening())
        _box->Hide();
    StartRoutine(this, HideDelayed());
}

void TutorialController::Advance() {
    // From the hint that went, and not from the stored number, which a put-off hint holds back.
    const int next = NextPosition(_position);
    SetIndex(next);
    _currentEntry = nullptr;
    _position = next;
    if (!IsFinished())
        StartEntry(next);
    else if (!IsDarkening())
        SetEnabled(false);
}

void TutorialController::HideIfActive() {
    if (!_isVisible)
        return;
    const int putOff = _position;
    HandleOnTriggered();
    // The hint was not read, so it is the one to come after the next start of the game. Until then the sequence goes
    // on after it, and the next hint that goes stores its own successor.
    SetIndex(putOff);
    PutOffIndex(_isInGame) = putOff;
}

/// A frame later, so that the press which dismissed a hint reaches nothing behind it, and so that the darkening does
/// not flicker between two hints.
Routine TutorialController::HideDelayed() {
    co_await NextFrame();
    if (!_isVisible)
        _box->Hide();
    if (!IsDarkening())
        ReleaseInterface();
    if (IsFinished())
        SetEnabled(false);
}

void TutorialController::ReleaseInterface() const {
    UIEventSystem::Instance()->SetEnabled(true);
    UIInputModule::Instance()->SetActionsEnabled(true);
}

} // namespace halvorn
