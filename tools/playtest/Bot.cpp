/*
 * Drives the virtual players one frame at a time. Act reads the game's state and either fights,
 * with a Fighter or Newcomer whose Intent goes to that player's Hands, or lets go of the controls.
 * Presses that join or work menus share _nextPressFrame, which spaces them out; fighting does not
 * wait for it.
 */
#include "playtest/Bot.h"

#include "core/loading/LoadingManager.h"
#include "engine/base/Clock.h"
#include "engine/input/InputSystem.h"
#include "horde/EntityManager.h"
#include "hud/TutorialController.h"
#include "menus/offers/ItemSelectionController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr int FramesBetweenMoves = 6;
constexpr int FramesAfterPress = 45;
constexpr int FramesBetweenPulls = 300;
constexpr int FramesToEase = 4;

} // namespace

Bot::Bot(InputKind input, int playerCount, DifficultyType difficulty, uint64_t seed) : _choices(difficulty, seed) {
    for (int slot = 0; slot < playerCount; ++slot)
        _players.push_back({Hands::Create(slot == 0 ? input : InputKind::Pad)});
    if (input == InputKind::Touch && playerCount > 1)
        _sparePad.emplace(*InputSystem::Instance());
}

void Bot::Act() {
    const bool isSettled = LoadingManager::IsSettled();
    const bool isInLevel = isSettled && LoadingManager::InGameScene() && !EntityManager::Instance()->IsGameOver();
    const bool hasPanel = AbstractPanelController::OpenCount() > 0;
    if (!isInLevel)
        for (Player& player : _players) {
            // A Fighter remembers its goal, path and given-up chests, so it is dropped outside a
            // level and Fight makes a new one.
            player.Mind.reset();
            player.Novice.reset();
        }
    if (isInLevel && !hasPanel && !_isIdle)
        Fight();
    else
        LetGo();

    if (!isSettled)
        _nextPressFrame = Clock::Frame() + FramesAfterPress;
    // JoinOrLeave is asked only when no panel is open, and a press it makes uses up this turn, so
    // UseMenus waits for a later one.
    if (Clock::Frame() >= _nextPressFrame && (hasPanel || !JoinOrLeave()))
        UseMenus();
}

bool Bot::JoinOrLeave() {
    for (int slot = 1; slot < std::ssize(_players); ++slot) {
        // Wanted and actual presence are compared, and the same Join press is made for either
        // mismatch, by one player per call.
        if (_players[slot].IsPresent == (PlayerManager::Instance()->FindActivePlayer(slot) != nullptr))
            continue;
        _players[slot].Controls->Join();
        _nextPressFrame = Clock::Frame() + FramesAfterPress;
        return true;
    }
    return false;
}

void Bot::Fight() {
    // A trigger that is down while the game resets an input counts only once it is pulled anew.
    const bool eases = _fightFrames++ % FramesBetweenPulls < FramesToEase;
    for (int slot = 0; slot < std::ssize(_players); ++slot) {
        Player& player = _players[slot];
        const PlayerController* robot = PlayerManager::Instance()->FindPlayerRobot(slot);
        if (!player.Mind)
            player.Mind.emplace();
        if (!player.Novice)
            player.Novice.emplace();
        const bool isNovice = _isNewcomer && slot == 0;
        Intent intent{};
        if (robot && !robot->IsDead())
            intent = isNovice ? player.Novice->Think(*robot) : player.Mind->Think(*robot);
        intent.Fires &= !eases;
        player.Controls->Play(intent);
    }
}

void Bot::LetGo() {
    // Only the first call after a fight gets past this. Otherwise the press time would move 45
    // frames ahead on every call, and an open panel would never be worked.
    if (std::exchange(_fightFrames, 0) == 0)
        return;
    for (Player& player : _players)
        player.Controls->Play({});
    _nextPressFrame = Clock::Frame() + FramesAfterPress;
}

void Bot::UseMenus() {
    if (const TutorialController* tutorial = TutorialController::Instance(); tutorial && tutorial->IsDarkening()) {
        _players[0].Controls->Confirm();
        _nextPressFrame = Clock::Frame() + FramesAfterPress;
    } else if (UISelectable* widget = _choices.Next()) {
        // A chest's choice belongs to whoever opened it; the first player works every other screen.
        const auto* choice = dynamic_cast<const ItemSelectionController*>(TopPanel());
        const bool wasPressed = _players[choice ? choice->PlayerIndex() : 0].Controls->Operate(*widget);
        _nextPressFrame = Clock::Frame() + (wasPressed ? FramesAfterPress : FramesBetweenMoves);
    }
}

} // namespace halvorn
