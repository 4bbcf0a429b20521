/*
 * Finds the point that an action aims at, and keeps a led point on the floor where it can. The
 * searches show their candidates to a Nearest, which keeps the best one within the limit; its
 * AimPoint then adds the lead and, unless the floor is the target, the body's offset.
 * GetAimPosition prefers the aim of a player's own input and searches only without it.
 */
#include "actions/aim/TargetSearch.h"

#include "actions/Combatants.h"
#include "control/AbstractInputController.h"
#include "control/CameraController.h"
#include "control/MovementController.h"
#include "engine/graphics/Camera.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"
#include "players/PlayerManager.h"

#include <optional>

namespace halvorn::TargetSearch {
namespace {

using namespace Combatants;

constexpr Vec3 RobotChest{0, 1.5f, 0};
constexpr int HitSpheresPerRobot = 6;
constexpr int TorsoHitSphere = 1;

/// Keeps the best of the candidates that it is shown. Of two that are as near, the later wins.
class Nearest {
public:
    // The limit serves as the first best, so a candidate exactly at the maximum distance still
    // counts. The query is held by reference and must outlive this object.
    explicit Nearest(const TargetQuery& query) : _query(query), _best(query.MaximumDistanceSquared) {}

    void Consider(float distanceSquared, const EntityInstanceData& entity) {
        if (Accepts(distanceSquared, entity._position))
            _target = {entity._position, entity._velocity, BodyOffset(entity)};
    }

    void Consider(float distanceSquared, const AbstractPlayerController& robot, Vec3 bodyOffset) {
        if (Accepts(distanceSquared, robot.Position()))
            _target = {robot.Position(), robot.MovementController()->CurrentMovement(), bodyOffset};
    }

    Vec3 AimPoint() const {
        if (!_target)
            return _query.Position;
        // Amount is in seconds, or in seconds per unit of distance in the relative mode: 0.05 at a
        // distance of 10 gives 0.5 s, which leads a target moving at 4 units per second by 2
        // units.
        float seconds = _query.Lead.Amount;
        if (_query.Lead.Mode == AutoAimMode::RelativeToDistance)
            seconds *= Distance(_query.Position, _target->Position);
        const Vec3 ground = GetSafeGroundPosition(_target->Position, _target->Velocity * seconds);
        return _query.IsTargetingFloor ? ground : ground + _target->BodyOffset;
    }

private:
    struct Target {
        Vec3 Position{};
        Vec3 Velocity{};
        Vec3 BodyOffset{};
    };

    static Vec3 BodyOffset(const EntityInstanceData& entity) {
        const auto first = static_cast<size_t>(entity._prototyp) * Constants::MaximumNumberOfHitSpheres;
        return (entity._rotation * Horde().HitSphereDatas()[first].Position) * entity._scale;
    }

    /// The line of sight comes last, because it is the dear test.
    bool Accepts(float distanceSquared, Vec3 position) {
        // The negated comparison also refuses a NaN distance. Sight is tested in the world from
        // the query's position, even when the distances are in pixels.
        if (!(distanceSquared <= _best) || (_query.NeedsLineOfSight && !Horde().IsFreeSight(_query.Position, position)))
            return false;
        _best = distanceSquared;
        return true;
    }

    const TargetQuery& _query;
    float _best;
    std::optional<Target> _target;
};

// The inset cuts the window on all four sides. With rows 10 to 20 and an inset of 2, rows 12 to 18
// are visited, and row 12 takes the columns of row 10, less 2 at both ends.
template <class Visit>
void ForEachEnemyInView(int inset, Visit visit) {
    const GridWindow& window = Horde().VisibleWindow();
    for (int row = window.StartY + inset; row <= window.EndY - inset; ++row) {
        const GridWindow::Columns columns = window.ColumnsOf(row - inset);
        for (int column = columns.Left + inset; column <= columns.Right - inset; ++column) {
            const EntityBucket* bucket = FindBucket({column, row});
            if (!bucket || bucket->IsBlocked())
                continue;
            // Negative entries have no record and must be dropped before Record is called.
            for (const int index : bucket->_entityInBucket)
                if (index >= 0 && IsStanding(Record(index)) && Record(index)._team == Team::Enemy)
                    visit(Record(index));
        }
    }
}

template <class Visit>
void ForEachBossInView(Visit visit) {
    for (int index = FirstBoss(); index < EndOfBosses(); ++index)
        if (const AbstractPlayerController* boss = LivingRobotOf(index); boss && boss->IsVisible())
            visit(*boss);
}

Vec3 TorsoOf(int playerIndex) {
    const auto spheres = ParticleManager::Instance()->PlayerAndBossesHitSpheres();
    // Player 2 has place 2 * 6 + 1 = 13, and the first boss, with index 4, has place 25.
    const auto place = static_cast<size_t>(playerIndex * HitSpheresPerRobot + TorsoHitSphere);
    return place < spheres.size() ? spheres[place].Position : Vec3(0);
}

} // namespace

Vec3 ClosestEnemyPosition(Team ownerTeam, const TargetQuery& query) {
    Nearest nearest(query);
    const auto considerEntity = [&](const EntityInstanceData& entity) {
        nearest.Consider(DistanceSquared(query.Position, entity._position), entity);
    };
    const auto considerRobot = [&](const AbstractPlayerController& robot) {
        nearest.Consider(DistanceSquared(query.Position, robot.Position()), robot, RobotChest);
    };

    // The players' side finds only what is in view, while other teams search their lists without
    // regard to the view. On both paths robots come last, so they win a tie.
    if (ownerTeam == Team::Player) {
        ForEachEnemyInView(query.Inset, considerEntity);
        ForEachBossInView(considerRobot);
        return nearest.AimPoint();
    }
    for (const int index : Horde().ActivePlayerTeamEntities())
        if (index >= 0 && IsStanding(Record(index)) && Record(index)._team != ownerTeam)
            considerEntity(Record(index));
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
        if (const AbstractPlayerController* robot = LivingRobotOf(EntityIndexOf(player->Index())))
            considerRobot(*robot);
    return nearest.AimPoint();
}

// Ranks by distance on the screen, so the query's maximum is in squared pixels here. The lead and
// the returned point still use world positions.
Vec3 ClosestEnemyPositionScreenSpace(int playerIndex, const TargetQuery& query) {
    const Camera& camera = CameraController::Instance()->SteadyCamera();
    const Vec2 player(camera.WorldToScreenPoint(TorsoOf(playerIndex)));
    const auto pixelsSquaredTo = [&](Vec3 point) {
        return DistanceSquared(player, Vec2(camera.WorldToScreenPoint(point)));
    };

    Nearest nearest(query);
    ForEachEnemyInView(query.Inset, [&](const EntityInstanceData& enemy) {
        if (enemy._normalizedHealth <= 0 || !enemy._isVisible)
            return;
        const float height = Horde().EntityConfigurationDatas()[static_cast<size_t>(enemy._prototyp)].EntityHeight;
        nearest.Consider(pixelsSquaredTo(enemy._position + Axis::Up * (height / 2)), enemy);
    });
    ForEachBossInView([&](const AbstractPlayerController& boss) {
        const Vec3 torso = TorsoOf(PlayerIndexOf(boss.EntityIndex()));
        nearest.Consider(pixelsSquaredTo(torso), boss, Axis::Up * torso.y);
    });
    return nearest.AimPoint();
}

Vec3 GetAimPosition(int entityIndex, Vec3 position, Team ownerTeam, AimLead lead) {
    const AbstractPlayerController* robot = ownerTeam == Team::Player ? RobotOf(entityIndex) : nullptr;
    if (robot && robot->InputController()->HasAimPositionForActions())
        return robot->InputController()->AimTargetPointGroundAction();
    return ClosestEnemyPosition(ownerTeam, {.Position = position, .Lead = lead});
}

// Tries the full offset first, then shorter shares of it. If the floor ends 3.5 units along an
// offset of 5, then 5 and 4 fail and 3 is returned. Only the points are tested, not the way to
// them, and the final fallback is not tested at all.
Vec3 GetSafeGroundPosition(Vec3 position, Vec3 aimOffset) {
    for (const float share : {1.0f, 0.8f, 0.6f, 0.4f, 0.2f})
        if (const Vec3 point = position + aimOffset * share; IsFloor(point))
            return point;
    return position;
}

bool IsFloor(Vec3 position) {
    // The grid is read as one long row of buckets: a column past a side edge wraps into the neighbouring row.
    const IVec2 cell = CellOf(position);
    // With a width of 10, column 10 of row 2 gives place 30, which is column 0 of row 3. The
    // product is taken in 64 bits so that it cannot overflow an int.
    const int64_t place = cell.x + int64_t{Horde().Width()} * cell.y;
    const auto buckets = Horde().Buckets();
    return place >= 0 && place < std::ssize(buckets) && buckets[static_cast<size_t>(place)].IsWalkable();
}

} // namespace halvorn::TargetSearch
