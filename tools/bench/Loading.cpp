#include "bench/BenchGame.h"
#include "bench/Meter.h"
#include "characters/CharacterFactory.h"
#include "levels/floor/MapGenerator.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

// Frames follow each other without waiting here, so fades and fixed waits cost only the frames they take.

void ColdStart(benchmark::State& state) {
    Meter meter(state);
    for (auto _ : state) {
        std::optional<BenchGame> game;
        meter.Measure([&] { game.emplace(); });
    }
}

void LevelLoad(benchmark::State& state) {
    Meter meter(state);
    for (auto _ : state) {
        BenchGame game;
        game.SelectLargestFight();
        meter.Measure([&] { game.EnterFight(); });
        meter.Count("cells", MapGenerator::Instance()->Width() * MapGenerator::Instance()->Height());
    }
}

/// In a level, so with baking, and with the whole of the frames that it takes.
void RobotBuild(benchmark::State& state) {
    BenchGame game;
    game.SelectEliteFight();
    game.EnterFight();
    Meter meter(state);
    for (auto _ : state) {
        meter.Measure([&] {
            PlayerManager::Instance()->CreatePlayerInstance(PlayerManager::Instance()->FirstPlayer());
            while (CharacterFactory::Instance()->IsRunning())
                game.StepUndrawn();
        });
        game.StepUndrawn();
    }
}

BENCHMARK(ColdStart)->Iterations(3)->UseManualTime();
BENCHMARK(LevelLoad)->Iterations(3)->UseManualTime();
BENCHMARK(RobotBuild)->Iterations(20)->UseManualTime();

} // namespace
} // namespace halvorn
