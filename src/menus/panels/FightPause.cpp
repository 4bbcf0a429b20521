/*
 * Holds a fight still while a panel is up, and sets it going again. Begin pauses the updates and
 * crowds, then switches off player inputs and the bosses' path agents and behaviour trees; End
 * reverses this. The boss parts that were switched off are remembered between the two calls, so
 * each Begin should be matched by an End.
 */
#include "menus/panels/FightPause.h"

#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/PlayerInput.h"
#include "engine/navigation/PathAgent.h"
#include "menus/MenuInput.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

void SetPaused(bool isPaused) {
    UpdateManager::Instance()->SetPaused(isPaused);
    Graphics::Instance()->SetCrowdsPaused(isPaused);
}

/// The first player's devices work the panel, so that input only lets go of the press that opened or closed it.
void ResetFirstInput() {
    if (PlayerInput* first = InputOfActivePlayer(0); first && !SettingsManager::UseTouchUI())
        AbstractPanelController::ResetPlayerInput(*first);
}

void StopPlayers() {
    // Players without a spawned instance or an input are skipped. The first player's input stays
    // on unless the touch UI is used, in which case it is switched off like the others.
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        PlayerInput* input = player->CurrentInstance() ? player->CurrentInstance()->PlayerInput() : nullptr;
        if (input && (!player->IsFirst() || SettingsManager::UseTouchUI()))
            input->SetEnabled(false);
    }
    ResetFirstInput();
}

// Enables all the inputs before the first one is reset, since the reset has to act last to drop
// the closing press.
void StartPlayers() {
    PlayerManager::Instance()->SetPlayerInputsEnabled(true);
    PlayerManager::Instance()->FixInput();
    ResetFirstInput();
}

} // namespace

// Covers being destroyed between Begin and End. Graphics may already be gone by then, hence the
// check.
FightPause::~FightPause() {
    if (_isHolding && Graphics::Instance())
        Graphics::Instance()->SetCrowdsPaused(false);
}

void FightPause::Begin() {
    _isHolding = true;
    SetPaused(true);
    StopPlayers();
    StopBosses();
    PlayerManager::Instance()->UpdateCursor();
}

void FightPause::End() {
    _isHolding = false;
    SetPaused(false);
    StartBosses();
    StartPlayers();
    PlayerManager::Instance()->UpdateCursor();
}

void FightPause::StopBosses() {
    for (const auto& boss : PlayerManager::Instance()->Bosses()) {
        const BossController* robot = boss->CurrentInstance();
        if (!robot)
            continue;
        for (Component* part : std::array<Component*, 2>{robot->PathAgent(), robot->BehaviorTree()}) {
            // Records only parts that were running, so End does not start one that something else
            // had switched off.
            if (part && part->IsEnabled()) {
                part->SetEnabled(false);
                _stoppedBossParts.emplace_back(part);
            }
        }
    }
}

void FightPause::StartBosses() {
    // Taking the list empties it, so a second End starts nothing. Parts destroyed meanwhile are
    // skipped, and those of a dead boss stay off.
    for (const Handle<Component>& part : std::exchange(_stoppedBossParts, {}))
        if (part && !part->Owner().GetComponentInParent<BossController>()->IsDead())
            part->SetEnabled(true);
}

} // namespace halvorn
