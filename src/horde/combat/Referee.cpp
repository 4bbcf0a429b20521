/*
 * Runs the health of players and bosses and turns its outcome into a defeat or a victory. Each
 * standing robot has its poison, regeneration and health feedback applied to its record; once no
 * health is left the robot is killed, and a player's killer is named or a boss's experience is
 * given. Players are handled before bosses, so if the last of both fall in the same update, the
 * level is lost. The shared game-over flag lets only the first ending through, although the check
 * goes on finding nobody standing afterwards.
 */
#include "horde/combat/Referee.h"

#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/text/Localization.h"
#include "horde/combat/CombatRules.h"
#include "hud/FinalScreenController.h"
#include "levels/run/LevelManager.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr int KilledByPoison = -1;
constexpr char UnknownKiller[] = "?";

// A kind without a translation is logged and goes by its asset name, or by a question mark when
// its name was left empty.
std::string NameOf(const EntityConfiguration& kind) {
    if (Localization::Has(kind.Name().Key))
        return kind.Name().Get();
    Log::Error("Localisation not setup for {}", kind.AssetName());
    return kind.Name().IsEmpty() ? UnknownKiller : kind.AssetName();
}

void PlayFanfare(AudioData* sound) {
    if (sound)
        sound->PlaySoundAndForget();
}

// Closes the whole run, after a defeat or a victory on the final level. Winning an earlier level
// doesn't come through here, so its player data isn't archived.
void EndRun(bool isVictory) {
    PlayerManager::SaveData().ArchivePlayerDatas(isVictory);
    LevelManager::Instance()->GameOver();
}

} // namespace

void Referee::UpdatePlayerHealth() {
    bool isAnyPlayerStanding = false;
    for (PlayerData* player : PlayerManager::Instance()->ActivePlayers())
        isAnyPlayerStanding |= UpdatePlayer(*player);
    if (!isAnyPlayerStanding)
        GameOver();

    // Before the alarm bosses are not updated, and their absence must not count as a victory.
    if (!_state.IsBossAlarmed)
        return;
    bool isAnyBossStanding = false;
    for (const auto& boss : PlayerManager::Instance()->Bosses())
        isAnyBossStanding |= UpdateBoss(*boss);
    if (!isAnyBossStanding)
        Victory();
}

bool Referee::UpdatePlayer(PlayerData& player) {
    PlayerController* robot = player.CurrentInstance();
    if (!robot || robot->IsDead())
        return false;
    const int slot = _state.Slots.PlayerSlot(player.Index());
    // Checked before the vitals, so that a robot whose stat block is still empty gets a full,
    // fresh record instead of being judged by zeros.
    if (HasUninitializedValues(slot)) {
        Log::Error("Player has uninitialized values!");
        _robots.AddPlayer(player);
    }
    if (UpdateVitals(slot))
        return true;
    robot->Kill();
    player.KilledBy = NameOfKiller(_state.Slots[slot]._killerId);
    return false;
}

bool Referee::UpdateBoss(BossData& boss) {
    BossController* robot = boss.CurrentInstance();
    if (!robot || robot->IsDead())
        return false;
    const int slot = _state.Slots.BossSlot(boss.Index());
    if (HasUninitializedValues(slot)) {
        Log::Error("Boss has uninitialized values!");
        _robots.AddBoss(boss);
    }
    if (UpdateVitals(slot))
        return true;
    robot->Kill();
    // A dead boss returns at the top, so its experience isn't given again in later frames.
    GiveExperience(_state.Slots, _state.Slots[slot], LevelManager::Instance()->GetBossExperience());
    return false;
}

// Both values must be zero; a block with only one of them at zero counts as built.
bool Referee::HasUninitializedValues(int slot) const {
    const EntityValueData& stats = _state.Slots.StatsOf(slot);
    return stats.MaxHealth.Equals(ModBaseValue::zero) && stats.PickupRange.Base() == 0;
}

// The verdict comes after all three steps, so health lost to poison counts in the same frame, as
// does what was regenerated.
bool Referee::UpdateVitals(int slot) {
    EntityInstanceData& record = _state.Slots[slot];
    UpdatePoison(_state, slot, _state.Slots.IsPlayerSlot(slot));
    UpdateHealth(record, _state.Slots.StatsOf(slot), UpdateManager::Time(), Clock::Delta());
    CurrentLooseHealthFeedback().Apply(record, UpdateManager::Time());
    if (record._normalizedHealth <= 0)
        record.SetState(EntityState::Dead);
    return record._normalizedHealth > 0;
}

// Poison is tested first because its id is negative too and would otherwise end as an error. Ids
// from the entity maximum upwards belong to robots, and the ones below index the horde. A saved
// level of 2 reads as "3".
std::string Referee::NameOfKiller(int killerId) const {
    if (killerId == KilledByPoison)
        return Localization::Get("poison");
    // Bosses have no names, and go by the number of their level.
    if (killerId >= _state.Slots.MaximumEntities())
        return std::to_string(PlayerManager::SaveData().Level + 1);
    // The killer's slot may be empty by now, and then there is no kind to name.
    if (killerId >= 0 && _state.Slots[killerId].IsFilled())
        return NameOf(_state.Kinds[_state.Slots[killerId]._prototyp]);
    Log::Error("Error finding killer of active player!");
    return UnknownKiller;
}

void Referee::GameOver() {
    if (std::exchange(_state.IsGameOver, true))
        return;
    if (FinalScreenController* screen = FinalScreenController::Instance())
        screen->ShowGameOver();
    PlayFanfare(AudioManager::Instance()->LostSound());
    EndRun(false);
    LoadingManager::Instance()->LoadMainMenuDelayed(_state.Settings.LoadLevelDelay);
}

void Referee::Victory() {
    if (std::exchange(_state.IsGameOver, true))
        return;
    if (FinalScreenController* screen = FinalScreenController::Instance())
        screen->ShowVictory();
    PlayFanfare(AudioManager::Instance()->WinSound());
    if (LevelManager::Instance()->IsFinalLevel())
        EndRun(true);
    else
        LevelManager::Instance()->BossDefeated();
    LoadingManager::Instance()->LoadMainMenuDelayed(_state.Settings.LoadLevelDelay);
}

} // namespace halvorn
