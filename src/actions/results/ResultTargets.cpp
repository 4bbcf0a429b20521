/*
 * Turns one firing of a result into visitor calls, one for each target it reaches. ForEach picks a
 * walk by target type: whole sides come from the horde, player and boss lists, while a range looks
 * through the grid buckets around the owner and tests what stands there. The visitor runs in the
 * middle of a walk and may change the horde, so a candidate's state is checked just before its own
 * visit and not gathered up front.
 */
#include "actions/results/ResultTargets.h"

#include "actions/Combatants.h"
#include "actions/results/ResultKinds.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "players/AbstractPlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn::ResultTargets {
namespace {

using namespace Combatants;
using enum ActionResultTargetType;

// An entity that an earlier visit of the same walk has felled or moved to another team no longer
// passes here. A negative index is dropped before its record is looked up.
void VisitEntity(int index, Team team, const Visitor& visit) {
    if (index < 0)
        return;
    if (const EntityInstanceData& entity = Record(index);
        entity.IsFilled() && IsStanding(entity) && entity._team == team)
        visit(index, entity._scale.x);
}

void VisitRobot(int index, const Visitor& visit) {
    if (const AbstractPlayerController* robot = LivingRobotOf(index))
        visit(index, robot->Owner().LocalScale().x);
}

void VisitSummons(const Visitor& visit) {
    for (const int index : Horde().ActivePlayerTeamEntities())
        VisitEntity(index, Team::Player, visit);
}

// Visibility is asked of the controller, and VisitRobot then drops a boss that no longer lives.
void VisitBosses(bool onlyVisible, const Visitor& visit) {
    for (int index = FirstBoss(); index < EndOfBosses(); ++index)
        if (const AbstractPlayerController* boss = RobotOf(index); boss && (!onlyVisible || boss->IsVisible()))
            VisitRobot(index, visit);
}

void VisitPlayerSide(const Visitor& visit) {
    VisitSummons(visit);
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
        VisitRobot(EntityIndexOf(player->Index()), visit);
}

// The count is read once, so entities raised by a visit cannot lengthen the walk. One raised in a
// slot still ahead is visited too, if it stands on the enemy team.
void VisitEnemySide(const Visitor& visit) {
    for (int index = 0, count = Horde().MaximumEntities(); index < count; ++index)
        VisitEntity(index, Team::Enemy, visit);
    VisitBosses(false, visit);
}

// Bosses join only once the alarm is raised, and then only those in view.
void VisitVisibleEnemies(const Visitor& visit) {
    for (int kind = 0; kind < Horde().EntityTypeCount(); ++kind)
        for (const int index : Horde().VisibleEntitiesOf(kind))
            VisitEntity(index, Team::Enemy, visit);
    if (Horde().IsBossAlarmed())
        VisitBosses(true, visit);
}

// Comparing prototypes also keeps the owner itself out of Allies_InRangeOfDifferentType.
bool IsCorrectType(ActionResultTargetType type, const EntityInstanceData& target, const EntityInstanceData& owner) {
    return type != Allies_InRangeOfDifferentType || target._prototyp != owner._prototyp;
}

// A NeutralFriendly target is neither ally nor enemy. With Allies_InRange an owner of another team
// counts as its own ally.
bool IsCorrectTeam(ActionResultTargetType type, const EntityInstanceData& target, const EntityInstanceData& owner) {
    const bool wantsAllies = type == Allies_InRangeOfDifferentType || type == Allies_InRange;
    return target._team != Team::NeutralFriendly && (target._team == owner._team) == wantsAllies;
}

// The angle comes last because it needs a rotation worked out. A target exactly at the range still
// counts.
bool IsInReach(const ResultUse& use, const EntityInstanceData& target, const EntityInstanceData& owner) {
    return IsStanding(target) && IsCorrectType(use.TargetType, target, owner) &&
           IsCorrectTeam(use.TargetType, target, owner) &&
           DistanceSquared(target._position, owner._position) <= Square(use.Range) &&
           IsCorrectAngle(use.TargetType, target, owner);
}

/// The buckets that a range looks into: a bucket fewer on the positive sides, as the crowd's own searches have it.
GridRect BucketsInRange(IVec2 cell, float range, const GridRect& grid) {
    // Any reach beyond this covers the whole grid already, and a larger one would overflow.
    const auto wholeGrid = static_cast<float>(std::max(grid.MaxX, grid.MaxY)) + std::abs(static_cast<float>(cell.x)) +
                           std::abs(static_cast<float>(cell.y));
    // On a grid of 100 by 80 with the cell at (30, 40) the limit is 170: a range of 5 stays 5,
    // while FloatMax becomes 170 and still reaches past every edge.
    return GridRect::Around(cell, std::min(range, wholeGrid)).Within(grid);
}

/// Only entities stand in buckets, so a range never finds a player or a boss.
void VisitInRange(const ResultUse& use, const Visitor& visit) {
    // Both the centre of the search and the team to compare with come from the owner's record.
    if (!HasRecord(use.Owner))
        return;
    const EntityInstanceData& owner = Record(use.Owner);
    const GridRect grid{0, Horde().Width(), 0, Horde().Height()};
    // Positions are in world units and buckets in cells: a range of 10 at a map scale of 2 looks 5
    // cells far.
    const GridRect area = BucketsInRange(CellOf(owner._position), use.Range / Horde().MapScale(), grid);

    for (int x = area.MinX; x < area.MaxX; ++x) {
        for (int z = area.MinY; z < area.MaxY; ++z) {
            // A copy, because the result may add to the bucket.
            const EntityBucket::Places places = FindBucket({x, z})->_entityInBucket;
            // A negative place holds nobody. The buckets give just a rough square, so IsInReach
            // decides on the exact distance.
            for (const int index : places)
                if (index >= 0 && IsInReach(use, Record(index), owner))
                    visit(index, Record(index)._scale.x);
        }
    }
}

} // namespace

void ForEach(const ResultUse& use, const Visitor& visit) {
    const bool isByBoss = IsBoss(use.Creator);
    switch (use.TargetType) {
    case Self:
        // There is no check that the owner still stands, so a fallen one is reached as well.
        if (HasRecord(use.Owner))
            visit(use.Owner, Record(use.Owner)._scale.x);
        return;
    // This stands for a point and has no record, so a visitor must test the index before it looks
    // one up.
    case AimPosition: return visit(AimPositionTarget, 1);
    case PlayerSummons: return VisitSummons(visit);
    case Allies_All: return isByBoss ? VisitEnemySide(visit) : VisitPlayerSide(visit);
    case Enemies_All: return isByBoss ? VisitPlayerSide(visit) : VisitEnemySide(visit);
    // For a boss there is no test of sight: it reaches the whole player side.
    case Enemies_Visible: return isByBoss ? VisitPlayerSide(visit) : VisitVisibleEnemies(visit);
    case Enemies_Bosses:
        if (Horde().IsBossAlarmed())
            VisitBosses(false, visit);
        return;
    default: return VisitInRange(use, visit);
    }
}

bool IsCorrectAngle(ActionResultTargetType type, const EntityInstanceData& target, const EntityInstanceData& owner) {
    // This relies on the order of the enum: types before Enemies_Front_15 have no sector. A new
    // sector type must come after it and get its own case below.
    if (type < Enemies_Front_15)
        return true;
    // Height is flattened out, so a target uphill counts by its direction on the ground. The angle
    // is measured to either side of the facing: a target 40 degrees off fails Front_30 and passes
    // Front_45, while Behind_90 spans 45 degrees to each side of straight back.
    const float angle = Angle(LookRotation(WithY(target._position - owner._position, 0)), owner._rotation);
    switch (type) {
    case Enemies_Front_15: return angle <= 15;
    case Enemies_Front_30: return angle <= 30;
    case Enemies_Front_45: return angle <= 45;
    case Enemies_Front_90: return angle <= 90;
    case Enemies_Front_180: return true;
    case Enemies_Behind_180: return angle >= 90;
    case Enemies_Behind_90: return angle >= 135;
    default:
        Log::Error("Cannot check angle for ActionResultTargetType {}! This should not have happened!",
                   ResultKinds::NameOf(type));
        return true;
    }
}

} // namespace halvorn::ResultTargets
