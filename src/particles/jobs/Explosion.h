#pragma once

#include "particles/jobs/HitRecorder.h"

namespace halvorn {

/// Sets off a particle's blast: every body in range but the spared one dodges, or is damaged once and pushed away.
/// Nothing happens unless its kind explodes and it has an owner, a weapon and a range. It writes entity records, so
/// only one thread may be in it.
void CreateExplosion(const ParticleFrame& frame, HitRecorder& recorder, const ParticleData& particle, Vec3 centre,
                     int entityIdToIgnore = -1);

} // namespace halvorn
