#pragma once

#include "particles/ParticleStore.h"

namespace halvorn {

class Emitter;
class FloorDecoration;

/// The passing effects on the ground: impacts, the circles that announce a blast, and cracks.
class GroundEffects {
public:
    GroundEffects(const ParticleSettings& settings, ParticleStore& store, FloorDecoration& floor, Emitter& emitter)
        : _settings(settings), _store(store), _floor(floor), _emitter(emitter) {}

    /// The scorch mark, sound and spray of one impact. One outside the grid is dropped.
    void CreateGroundImpactFeedback(const ParticleGoundImpactData& impact);
    /// A circle for `duration` seconds and, when that is long enough, a timer that ends with it.
    void ShowDamageAreaMarker(float radius, Team team, Vec3 position, float duration);
    void CreateCrackParticle(Vec3 position);

private:
    const ParticleSettings& _settings;
    ParticleStore& _store;
    FloorDecoration& _floor;
    Emitter& _emitter;
    size_t _nextCrack = 0;
};

} // namespace halvorn
