/*
 * Turns what a robot can see into one frame's Intent. Think surveys the enemies on every call, but
 * chooses a goal and searches a path only once 20 frames have passed since the last time. Approach
 * gives a heading towards the goal, which Evade weighs against danger when enemies are in sight,
 * and which AvoidWalls and Unstick correct otherwise. The heading is kept in _move, so that the
 * next Evade can favour it. AimAtNearestEnemy uses the same survey without a Fighter.
 */
#include "playtest/Fighter.h"

#include "control/CombatController.h"
#include "engine/base/Clock.h"
#include "engine/navigation/PathAgent.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/ChestController.h"
#include "levels/props/GateController.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "playtest/SceneSearch.h"

namespace halvorn {
namespace {

constexpr float SightRange = 13;
/// Enemies nearer than this are backed away from.
constexpr float ComfortRange = 8;
constexpr float LongestRun = 4;
constexpr float BossDistance = 7;
constexpr float InteractionReach = 1.4f;
/// How far a partner strays from the leader, well within the camera's view.
constexpr float PartnerReach = 3;
/// A path that ends further than this from its goal has been cut off.
constexpr float NookDistance = 4;
constexpr float PickupRange = 7;
/// Seconds by which a shot is led, for each unit of distance.
constexpr float LeadPerUnit = 0.035f;
constexpr int ReplanFrames = 20;
constexpr int StuckFrames = 90;
constexpr int ChestPatienceFrames = 90 * 60;
constexpr int ModuleIntervalFrames = 20;
constexpr size_t PathLookAhead = 8;

constexpr std::array ModuleButtons{EquipmentType::Head,     EquipmentType::Torso, EquipmentType::LeftArm,
                                   EquipmentType::RightArm, EquipmentType::Legs,  EquipmentType::Backpack};

} // namespace

/// What the enemies around a robot amount to.
struct Threat {
    std::optional<Vec3> Target;
    float TargetDistance = SightRange;
    /// Where those in sight stand.
    std::vector<Vec2> Enemies;

    /// How bad a place is; 0 when nobody is near it.
    float Danger(Vec2 place) const {
        // An enemy adds 3 on the spot, 0.75 at 4 units and nothing from 8 units on; the square
        // lets the nearest ones dominate.
        float danger = 0;
        for (const Vec2 enemy : Enemies)
            danger += 3 * Square(std::max(1 - Distance(place, enemy) / ComfortRange, 0.f));
        return danger;
    }

    // Records an enemy that is in range with a clear shot, and makes it the target if it is the
    // nearest so far. `preference` scales the distance in both checks: with 0.5, a boss 20 units
    // away counts as 10, inside the range of 13.
    void Consider(const EntityInstanceData& enemy, Vec3 from, float preference) {
        const float distance = Distance(XZ(from), XZ(enemy._position));
        if (distance * preference >= SightRange || !HasClearShot(from, enemy._position))
            return;
        Enemies.push_back(XZ(enemy._position));
        if (distance * preference >= TargetDistance)
            return;
        TargetDistance = distance * preference;
        const Vec3 velocity = (enemy._position - enemy._previousPosition) / Clock::Delta();
        // The speed is capped at 6, so a sudden jump in position does not throw the aim far off.
        // An enemy 10 units away moving at 4 is led by 4 * 10 * 0.035 = 1.4 units.
        Target = enemy._position + ClampLength(WithY(velocity, 0), 6) * distance * LeadPerUnit;
    }

    static bool HasClearShot(Vec3 from, Vec3 to) {
        // Samples the line at most one unit apart and leaves out both ends, so a blocked spot
        // under either does not count. A distance of 3.2 gives 4 steps, with samples at a quarter,
        // half and three quarters.
        for (int step = 1, steps = CeilToInt(Distance(from, to)); step < steps; ++step)
            if (EntityManager::Instance()->IsBlocked(
                    Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps))))
                return false;
        return true;
    }
};

namespace {

/// How far a robot could run that way, up to LongestRun.
float FreeRun(Vec3 position, Vec2 way) {
    constexpr float Stride = 0.5f;
    float run = 0;
    while (run < LongestRun && !EntityManager::Instance()->IsBlocked(position + FromXZ(way * (run + Stride))))
        run += Stride;
    return run;
}

const BossController* LivingBoss() {
    for (const auto& boss : PlayerManager::Instance()->Bosses())
        if (boss->CurrentInstance() && !boss->CurrentInstance()->IsDead())
            return boss->CurrentInstance();
    return nullptr;
}

Threat Survey(Vec3 position) {
    constexpr float BossPreference = 0.5f;
    const EntityManager& horde = *EntityManager::Instance();
    Threat threat;
    for (int kind = 0; kind < horde.EntityTypeCount(); ++kind) {
        if (horde.IsGore(kind) || horde.IsLitter(kind))
            continue;
        for (const int slot : horde.VisibleEntitiesOf(kind))
            if (slot >= 0 && horde.Entities()[slot].IsAlive() && horde.Entities()[slot]._team == Team::Enemy)
                threat.Consider(horde.Entities()[slot], position, 1);
    }
    if (const BossController* boss = LivingBoss(); boss && boss->IsVisible())
        threat.Consider(boss->EntityInstanceData(), position, BossPreference);
    return threat;
}

const PlayerController* FirstRobot(bool isDead) {
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
        if (player->CurrentInstance() && player->CurrentInstance()->IsDead() == isDead)
            return player->CurrentInstance();
    return nullptr;
}

bool IsGateOpen() {
    return std::ranges::any_of(AllComponents<GateController>(),
                               [](auto* wing) { return wing->IsMain() && wing->WasOpen(); });
}

Vec2 Turned(Vec2 direction, float degrees) {
    return XZ(Euler(0, degrees, 0) * FromXZ(direction));
}

} // namespace

std::optional<Vec3> AimAtNearestEnemy(Vec3 position) {
    return Survey(position).Target;
}

Intent Fighter::Think(const PlayerController& robot) {
    const Vec3 position = robot.Position();
    if (Clock::Frame() - _plannedFrame >= ReplanFrames) {
        _plannedFrame = Clock::Frame();
        _goal = ChooseGoal(robot);
        Plan(position);
    }

    const Threat threat = Survey(position);
    const Vec2 approach = Approach(position, _goal);
    // Evade divides by the number of enemies, so it may run only when there is at least one.
    const bool isHarried = !threat.Enemies.empty() && (threat.Target || threat.Danger(XZ(position)) > 0);
    _move = isHarried ? Evade(position, approach, threat) : Unstick(position, AvoidWalls(position, approach));

    Intent intent{.Move = _move, .From = position, .Target = threat.Target, .Fires = threat.Target.has_value()};
    // One module is tried every 20 frames, in the array's order: frame 120 gives 120 / 20 % 6 = 0,
    // the head, and frame 140 the torso.
    if (intent.Fires && Clock::Frame() % ModuleIntervalFrames == 0)
        intent.Module = ModuleButtons[Clock::Frame() / ModuleIntervalFrames % ModuleButtons.size()];
    // What legs can do is mostly a dash, which is for getting out of trouble.
    if (intent.Module == EquipmentType::Legs && threat.Danger(XZ(position)) < 1)
        intent.Module.reset();
    return intent;
}

namespace {

/// The open cells whose four sides are open too: a robot's body fits through them, where a one-cell staircase
/// between two walls lets only its centre pass.
NavigationGrid Roomy(const NavigationGrid& grid) {
    constexpr std::array Sides{IVec2(1, 0), IVec2(-1, 0), IVec2(0, 1), IVec2(0, -1)};
    // The copy is changed while the sides are read from `grid`, so closing one cell does not close
    // its neighbours in turn.
    NavigationGrid roomy = grid;
    for (int index = 0; index < grid.CellCount(); ++index) {
        const IVec2 cell = grid.CellOf(index);
        roomy.SetOpen(cell, grid.IsOpen(cell) &&
                                std::ranges::all_of(Sides, [&](IVec2 side) { return grid.IsOpen(cell + side); }));
    }
    return roomy;
}

} // namespace

void Fighter::Plan(Vec3 position) {
    const NavigationGrid& grid = NavigationSurface::Instance()->Grid;
    const auto reaches = [&] {
        return !_finder.Path().empty() && Distance(grid.CenterOf(_finder.Path().back()), _goal.Position) < NookDistance;
    };
    // Its own cell may be too tight to count, but the roomy way must start beside it, not behind a wall.
    constexpr float RoomyStartDistance = 2;
    // The searches go from strict to lenient, and a later one runs only if the path before it was
    // not good enough. The last one's result is kept whatever it is.
    _finder.FindBetween(Roomy(grid), position, _goal.Position);
    if (reaches() && Distance(grid.CenterOf(_finder.Path().front()), position) < RoomyStartDistance)
        return;
    _finder.FindBetween(grid, position, _goal.Position);
    if (reaches())
        return;
    // It stands in a nook between a prop and a wall, which only a player can squeeze out of.
    NavigationGrid squeezing = grid;
    for (const EntityBucket& bucket : EntityManager::Instance()->Buckets())
        squeezing.SetOpen(bucket.Cell(), !bucket.IsBlocked());
    _finder.FindBetween(squeezing, position, _goal.Position);
}

Fighter::Goal Fighter::ChooseGoal(const PlayerController& robot) {
    const EntityManager& horde = *EntityManager::Instance();
    // The order of these checks is the order of priority: a fallen partner, a nearby pickup, an
    // alarmed boss, staying by the leader, chests, the gate, and last the boss's place.
    if (const PlayerController* fallen = FirstRobot(true))
        return {fallen->Position(), InteractionReach};
    for (const PickupData& pickup : horde.Pickups())
        if (pickup._killTime > 0 && Distance(pickup._position, robot.Position()) < PickupRange &&
            NavigationSurface::Instance()->Grid.HasLineOfSight(robot.Position(), pickup._position))
            return {pickup._position, 0};
    // Circles at 0.8 of the robot's optimal range, held between 3 and 7: a range of 5 gives 4, and
    // one of 10 gives 7.
    if (const BossController* boss = LivingBoss(); boss && horde.IsBossAlarmed())
        return {boss->Position(), Clamp(robot.CombatController()->OptimalCombatRange() * 0.8f, 3, BossDistance), true};
    // The leader is the first living robot in the list. Another robot stops here and follows it,
    // so only the leader goes on to chests and the gate.
    if (const PlayerController* leader = FirstRobot(false); leader != &robot)
        return {leader->Position(), PartnerReach};
    if (const auto chest = ChooseChest(robot.Position()))
        return *chest;
    if (!IsGateOpen())
        return {GateController::Position(), InteractionReach};
    return {MapGenerator::Instance()->GetBossPosition(0), 0};
}

std::optional<Fighter::Goal> Fighter::ChooseChest(Vec3 position) {
    // A chest is given up after 5400 frames. Being on the list makes isWanted refuse it, so the
    // block below picks another at once, or none, which sends ChooseGoal on to the gate.
    if (_chest && Clock::Frame() - _chestFrame > ChestPatienceFrames)
        _abandonedChests.push_back(_chest);
    const auto isWanted = [this](const ChestController* chest) {
        return !chest->WasOpen() && std::ranges::count(_abandonedChests, chest) == 0;
    };
    if (!_chest || !isWanted(_chest)) {
        auto chests = AllComponents<ChestController>();
        std::erase_if(chests, std::not_fn(isWanted));
        const auto nearest = std::ranges::min_element(
            chests, {}, [&](const ChestController* chest) { return Distance(chest->Owner().Position(), position); });
        _chest = nearest == chests.end() ? nullptr : *nearest;
        _chestFrame = Clock::Frame();
    }
    return _chest ? std::optional(Goal{_chest->Owner().Position(), InteractionReach}) : std::nullopt;
}

Vec2 Fighter::Approach(Vec3 position, const Goal& goal) const {
    const Vec2 straight = XZ(goal.Position - position);
    if (Length(straight) > goal.Reach || (goal.Circles && !Threat::HasClearShot(position, goal.Position)))
        return FollowPath(position, goal.Position);
    // Turning by 100 degrees rather than 90 leads slightly outwards, so the robot does not spiral
    // into the boss; once it is past Reach, the path brings it back.
    return goal.Circles ? Turned(Normalized(straight), 100 * _turn) : Vec2(0);
}

Vec2 Fighter::FollowPath(Vec3 position, Vec3 goal) const {
    const NavigationGrid& grid = NavigationSurface::Instance()->Grid;
    const auto path = _finder.Path();
    const auto nearest = std::ranges::min_element(
        path, {}, [&](IVec2 cell) { return DistanceSquared(XZ(grid.CenterOf(cell)), XZ(position)); });
    // Aims for the cell after the nearest one, so that it does not turn back. An empty path gives
    // 1 against a size of 0 and, like standing at the last cell, leads straight to the goal.
    size_t next = nearest - path.begin() + 1;
    if (next >= path.size())
        return Normalized(XZ(goal - position));
    for (const size_t end = std::min(next + PathLookAhead, path.size()); next + 1 < end; ++next)
        if (!grid.HasLineOfSight(position, grid.CenterOf(path[next + 1])))
            break;
    return Normalized(XZ(grid.CenterOf(path[next]) - position));
}

Vec2 Fighter::Evade(Vec3 position, Vec2 approach, const Threat& threat) const {
    constexpr int Headings = 16;
    // A few enemies do not keep it from its goal; a crowd does.
    const float resolve = _goal.Circles ? 0.6f : 1.5f / static_cast<float>(threat.Enemies.size());
    const Vec2 toTarget = threat.Target ? Normalized(XZ(*threat.Target - position)) : Vec2(0);
    Vec2 best{};
    float bestScore = -FloatMax;
    for (int heading = 0; heading < Headings; ++heading) {
        const Vec2 way = Turned({0, 1}, 360.f * static_cast<float>(heading) / Headings);
        const float room = FreeRun(position, way);
        const float sideways = 1 - std::abs(Dot(way, toTarget));
        // Adds the pull of the goal, a liking for the last heading that keeps it from flickering,
        // and movement across the line to the target, then takes off the danger up to 2 units
        // ahead and the lack of room. Unless it is circling, the goal weighs 1.5 with one enemy
        // and 0.15 with ten. A free run of 2 out of 4 costs 3 * 0.25 = 0.75, and no room costs 3.
        const float score = resolve * Dot(way, approach) + 0.25f * Dot(way, _move) + 0.3f * sideways -
                            threat.Danger(XZ(position) + way * std::min(room, 2.f)) - 3 * Square(1 - room / LongestRun);
        if (score > bestScore) {
            bestScore = score;
            best = way;
        }
    }
    return best;
}

Vec2 Fighter::AvoidWalls(Vec3 position, Vec2 wanted) {
    constexpr float Probe = 0.7f;
    // Tries ever wider turns, with `_turn` deciding which side comes first, and takes the first
    // whose point 0.7 ahead is not blocked. If none is, it keeps to `wanted`.
    for (const float degrees : {0.f, 40.f, -40.f, 80.f, -80.f, 120.f, -120.f}) {
        const Vec2 way = Turned(wanted, degrees * _turn);
        if (!EntityManager::Instance()->IsBlocked(position + FromXZ(way * Probe)))
            return way;
    }
    return wanted;
}

Vec2 Fighter::Unstick(Vec3 position, Vec2 wanted) {
    // Standing still on purpose counts as progress, so waiting at a goal does not build up idle
    // frames.
    if (wanted == Vec2(0) || Distance(position, _lastProgressPosition) > 1.5f) {
        _lastProgressPosition = position;
        _lastProgressFrame = Clock::Frame();
    }
    const int idleFrames = Clock::Frame() - _lastProgressFrame;
    if (idleFrames < StuckFrames)
        return wanted;
    // The flip is tied to one exact frame, so the side then stays the same while the angle grows:
    // 70 degrees from idle frame 90, 140 from 180.
    if (idleFrames == StuckFrames)
        _turn = -_turn;
    return Turned(wanted, _turn * 70 * static_cast<float>(idleFrames / StuckFrames));
}

} // namespace halvorn
