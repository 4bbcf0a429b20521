/*
 * Applies the rules for poison ticks and for rewards after a kill, working directly on entity
 * records and their stats. A poison tick lowers health, leaves the traces of a hit that the health
 * bars and shield regeneration read, shows a number, and then weakens the poison and sets the time
 * of the next tick. GiveExperience gathers its bonus from victim, killer and difficulty before it
 * pays out to the player manager.
 */
#include "horde/combat/CombatRules.h"

#include "actions/ActionManager.h"
#include "control/CameraController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "particles/ParticleManager.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// A poison that has fallen below this many points is over.
constexpr float WeakestPoison = 1;

void ShowPoisonTick(const EntityInstanceData& victim, float damage) {
    const Vec3 position = ActionManager::Instance()->GetPosition(
        victim, ActionLocalOriginType::CenterHitsphere, victim._id, /*actionId=*/-1, 0, AutoAimMode::AbsoluteTime);
    const Vec3 towardsCamera = -CameraController::Instance()->MainCamera().Owner().Forward();
    ParticleManager::Instance()->AddDamageNumber(damage, position, towardsCamera, DamageNumberType::Poison);
    ParticleManager::Instance()->CreatePoisonParticle(position);
}

} // namespace

// The values are assigned by position, so they must keep the order of the struct's fields: the
// delay first, then the duration.
LooseHealthFeedback CurrentLooseHealthFeedback() {
    const ParticleSettings& settings = ParticleManager::Instance()->Settings();
    return {settings.MaxLooseHealthFeedbackDelay, settings.MaxLooseHealthFeedbackLerpDuration};
}

void UpdatePoison(HordeState& state, int entityIndex, bool isPlayer) {
    EntityInstanceData& victim = state.Slots[entityIndex];
    const float time = UpdateManager::Time();
    // A health of zero ends the ticks, so the dead take no more poison damage.
    if (victim._poisoned <= 0 || victim._normalizedHealth <= 0 || victim._nextPoisonTime > time)
        return;

    // Poison is counted in points but health is stored as a share. With 200 maximum health, a
    // share of 0.1 and 50 poison, 20 minus 50 is clamped to a share of 0.
    const EntityValueData& stats = state.Slots.StatsOf(entityIndex);
    const float maxHealth = stats.MaxHealth.Value();
    const float health = victim._normalizedHealth * maxHealth;
    const float poison = victim._poisoned;
    victim._normalizedHealth = Clamp01((health - poison) / maxHealth);
    victim._lastHealthDamageTaken = poison;
    // The tick counts as a hit, so it restarts the delay before the lost part of the bar shrinks
    // and the delay before the shield regenerates.
    victim._lastHitTime = time;
    ++victim._getHitCountPerFrame;
    victim._maximumNormalizedHealthDamageTakenThisFrame =
        std::max(victim._maximumNormalizedHealthDamageTakenThisFrame, poison / maxHealth);
    // The number shown is limited to the health that was left: 20 in the case above, not 50.
    ShowPoisonTick(victim, std::min(poison, health));

    const HordeSettings& settings = state.Settings;
    // With 40 poison, a length stat of 0.2 and a reduction rate of 0.5, 40 * 1.2 * 0.5 leaves 24
    // for the next tick.
    const float remaining = poison * (stats.PoisonLength.Value() + 1) * settings.DefaultPoisonReductionRate;
    const bool isOver = remaining < WeakestPoison;
    victim._poisoned = isOver ? -1 : remaining;
    // The interval counts from now, so a long frame deals one tick and does not make up for missed
    // ones.
    victim._nextPoisonTime =
        isOver ? FloatMax : time + (isPlayer ? settings.PoisonIntervalPlayer : settings.PoisonInterval);
}

void GiveExperience(const EntityStore& slots, const EntityInstanceData& victim, int experience) {
    PlayerManager& players = *PlayerManager::Instance();
    // A copy, so that the additions below leave the victim's own stats unchanged.
    ModBaseValue bonus = slots.StatsOf(victim._id).ExperienceGiven;
    if (const EntityValueData* killer = slots.StatsOfKiller(victim))
        bonus += killer->ExperienceGain;
    if (SettingsManager::Difficulty().Value() == DifficultyType::Hard)
        bonus += players.HardcoreExperience();

    // The score gets the plain experience, without the bonus. Subtracting the first player's slot
    // turns the killer's slot into a player number.
    if (slots.IsPlayerSlot(victim._killerId))
        players.AddKillPoints(experience, victim._killerId - slots.PlayerSlot(0));
    players.AddExperience(ToInt(static_cast<float>(experience) * bonus));
}

} // namespace halvorn
