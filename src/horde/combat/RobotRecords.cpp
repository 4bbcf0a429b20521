/*
 * Gives robots the same kind of record and stat block that the horde uses. Adding a robot builds
 * both from its equipment and items; after that, each refresh overwrites what the robot itself
 * controls, such as position, movement and reload, and leaves health alone. The refresh also
 * rebuilds the lists of living players and bosses, so spans taken from them hold good only until
 * the next one.
 */
#include "horde/combat/RobotRecords.h"

#include "control/CombatController.h"
#include "control/MovementController.h"
#include "core/shell/UpdateManager.h"
#include "engine/scene/SceneObject.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

void CopyMovement(EntityInstanceData& record, const MovementController& movement, float time) {
    record._velocity = movement.CurrentMovement();
    // The flags and the time change only when the robot sets off or stops. One that stopped at
    // second 12 keeps 12 while it stands, and gets -1 once it moves again.
    if (movement.IsMoving() == movement.WasMoving())
        return;
    (movement.IsMoving() ? record._movementStartedThisFrame : record._movementStoppedThisFrame) = true;
    record._standStillStartTime = movement.IsMoving() ? -1 : time;
}

void CopyCombat(EntityInstanceData& record, const CombatController& combat) {
    record._reloadStartedThisFrame = combat.IsStartingReload();
    record._reloadEndedThisFrame = combat.IsEndingReload();
    record._normalizedAmmunition = combat.FillRate();
}

} // namespace

// With room for 4 players, number 3 is the last player and number 5 is the boss with index 1.
AbstractPlayerController* FindRobot(int robotIndex) {
    const PlayerManager& players = *PlayerManager::Instance();
    if (robotIndex < Constants::MaximumPlayerCount)
        return players.FindPlayerRobot(robotIndex);
    return players.FindBossRobot(robotIndex - Constants::MaximumPlayerCount);
}

RobotRecords::RobotRecords(HordeState& state) : _slots(state.Slots) {
    // The lists are cleared and refilled on each refresh; room for the largest possible number
    // spares them from allocating there.
    _players.reserve(Constants::MaximumPlayerCount);
    _bosses.reserve(_slots.RobotCount());
}

void RobotRecords::AddPlayer(const PlayerData& player) {
    Add(_slots.PlayerSlot(player.Index()), player, Team::Player, player.StartCharacterType);
}

void RobotRecords::AddBoss(const BossData& boss) {
    Add(_slots.BossSlot(boss.Index()), boss, Team::Enemy, StartCharacterType::Pimsel);
}

void RobotRecords::Add(int slot, const AbstractPlayerData& build, Team team, StartCharacterType character) {
    // Tested before anything is written, so a robot too many leaves the store unchanged.
    if (slot >= _slots.Count())
        throw std::out_of_range("The level has no slot for this robot");
    _slots.StatsOf(slot) =
        EntityValueData::CreateEntityValueData(build.Equipment(), build.Items(), team == Team::Player, character);
    // Health and shield are shares, so 1 means full. The position is only a placeholder until the
    // next refresh copies the real one, and the -1 for the expiration time means that the record
    // doesn't run out.
    _slots[slot] = EntityInstanceData(slot, /*groupId=*/-1, team, Vec3(0), NoRotation, Vec3(1), /*prototyp=*/-1,
                                      /*animationIndex=*/-1, /*health=*/1, /*shield=*/1, UpdateManager::Time(),
                                      /*expirationTime=*/-1, /*mainWeaponIndex=*/-1);
}

void RobotRecords::RestoreBosses() {
    // Boss slots reach to the end of the store; the ones without a boss are passed over.
    for (int slot = _slots.BossSlot(0); slot < _slots.Count(); ++slot)
        if (_slots[slot].IsFilled())
            _slots[slot]._normalizedHealth = _slots[slot]._normalizedShield = 1;
}

void RobotRecords::Refresh(float time, float deltaTime) {
    _players.clear();
    _bosses.clear();
    for (int index = 0; index < _slots.RobotCount(); ++index) {
        const AbstractPlayerController* robot = FindRobot(index);
        // A dead robot's record must be left as it is, since the lines below would set its state
        // from dead back to idle.
        if (!robot || robot->IsDead())
            continue;
        // Robots follow the horde in the store: with a maximum of 1000 entities, robot 5 has slot
        // 1005.
        EntityInstanceData& record = _slots[_slots.MaximumEntities() + index];
        record._position = robot->Position();
        record._rotation = robot->Owner().Rotation();
        record._isVisible = robot->IsVisible();
        record.SetState(EntityState::Idle);
        record.SetExternalForce(record._externalForce * PushDecay(deltaTime));
        CopyMovement(record, *robot->MovementController(), time);
        CopyCombat(record, *robot->CombatController());
        (robot->IsPlayer() ? _players : _bosses).push_back({record._position, record._velocity, robot->TargetId()});
    }
}

} // namespace halvorn
