#pragma once

#include "engine/base/Singleton.h"

namespace halvorn {

struct ParticleData;

/// Whoever lays out the overlay's particles. A scene has one or none.
class OverlayPlacer : public Singleton<OverlayPlacer> {
public:
    /// Called for each living particle of a `UI` type, every frame before the jobs are scheduled.
    virtual void UpdateUIParticle(ParticleData& particle) = 0;

protected:
    ~OverlayPlacer() = default;
};

} // namespace halvorn
