/*
 * Sets up the data that a frame's jobs share, and stretches a small block of random numbers over
 * any number of draws.
 */
#include "horde/jobs/HordeFrame.h"

#include "engine/math/Random.h"

namespace halvorn {

void RandomBlock::Refill() {
    for (float& number : _randomFloats)
        number = Random::Value();
    _randomFloatIndex.store(0, std::memory_order_relaxed);
}

float RandomBlock::GetRandomFloat() {
    const int draw = _randomFloatIndex.fetch_add(1, std::memory_order_relaxed);
    const float number = _randomFloats[draw % Size];
    // Later draws reuse the block, scaled by their own index: draw 12 takes number 2, and 0.3
    // becomes the fraction of 3.6, which is 0.6.
    return draw < Size ? number : glm::fract(number * static_cast<float>(draw));
}

HordeFrame::HordeFrame(const HordeState& state)
    : State(state), Neighbours(state.Grid), Sight(state), GoreHits(state.Settings.MaxGoreImpacts),
      Alerts(state.Slots.MaximumEntities()) {
    Players.reserve(Constants::MaximumPlayerCount);
    Bosses.reserve(state.Slots.RobotCount());
    Summons.reserve(state.Settings.MaximumPlayerTeamEntities);
}

} // namespace halvorn
