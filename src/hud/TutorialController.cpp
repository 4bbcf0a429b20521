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

std::vector<int>& FollowedAhead(bool isInGame) {
    SaveData& save = PlayerManager::SaveData();
    return isInGame ? save.TutorialFollowedIngame : save.TutorialFollowedMenu;
}

std::vector<int>& PutOff(bool isInGame) {
    SaveData& save = PlayerManager::SaveData();
    return isInGame ? save.PutOffTutorialIngame : save.PutOffTutorialMenu;
}

bool Contains(const std::vector<int>& hints, int hint) {
    return std::ranges::find(hints, hint) != hints.end();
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
    const int stored = Index();
    return IsFollowedOrPutOff(stored) ? NextPosition(stored) : stored;
}

int TutorialController::NextPosition(int position) const {
    int next = position + 1;
    while (IsSkippedOnTouch(next) || IsFollowedOrPutOff(next))
        ++next;
    return next;
}

bool TutorialController::IsSkippedOnTouch(int position) const {
    return SettingsManager::UseTouchUI() && Contains(_script.SkipOnTouch, position);
}

bool TutorialController::IsFollowedOrPutOff(int position) const {
    // A hint put off waits for the next start of the game, not for the next scene.
    return Contains(FollowedAhead(_isInGame), position) || Contains(PutOff(_isInGame), position);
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
    // Before the hints followed ahead of the stored number are forgotten.
    const int next = NextPosition(_position);
    Follow(_position);
    GoOnTo(next);
}

void TutorialController::Follow(int position) {
    // The stored number stays on a hint that was put off, and those followed beyond it are kept until it goes.
    std::vector<int>& ahead = FollowedAhead(_isInGame);
    ahead.insert(std::ranges::upper_bound(ahead, position), position);
    int stored = Index();
    while (Contains(ahead, stored)) {
        std::erase(ahead, stored);
        do
            ++stored;
        while (IsSkippedOnTouch(stored));
    }
    SetIndex(stored);
}

void TutorialController::GoOnTo(int position) {
    // The run map's row shows from its hint on, also where that hint was followed before one put off.
    if (!_isInGame && _position < _script.RefreshMapIndex && position > _script.RefreshMapIndex && RefreshMap)
        RefreshMap();
    _currentEntry = nullptr;
    _position = position;
    if (!IsFinished())
        StartEntry(_position);
    else if (!IsDarkening())
        SetEnabled(false);
}

void TutorialController::HideIfActive() {
    if (!IsEnabled() || !_isVisible)
        return;
    // The hint was not read, so it keeps its stored number and comes back after the next start of the game. Until
    // then the sequence goes on after it.
    PutOff(_isInGame).push_back(_position);
    HideEntry();
    GoOnTo(NextPosition(_position));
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
