/*
 * Measures the horde simulation by itself, without the rest of a game frame. A Field builds its
 * own grid, state and jobs from the game's assets, fills a square with enemies and puts one player
 * in the middle. Step schedules one frame and waits for it; Report then counts what happened, sets
 * the enemies approaching again and resets the per-frame values, so it has to follow each measured
 * step.
 */
#include "bench/BenchGame.h"
#include "bench/Meter.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/graphics/Image.h"
#include "horde/jobs/HordeSimulation.h"

#include <glm/gtc/matrix_transform.hpp>

namespace halvorn {
namespace {

constexpr int Frames = 300;
constexpr float Spacing = 0.8f;
/// Buckets between the crowd and the edge of the grid, of which the outer two are wall.
constexpr int Margin = 8;
/// Half of what a screen shows of the floor.
constexpr Vec2 HalfView{16, 9};

/// A square of alerted enemies on an open floor, with a player in its middle. All of it is simulated.
class Field {
public:
    // For 1024 enemies a row holds 32, which take 25.6 and so 26 buckets, and with both margins
    // the side is 42. The state is built from the side and the weapons, so those members have to
    // be declared before it.
    explicit Field(int enemies)
        : _row(CeilToInt(std::sqrt(static_cast<float>(enemies)))),
          _side(CeilToInt(static_cast<float>(_row) * Spacing) + 2 * Margin),
          _state(WideSettings(), _weapons, EntityCatalog({.Spawns = &Spawns()}), BucketGrid(Layout(), 1), 1),
          _jobs(_state), _player{FromXZ(Vec2(static_cast<float>(_side) / 2 + 0.3f)), Vec3(0), -1} {
        // The remainder gives the column and the quotient the row: with 32 in a row, enemy 33 is
        // in column 1 of row 1 and stands at 8.8 on both axes. The kinds take turns.
        for (int i = 0; i < enemies; ++i)
            Add(i % static_cast<int>(Spawns().StartEntities().size()),
                FromXZ(Vec2(i % _row, i / _row) * Spacing + static_cast<float>(Margin)));
    }

    void Step() {
        const Vec2 low = XZ(_player.Position) - HalfView;
        const Vec2 high = XZ(_player.Position) + HalfView;
        _jobs.Schedule({.Time = _time += FrameSeconds,
                        .DeltaTime = FrameSeconds,
                        .FrameCount = ++_frame,
                        .View = {low.x, high.x, low.x, high.x, high.y, low.y},
                        .ToViewpointMatrix = glm::scale(Mat4(1), Vec3(0.05f)) * glm::mat4_cast(Euler(-90, 0, 0)),
                        .Players = {&_player, 1}});
        // Without this wait the meter would stop while jobs still run, and Report would read
        // records that they write.
        _jobs.LastJob().Complete();
    }

    /// Reports the frame, and readies the records for the next.
    void Report(Meter& meter) {
        int simulated = 0, moving = 0, visible = 0;
        for (int slot = 0; slot < _state.Slots.Count(); ++slot) {
            EntityInstanceData& entity = _state.Slots[slot];
            simulated += entity.IsFilled() && entity._previousState == EntityState::Approaching;
            moving += entity.IsFilled() && entity._position != entity._previousPosition;
            visible += entity._isVisible;
            // Left alone, those who are hemmed in would wait, which costs far less than looking for a way.
            if (entity.IsFilled())
                entity.SetState(EntityState::Approaching);
        }
        meter.Count("simulated", simulated);
        meter.Count("moving", moving);
        meter.Count("visible", visible);
        _jobs.ResetPerFrameValues();
    }

private:
    static const SpawnData& Spawns() { return GetAsset<MapConfiguration>("maps/normal/rubbish").Spawns(); }

    // Margins as wide as the field keep enemies outside the view simulated. They are written into
    // the loaded asset itself, not into a copy.
    const HordeSettings& WideSettings() const {
        auto& settings = GetAsset<HordeSettings>("scenes/horde");
        settings.MovementMargins.Top = settings.MovementMargins.Bottom = settings.MovementMargins.Sides = _side;
        return settings;
    }

    Image Layout() const {
        Image layout({_side, _side}, {0, 255, 128, 255});
        layout.Paste(Image({_side - 4, _side - 4}, {255, 255, 128, 255}), {2, 2});
        return layout;
    }

    void Add(int kind, Vec3 position) {
        const int slot = _state.Slots.TakeSlot().value();
        EntityInstanceData record(slot, -1, Team::Enemy, position, NoRotation, Vec3(1), kind, 0, 1, 0, _time, -1, -1);
        record.SetState(EntityState::Approaching);
        // Earlier than the clock's start at 10, so the alert already lies in the past.
        record._alertedTime = 1;
        _state.Place(record, _state.Grid.PositionToIndex(position), false);
        _state.Slots.StatsOf(slot) = EntityValueData::CreateEntityValueData(_state.Kinds[kind]);
    }

    int _row;
    int _side;
    WeaponRegistry _weapons;
    HordeState _state;
    HordeSimulation _jobs;
    TargetCandidate _player;
    float _time = 10;
    int _frame = 0;
};

void HordeJobs(benchmark::State& state) {
    const BenchGame game(static_cast<int>(state.range(1)));
    Field field(static_cast<int>(state.range(0)));
    // Runs before the meter exists, so whatever only the first frame costs is not measured.
    field.Step();
    Meter meter(state);
    for (auto _ : state) {
        meter.Measure([&] { field.Step(); });
        field.Report(meter);
    }
}

BENCHMARK(HordeJobs)->ArgsProduct({{256, 1024, 4000}, {0, 7}})->Iterations(Frames)->UseManualTime();

} // namespace
} // namespace halvorn
