#pragma once

#include "particles/jobs/ScreenBodies.h"

namespace halvorn {

/// What a particle's step ran into.
struct ParticleContact {
    enum class Kind { None, Body, Ground, Death };

    /// The particle's slot.
    int Index = 0;
    Kind With = Kind::None;
    /// Where the step ends.
    Vec3 Target{0};
    /// The body's entity slot, and the sphere of it that was hit.
    int BodyId = -1;
    Vec3 SphereCentre{0};
    bool IsWeakpoint = false;
};

/// Looks along a particle's step for the ground and for the body nearest to where the particle started; a body wins.
/// Bodies are tested on the screen, so what looks like a hit is one. It changes nothing.
ParticleContact FindContact(const ParticleFrame& frame, const ScreenBodies& bodies, const ParticleData& particle,
                            Vec3 target);

} // namespace halvorn
