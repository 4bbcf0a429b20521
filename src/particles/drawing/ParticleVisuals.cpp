/*
 * Turns the state of simulated particles into the matrix and four-part value that are drawn for a
 * slot, and sets off the emissions, sounds and blood that go with it. UpdateParticleVisuals walks
 * the pools, takes the value from InstanceValueOf, and hands a particle that died in this frame to
 * PlayDeath. UpdateOverlayVisuals does the copying alone. Both measure life against
 * Clock::Frame(), so the particles' state for that frame has to be settled before they run.
 */
#include "particles/drawing/ParticleVisuals.h"

#include "core/audio/AudioData.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Clock.h"
#include "horde/EntityManager.h"
#include "particles/feedback/Emitter.h"

namespace halvorn {
namespace {

/// Frames are numbered row by row from the top left. In a mirrored image the columns run the other way.
Vec2 SheetOffset(const ParticleKind& kind, int frame) {
    const IVec2 tiling = kind.Configuration->TextureSheetAnimationTiling();
    const int column = frame % tiling.x;
    // The row is turned round because frames count from the top while the texture's y starts at
    // the bottom. On a sheet of 4 by 2, frame 5 is column 1 of row 1, so it lies 1 frame width
    // across and 0 up; mirrored, the column becomes 2.
    return kind.FrameSize *
           Vec2(kind.Configuration->FlipX() ? tiling.x - 1 - column : column, tiling.y - 1 - frame / tiling.x);
}

void PlayDeath(const ParticleSettings& settings, Emitter& emitter, const ParticleConfiguration& kind,
               const ParticleData& particle) {
    Spray spray = Spray::From(particle, kind);
    spray.RelativeDamage = Clamp(particle.RealtiveToMinimumDamage, settings.MinParticleKillEmissionMultiple,
                                 settings.MaxParticleKillEmissionMultiple);
    emitter.Emit(kind.KillParticleEmissionConfiguration(), spray);
    if (kind.IsCollidingWithGround() && kind.GroundBloodIncrement() != 0)
        EntityManager::Instance()->AddBlood(particle.CurrentPosition, kind.GroundBloodIncrement());
    if (kind.ImpactSound())
        kind.ImpactSound()->PlaySound3DAtVector3AndForget(particle.CurrentPosition);
}

} // namespace

Vec4 InstanceValueOf(const ParticleRegistry& registry, const ParticleKind& kind, const ParticleData& particle) {
    Vec4 value = kind.AtlasEntry;
    if (kind.Configuration->UseTextureSheetAnimation()) {
        // The index is negative for a particle whose start lies in the future.
        const Vec2 offset = SheetOffset(kind, std::max(particle.AnimationSheetIndex, 0));
        value += Vec4(0, offset, 0);
    } else if (particle.Type == ParticleType::UI_Digit) {
        const ParticleKind* shown = registry.Find(particle.OverrideConfigId());
        // A digit borrows the picture of its override kind. An atlas holds the images of one pool,
        // so an entry from a kind with another RenderType would point into the wrong texture.
        value = shown && shown->Configuration->RenderType() == particle.RenderType ? shown->AtlasEntry : Vec4(0);
    }
    // Written last, because w comes out of the atlas entry as 1 or 0 and has to give way to the
    // alpha.
    value.w = particle.CurrentAlpha;
    return value;
}

void UpdateParticleVisuals(const ParticleSettings& settings, ParticleStore& store, Emitter& emitter) {
    const int frame = Clock::Frame();
    for (ParticlePool& pool : store.Pools()) {
        for (int slot = pool.FirstUsed(); slot < pool.Size() && pool.IsActive; ++slot) {
            const ParticleData& particle = pool[slot];
            const bool isAlive = particle.IsCurrentlyActive(frame);
            // Whatever died earlier was collapsed then.
            if (!isAlive && particle.KillFrame != frame)
                continue;
            const ParticleKind& kind = *store.Registry.Find(particle.ConfigId, particle.ConfigIndex);
            const ParticleConfiguration& config = *kind.Configuration;
            // Zeros collapse a dead particle to nothing. This happens in the frame of its death
            // alone, so if that frame were skipped, its last picture would stay in the arrays.
            pool.Matrices[slot] = isAlive ? particle.Matrix4x4 : Mat4(0);
            pool.Values[slot] = isAlive ? InstanceValueOf(store.Registry, kind, particle) : Vec4(0);
            if (!isAlive)
                PlayDeath(settings, emitter, config, particle);
            else if (particle.EmitSubParticleThisFrame)
                emitter.Emit(config.SubParticleEmissionConfiguration(), Spray::From(particle, config));
        }
    }
}

void UpdateOverlayVisuals(ParticleStore& store) {
    store.ForEachLivingOverlay(Clock::Frame(), [&](ParticlePool& pool, int slot, const ParticleData& particle) {
        pool.Matrices[slot] = particle.Matrix4x4;
        pool.Values[slot] =
            InstanceValueOf(store.Registry, *store.Registry.Find(particle.ConfigId, particle.ConfigIndex), particle);
    });
}

} // namespace halvorn
