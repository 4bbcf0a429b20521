/*
 * Turns the behaviour tree's decisions into a boss's aim and button presses. AddAction sorts
 * action slots into lists by usage; SetNextAction takes the first rested slot of the current
 * usage, and Choose copies its data, starts the countdown and asks for a warning. When the
 * countdown is over, TriggerAction presses the button and clears the choice, so that the next
 * update can choose again. SetAimTarget works apart from this and rebuilds the aim from a
 * predicted point. Start has to come before the first choice, because Choose reads the behaviour
 * configuration fetched there.
 */
#include "control/BossInputController.h"

#include "actions/ActionManager.h"
#include "actions/SharedActionJobLogic.h"
#include "characters/CharacterFactory.h"
#include "control/CombatController.h"
#include "control/HitSphereController.h"
#include "control/MovementController.h"
#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/actions/ActionConfiguration.h"
#include "data/maps/BossBehaviorConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// Hits are judged as the tilted camera shows them, and a boss's guns are high. So it aims this share of its target's
/// height nearer to the camera.
constexpr float EntityHeightShare = 0.3f;
constexpr float PlayerHeightShare = 0.5f;

constexpr int HeadSphere = 0;

} // namespace

BossInputController::BossInputController(const Settings& settings) : AbstractInputController(settings) {
    // AddAction walks the entries of this map, so a usage without an entry here would never
    // receive an action.
    for (const ActionUsageType usage : EnumValues<ActionUsageType>())
        _actionIdsByUsageType[usage] = {};
}

void BossInputController::Start() {
    // The offset is scaled in place, so this must run once: a y of 2 at boss scale 1.5 becomes 3,
    // and a second run would make it 4.5.
    _weaponAimOffset.y *= CharacterFactory::Instance()->BossScale();
    if (LoadingManager::InGameScene())
        _behaviorConfiguration = LevelManager::CurrentMap()->BossBehavior();
}

void BossInputController::Update() {
    // Repeating the deletion after death also removes a warning that ReplaceWarning creates later
    // in the frame in which the boss died.
    if (Robot().IsDead())
        return _warning.Delete();
    if (!IsLevelRunning() || !Robot().IsVisible())
        return;
    _movementDirection = Vec2(Robot().MovementController()->CurrentMovement());
    SetNextAction();
}

void BossInputController::LateUpdate() {
    // A press made just before a pause has not been seen yet.
    if (IsLevelRunning())
        AbstractInputController::LateUpdate();
}

void BossInputController::AddAction(const ActionConfiguration& configuration, int index) {
    if (index < 0 || PlayerManager::SaveData().Level < configuration.MinimumLevel())
        return;
    for (auto& [usage, actionIds] : _actionIdsByUsageType) {
        if (!HasUsage(configuration.ActionUsageType(), usage))
            continue;
        actionIds.push_back(index);
        Random::Shuffle(actionIds);
    }
}

void BossInputController::SetNextAction() {
    if (_currentActionId != NoAction || Robot().IsDead())
        return;
    const ActionManager& actions = *ActionManager::Instance();
    std::vector<int>& actionIds = _actionIdsByUsageType[_currentActionUsage];
    // The list's shuffled order decides between rested actions. The comparison is strict: an
    // action untriggered at 10 with a cooldown of 4 is rested after 14, not at 14.
    const auto rested = std::ranges::find_if(actionIds, [&](int id) {
        const ActionData& action = actions.GetActionData(id);
        const float cooldown = SharedActionJobLogic::GetActionCooldown(
            action, actions.GetActionConfigurationData(action.ConfigIndex), Robot().EntityValueData());
        return action.LastUntriggerTime + cooldown < UpdateManager::Time();
    });
    if (rested == actionIds.end())
        return;
    // Choosing comes before the shuffle, which reorders the list in place and would leave the
    // iterator pointing at another slot.
    Choose(*rested);
    Random::Shuffle(actionIds);
}

// TriggerAction clears only the id, so range, sight and module keep the values of the last choice
// until the next one.
void BossInputController::Choose(int actionId) {
    const ActionData& action = ActionManager::Instance()->GetActionData(actionId);
    _currentActionId = actionId;
    _currentActionRange = ActionManager::Instance()->GetActionMinimumTargetDistance(action.ConfigIndex);
    _actionRequiresFreeSight = action.IsRequireFreeSight;
    _currentActionEquipmentType = action.EquipmentType;
    _currentActionInterval = _behaviorConfiguration->ActionInterval().GetRandomValueInRange();
    _nextActiveActionTriggerTime = UpdateManager::Time() + _currentActionInterval;
    StartRoutine(this, ReplaceWarning(_currentActionEquipmentType));
}

Routine BossInputController::ReplaceWarning(EquipmentType module) {
    co_await Until(FramePoint::PostLateUpdate);
    _warning.Delete();
    if (ToIndex(module) >= EquipmentButtonCount)
        co_return;
    ParticleManager& particles = *ParticleManager::Instance();
    // The table is flat, with one row per boss index: if a row has six modules, boss 2 and module
    // 3 give 2 * 6 + 3 = 15.
    const int kindIndex = Robot().AbstractPlayerData().Index() * EquipmentButtonCount + ToIndex(module);
    const ParticleConfiguration& kind = *particles.Settings().BossActionUsageParticleConfigurations[kindIndex];
    _warning.Hold(kind, particles.CreateParticle(kind, Team::NeutralFriendly, Robot().EntityIndex(), Owner().Position(),
                                                 Vec3{}, /*parentTransformId=*/-1, Robot().TargetId()));
}

bool BossInputController::IsActionReady() const {
    return _currentActionId != NoAction && _nextActiveActionTriggerTime <= UpdateManager::Time();
}

void BossInputController::TriggerAction() {
    // The exchange empties the choice while testing the old one, so a second call presses nothing
    // until an action is chosen again.
    if (std::exchange(_currentActionId, NoAction) != NoAction)
        SetButton(_currentActionEquipmentType, true);
}

std::string BossInputController::ActionName() const {
    if (_currentActionId == NoAction)
        return {};
    const ActionManager& actions = *ActionManager::Instance();
    return actions.GetActionConfiguration(actions.GetActionData(_currentActionId).ConfigIndex).AssetName();
}

float BossInputController::NextActiveActionNormalized() const {
    return (_nextActiveActionTriggerTime - UpdateManager::Time()) / _currentActionInterval;
}

void BossInputController::SetAimTarget(int targetEntityId) {
    const std::optional<Vec3> aimPoint = PredictAimPoint(targetEntityId);
    _hasTarget = aimPoint.has_value();
    // The id is kept only if a point was found, so a player whose robot is not found ends as
    // NoTarget.
    _targetEntityId = _hasTarget ? targetEntityId : NoTarget;
    if (_hasTarget) {
        _aimTargetPointGround = *aimPoint;
        _playerToCursor = *aimPoint - Owner().Position();
    } else {
        SetDefaultLookDirection();
    }
    const CombatController& combat = *Robot().CombatController();
    _aimPower = {combat.IsShootingLeft() ? 1.f : 0.f, combat.IsShootingRight() ? 1.f : 0.f};
    _wasAimInput = false;
    _aimToRotation = DriftingAim();
}

std::optional<Vec3> BossInputController::PredictAimPoint(int target) const {
    const EntityManager& horde = *EntityManager::Instance();
    // Ids from MaximumEntities up are players: with a maximum of 1000, id 1002 is player 2.
    const bool isPlayer = target >= horde.MaximumEntities();
    const PlayerController* player =
        isPlayer ? PlayerManager::Instance()->FindPlayerRobot(target - horde.MaximumEntities()) : nullptr;
    // This has to precede the record lookup, where a negative id would index before the first
    // record.
    if (target < 0 || (isPlayer && !player))
        return std::nullopt;

    const CombatController& combat = *Robot().CombatController();
    const EntityInstanceData& record = horde.Entities()[target];
    // The lead grows with distance: 0.05 per unit over 20 units gives 1, so a target moving at 3
    // is aimed at 3 units ahead.
    const float flightTime = combat.LeadPerUnit({combat.IsShootingLeft(), combat.IsShootingRight()}) *
                             Distance(Owner().Position(), record._position);
    const auto aimBelow = [](Vec3 position, Vec3 lead, float height) {
        return WithY(ActionManager::Instance()->GetSafeGroundPosition(position, lead), 0) - Axis::Forward * height;
    };
    if (player) {
        return aimBelow(player->Position(), player->MovementController()->CurrentMovement() * flightTime,
                        player->HitSphereController()->GetHitSphereData(HeadSphere).Position.y * PlayerHeightShare);
    }
    // Each prototype owns a block of spheres, and the first one serves as the body's centre. The
    // entity's rotation and scale are applied to that offset before it joins the lead.
    const Vec3 centre = horde.HitSphereDatas()[record._prototyp * Constants::MaximumNumberOfHitSpheres].Position;
    return aimBelow(record._position, record._velocity * flightTime + record._scale * (record._rotation * centre),
                    centre.y * EntityHeightShare);
}

} // namespace halvorn
