/*
 * Keeps an overfull fight at a steady load and measures its frames. Mayhem runs a loop in which a
 * frame builds on the census of the one before: Replenish tops up enemies and props from its
 * counts, Fire aims at the targets it listed and replaces missing projectiles, the game steps, and
 * TakeCensus counts anew. The constructor runs that loop unmeasured to fill the fight, then
 * RunFrame repeats it under the meter. Of the three cases one checks allocations and memory, one
 * counts the work of drawing, and one times the wait between frames.
 */
#include "bench/BenchGame.h"
#include "bench/Meter.h"
#include "control/MovementController.h"
#include "control/WeaponController.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/graphics/Graphics.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/ChestController.h"
#include "levels/props/PropsManager.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

#include <sys/resource.h>

#include <thread>

namespace halvorn {
namespace {

constexpr int Frames = 600;
// Fifteen seconds of play, in which pools and containers can grow to what the measured frames
// need.
constexpr int WarmUpFrames = 900;
/// The last of those, in which the driver compiles what it needs.
constexpr int DrawnWarmUpFrames = 10;
constexpr int VisibleEnemies = 600;
constexpr int HiddenEnemies = 400;
constexpr int VisibleProps = 40;
/// How far from its target a shot starts.
constexpr float ShotRun = 6;
/// With it about one enemy dies in each frame.
constexpr float ExtraHealth = 2000;
/// How far beyond the visible window the hidden enemies are put, in buckets.
constexpr int HiddenDepth = 4;

/// A gun whose projectiles are brought up to a number before each frame.
struct Battery {
    const char* Module;
    const char* Counter;
    int Wanted;
    // Caps the shots of one frame, so the air fills gradually: 615 projectiles at one a shot and
    // 150 shots a frame take five frames.
    int MostShotsInAFrame;
    int Flying = 0;

    CharacterModuleConfiguration& Configuration() const { return GetAsset<CharacterModuleConfiguration>(Module); }
    const WeaponConfiguration& Weapon() const { return *Configuration().WeaponConfiguration(); }
    // TakeCensus finds the flying projectiles by this id, which is that of the last particle
    // configuration the weapon lists; the list must not be empty.
    int ProjectileId() const { return Weapon().ProjetileParticleConfigurations().back()->Id(); }
};

/// A boss fight far beyond anything that a run brings, whose enemies and shots are replaced as fast as they go.
class Mayhem {
public:
    // The order matters: the players have to join before slots 0 to 2 are given their batteries,
    // and the fight has to be loaded before its robots, bosses and chests can be reached.
    Mayhem(int workers, DisplayKind display) : _game(workers, display) {
        _game.JoinThreePlayers();
        for (int slot = 0; slot < std::ssize(_batteries); ++slot)
            Players().FindActivePlayer(slot)->Equip(CharacterModuleInstance(&_batteries[slot].Configuration()),
                                                    EquipmentType::LeftWeapon);
        _game.SelectEliteFight();
        _game.EnterFight();
        for (const PlayerData* player : Players().ActivePlayers())
            player->CurrentInstance()->MovementController()->Teleport(
                MapGenerator::Instance()->EndPosition() + Axis::Right * static_cast<float>(player->Index()));
        for (const auto& boss : Players().Bosses())
            boss->CurrentInstance()->SetActive();
        // A robot that stands by a chest opens it, and its choice is a menu over a paused fight, not a fight frame.
        for (const Handle<ChestController>& chest : PropsManager::Instance()->ChestControllers())
            if (chest)
                chest->Owner().Destroy();
        // The first round finds an empty census: it asks for the full crowd but fires nothing, as
        // no target is known yet. Rounds 0 to 889 are not drawn, the last ten are.
        for (int frame = 0; frame < WarmUpFrames; ++frame) {
            Replenish();
            Fire();
            if (frame < WarmUpFrames - DrawnWarmUpFrames)
                _game.StepUndrawn();
            else
                _game.Step();
            TakeCensus();
        }
    }

    void RunFrame(Meter& meter) {
        // Left out of the measurement, as is the census, so making up the losses adds neither time
        // nor counted allocations. Firing is part of the measured frame.
        Replenish();
        meter.Measure([this] {
            Fire();
            _game.Step();
        });
        TakeCensus();
        meter.Count("visible", _census.Visible);
        meter.Count("simulated", _census.Visible + _census.Hidden);
        meter.Count("props", _census.Props);
        meter.Count("particles", _census.Particles);
        meter.Count("hits", _census.Hits);
        for (const Battery& battery : _batteries)
            meter.Count(battery.Counter, battery.Flying);
    }

private:
    struct Census {
        int Visible = 0;
        /// Out of view, but inside the window that moves.
        int Hidden = 0;
        int Props = 0;
        int Particles = 0;
        int Hits = 0;
    };

    static PlayerManager& Players() { return *PlayerManager::Instance(); }
    static EntityManager& Horde() { return *EntityManager::Instance(); }

    static IVec2 RandomCell(int margin) {
        const EntityManager& horde = Horde();
        return {Random::Range(horde.VisibleStartTopX() - margin, horde.VisibleEndTopX() + margin),
                Random::Range(horde.VisibleStartY() - margin, horde.VisibleEndY() + margin)};
    }

    // The visible window widened by HiddenDepth, with the upper ends left out: if the window
    // starts at 20 and ends at 50, cells 16 to 53 count.
    static bool IsNearView(Vec3 position) {
        const EntityManager& horde = Horde();
        const IVec2 cell(XZ(position));
        return cell.x >= horde.VisibleStartTopX() - HiddenDepth && cell.x < horde.VisibleEndTopX() + HiddenDepth &&
               cell.y >= horde.VisibleStartY() - HiddenDepth && cell.y < horde.VisibleEndY() + HiddenDepth;
    }

    void Replenish() {
        for (const auto& boss : Players().Bosses())
            Horde().Entities()[boss->CurrentInstance()->EntityIndex()]._normalizedHealth = 1;
        // At most one prop comes in a frame, and none when the random cell is blocked. Its
        // prototype is the first number past the enemy kinds, which is how IsEnemy and the census
        // tell the two apart.
        if (const Vec3 place = FromXZ(Vec2(RandomCell(0))); _census.Props < VisibleProps && !Horde().IsBlocked(place))
            if (const int slot =
                    Horde().AddEntity(Horde().PositionToIndex(place), Horde().EntityTypeCount(), Team::NeutralFriendly);
                slot >= 0)
                Horde().Entities()[slot].SetState(EntityState::Idle);
        // With 570 in view 30 are added. A surplus gives a negative count, for which AddEnemies
        // does nothing; the loop below then takes the health of that many, from the lowest slot
        // up.
        AddEnemies(VisibleEnemies - _census.Visible, true);
        AddEnemies(HiddenEnemies - _census.Hidden, false);
        // Those that walk into view would crowd it beyond the figure.
        for (int slot = 0, excess = _census.Visible - VisibleEnemies; excess > 0 && slot < Horde().MaximumEntities();
             ++slot)
            if (EntityInstanceData& entity = Horde().Entities()[slot]; IsEnemy(entity) && entity._isVisible && excess--)
                entity._normalizedHealth = 0;
    }

    static bool IsEnemy(const EntityInstanceData& entity) {
        return entity.IsAlive() && entity._team == Team::Enemy && entity._prototyp >= 0 &&
               entity._prototyp < Horde().EntityTypeCount();
    }

    static void AddEnemies(int count, bool isInView) {
        const auto& kinds = LevelManager::CurrentMap()->Spawns().StartEntities();
        // Random places may not fit, so eight tries are allowed for each missing enemy: 30 missing
        // give 240. If they run out, the shortfall shows in the next census and is tried again.
        for (int attempts = count * 8; count > 0 && attempts > 0; --attempts) {
            const Vec3 position = FromXZ(Vec2(RandomCell(isInView ? 0 : HiddenDepth)) + 0.5f);
            // The range for hidden enemies includes the visible window, so cells in view have to
            // be turned down here.
            if (Horde().IsBlocked(position) || Horde().IsInsideVisibleWindow(position) != isInView)
                continue;
            const int slot =
                Horde().AddEntity(Horde().PositionToIndex(position), Random::Index(kinds.size()), Team::Enemy);
            if (slot < 0)
                continue;
            Horde().AddEntityValue(slot, EntityValueDataType::General_MaxHealth, ExtraHealth, 0);
            Horde().Entities()[slot].SetState(EntityState::Approaching);
            --count;
        }
    }

    /// Each shot starts a short way from an enemy in view, so that the hits are many and spread over the crowd.
    void Fire() {
        const int owner = Players().FindPlayerRobot(0)->EntityIndex();
        // Without a target there is nothing to place a shot by, and the random index below needs a
        // list that is not empty.
        if (_targets.empty())
            return;
        for (const Battery& battery : _batteries) {
            const WeaponConfiguration& weapon = battery.Weapon();
            const int index = Horde().RegisterWeaponConfiguration(weapon, 1);
            // Whole shots only: with 615 wanted, 600 flying and two projectiles a shot, 15 / 2
            // gives 7 shots and one projectile stays missing. With too many in the air the result
            // is not positive, and the loop does not run.
            const int missing = (battery.Wanted - battery.Flying) / weapon.ProjectilesPerShot();
            for (int shot = 0; shot < std::min(missing, battery.MostShotsInAFrame); ++shot) {
                // The start lies six units back along the direction, so the shot heads for its
                // target: flying along +x at an enemy at x = 30, it starts at x = 24, at a height
                // of 0.6.
                const Vec3 direction = FromXZ(Normalized(Random::InsideUnitCircle()));
                WeaponController::CreateParticleShot(
                    weapon, direction, WithY(_targets[Random::Index(_targets.size())] - direction * ShotRun, 0.6f),
                    Team::Player, owner, index, NoParentEntity);
            }
        }
    }

    // Has to run after the step, since the next Replenish and Fire work from its counts and
    // positions. The map it fills allocates, which would fail WorstFrame if it were inside the
    // measured work.
    void TakeCensus() {
        _census = {};
        _targets.clear();
        for (const EntityInstanceData& entity : Horde().Entities()) {
            if (IsEnemy(entity) && entity._isVisible)
                _targets.push_back(entity._position);
            _census.Hits += entity._getHitCountPerFrame;
            _census.Props += entity.IsFilled() && entity._isVisible && entity._prototyp >= Horde().EntityTypeCount();
            _census.Visible += IsEnemy(entity) && entity._isVisible;
            _census.Hidden += IsEnemy(entity) && !entity._isVisible && IsNearView(entity._position);
        }
        std::map<int, int> countsByKind;
        const ParticleManager& particles = *ParticleManager::Instance();
        for (int pool = 0; pool < std::ssize(particles.Settings().MaximumParticlesPerRenderType); ++pool)
            for (int slot = 0; slot < particles.Settings().MaximumParticlesPerRenderType[pool]; ++slot)
                if (const ParticleData* particle =
                        particles.FindParticle(static_cast<ParticleRenderType>(pool), slot)) {
                    ++countsByKind[particle->ConfigId];
                    ++_census.Particles;
                }
        // A kind with nothing in the air is missing from the map, and the lookup then gives zero.
        for (Battery& battery : _batteries)
            battery.Flying = countsByKind[battery.ProjectileId()];
    }

    BenchGame _game;
    std::array<Battery, 3> _batteries{{{"modules/weapons/rivet-gun", "shots", 615, 150},
                                       {"modules/weapons/beehive", "missiles", 78, 8},
                                       {"modules/weapons/prism-lance", "beams", 9, 9}}};
    Census _census;
    std::vector<Vec3> _targets;
};

void WorstFrame(benchmark::State& state) {
    Mayhem fight(static_cast<int>(state.range(0)), DisplayKind::Headless);
    // Made after the fight, so the allocations of the warm-up are not counted.
    Meter meter(state);
    meter.RequireNoAllocations();
    for (auto _ : state)
        fight.RunFrame(meter);

    // Of the whole process, so it tells of this case only when it runs alone.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak in kilobytes, so dividing by 1024 makes megabytes.
    state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Its time is that of the graphics driver; what matters are the counters.
void DrawnWorstFrame(benchmark::State& state) {
    Mayhem fight(0, DisplayKind::Offscreen);
    Meter meter(state);
    for (auto _ : state) {
        // The totals run on from frame to frame, so a frame's share is the difference; the
        // statistics are read as they stand after it.
        const DeviceTotals before = Graphics::Instance()->Totals();
        fight.RunFrame(meter);
        meter.Count("gl_objects", Graphics::Instance()->Totals().ObjectsMade - before.ObjectsMade);
        meter.Count("read_backs", Graphics::Instance()->Totals().ReadBacks - before.ReadBacks);
        meter.Count("draw_calls", Graphics::Instance()->Statistics().DrawCalls);
        meter.Count("triangles", Graphics::Instance()->Statistics().Triangles);
    }
}

/// The wait for the display after a frame. Its CPU time is that of all threads, and next to none if they sleep.
void IdleWorkers(benchmark::State& state) {
    BenchGame game(static_cast<int>(state.range(0)));
    game.SelectEliteFight();
    game.EnterFight();
    for (auto _ : state) {
        // The frame itself is kept out of the timing, so what is measured is the sleep, and CPU
        // time in it comes from threads that stay busy.
        state.PauseTiming();
        game.Step();
        state.ResumeTiming();
        std::this_thread::sleep_for(std::chrono::duration<float>(FrameSeconds));
    }
}

BENCHMARK(IdleWorkers)->Arg(7)->Iterations(30)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(WorstFrame)->Arg(0)->Arg(7)->Iterations(Frames)->UseManualTime();
BENCHMARK(DrawnWorstFrame)->Iterations(20)->UseManualTime();

} // namespace
} // namespace halvorn
