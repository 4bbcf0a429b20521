#pragma once

#include "data/stats/EntityValueData.h"
#include "horde/EntityInstanceData.h"

#include <algorithm>

namespace halvorn {

/// How long a bar shows what was recently lost, and how long that part then takes to shrink, in seconds.
struct LooseHealthFeedback {
    float Delay = 0.5f;
    float LerpDuration = 0.5f;

    /// Brings the recently lost parts of a fighter's bars up to date.
    void Apply(EntityInstanceData& entity, float time) const {
        const float fading = time - entity._lastHitTime - Delay;
        const float share = fading < 0 ? 1 : fading < LerpDuration ? 1 - fading / LerpDuration : 0;
        entity._lastHealthDamageFeedback = std::max(0.f, entity._lastHealthDamageTaken * share);
        entity._lastShieldDamageFeedback = std::max(0.f, entity._lastShieldDamageTaken * share);
    }
};

/// Regenerates a fighter's health and shield, and drains the health of one whose time is running out. Health that has
/// run out stays so, or the least regeneration would undo a lethal poison tick.
inline void UpdateHealth(EntityInstanceData& entity, const EntityValueData& stats, float time, float deltaTime) {
    constexpr float DrainDuration = 5;
    // The regeneration that fills a whole bar in one second.
    constexpr float FullHealing = 500;
    constexpr float FullShield = 100;

    const float cap = entity._expirationTime > 0 ? Clamp01((entity._expirationTime - time) / DrainDuration) : 1;
    const float healing =
        entity._normalizedHealth > 0 ? stats.HealingRegeneration.Value() * deltaTime / FullHealing : 0;
    entity._normalizedHealth = Clamp(entity._normalizedHealth + healing, 0, cap);

    if (stats.MaxShield.Value() > 0 && stats.ShieldRegenerationDelay.Value() <= time - entity._lastHitTime)
        entity._normalizedShield =
            Clamp01(entity._normalizedShield + stats.ShieldRegeneration.Value() * deltaTime / FullShield);
}

/// 0 for a fighter that is not frozen, 1 while more than a second of its freeze is left.
inline float FreezeOf(const EntityInstanceData& entity, float time) {
    return Clamp01(entity._freezeEndTime - time);
}

/// The share of a push that is left after a frame.
inline float PushDecay(float deltaTime) {
    constexpr float LeftAfterASecond = 0.05f;
    return std::pow(LeftAfterASecond, deltaTime);
}

} // namespace halvorn
