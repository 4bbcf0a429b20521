#pragma once

#include "engine/base/Event.h"
#include "particles/ParticleStore.h"

namespace halvorn {

class AudioData;
class DamageNumbers;
class Emitter;

/// Turns the hits that the jobs recorded into what the player sees and hears, and hands them on to the statistics and
/// to the weapons' impact actions.
class HitFeedback {
public:
    using PlayerHitEvent = Event<int, float, Vec3, Vec3>;

    HitFeedback(const ParticleSettings& settings, ParticleStore& store, DamageNumbers& numbers, Emitter& emitter,
                const PlayerHitEvent& onPlayerHit)
        : _settings(settings), _store(store), _numbers(numbers), _emitter(emitter), _onPlayerHit(onPlayerHit) {}

    void CreateImpactFeedback(const ParticleHitData& hit);

    /// A lone player hears what happens to their own robot without a direction. Null is ignored.
    static void PlaySoundForTargetAtPosition(AudioData* sound, int targetId, Vec3 position);
    static void PlaySoundAtTarget(AudioData* sound, int targetId, Vec3 offset);

private:
    void ShowNumber(const ParticleHitData& hit);
    void ShowDamage(const ParticleHitData& hit);
    void ShowWound(const ParticleHitData& hit);
    void ShowShield(int target);
    /// Null, with an error in the log, for an entity whose kind has none.
    const ParticleConfiguration* ShieldKindOf(int target) const;
    ParticleData* CreateShimmer(int target, const ParticleConfiguration& kind);
    void PlayMaterialSound(const ParticleHitData& hit);
    void ShowProjectileImpact(const ParticleHitData& hit);

    const ParticleSettings& _settings;
    ParticleStore& _store;
    DamageNumbers& _numbers;
    Emitter& _emitter;
    const PlayerHitEvent& _onPlayerHit;
};

} // namespace halvorn
