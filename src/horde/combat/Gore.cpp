/*
 * Throws chunks from a victim's hit spheres and later turns their bounces into blood, particles
 * and sound. CreateGoreDeathFeedback mixes random scatter with the push of the killing weapon and
 * calls AddGore for each chosen sphere, which builds an ordinary entity record with a flight arc
 * and places it in the grid as litter. The hits given to CreateImpactFeedback are handled one by
 * one, and AddBlood raises the blood amount of the bucket below each.
 */
#include "horde/combat/Gore.h"

#include "actions/ActionManager.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "horde/jobs/GoreFlight.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"

namespace halvorn::Gore {
namespace {

/// A bounce sounds louder with its power, up to this one.
constexpr float LoudestPower = 25;
constexpr FloatRange BounceVolume{0.8f, 1.4f};

// The registry's two lists grow together, so an index that finds a snapshot also fits the entries.
// A base of 8 on an upgraded weapon gives 8 * 1.25 = 10, and an index that names no weapon gives
// no knockback.
float KnockbackOf(const WeaponRegistry& weapons, int weaponIndex) {
    if (!weapons.Find(weaponIndex))
        return 0;
    const RegisteredWeapon& entry = weapons.Entries()[weaponIndex];
    return entry.Weapon->KnockbackBase() * entry.UpgradeMultiplier;
}

/// The clip picks the chunk's look, and with it its size and health.
EntityInstanceData BuildChunk(const HordeState& state, int slot, Vec3 position, float size) {
    const EntityConfiguration& kind = state.Kinds[state.Kinds.Gore()];
    const MapConfiguration& map = *LevelManager::CurrentMap();
    const Quat rotation = Euler(Vec3{Random::Range(0.f, 360.f), Random::Range(0.f, 360.f), Random::Range(0.f, 360.f)});
    // The same clip number indexes the map's sizes and start health values, so both lists need an
    // entry for each dead clip of the gore kind.
    const int clip = Random::Index(kind.ClipsOf(EntityState::Dead).size());
    const Vec3 scale(map.GoreSizes()[clip] * size * kind.ScaleRange().GetRandomValueInRange());
    // The neutral friendly team is what lets a chunk stay on the grid when it comes into view
    // already dead. An expiration time of -1 means that its health is not drained over time.
    return EntityInstanceData(slot, /*groupId=*/-1, Team::NeutralFriendly, position, rotation, scale,
                              state.Kinds.Gore(), clip, map.GoreRelativeStartHealths()[clip],
                              kind.RelativeStartShield(), UpdateManager::Time(), /*expirationTime=*/-1,
                              kind.RuntimeWeaponIndex());
}

} // namespace

void CreateGoreDeathFeedback(HordeState& state, const EntityInstanceData& victim, Vec3 hitNormal, int weaponIndex) {
    const HordeSettings& settings = state.Settings;
    const ModBaseValue knockback =
        ModBaseValue(KnockbackOf(state.Weapons, weaponIndex)) + state.Slots.StatsOf(victim._id).Knockback;
    // The normal points back along the shot, so its negative drives the chunks onwards in the
    // direction of fire.
    const Vec3 push = -hitNormal * (knockback.Value() * settings.GoreKnockbackInfluence);

    for (const HitSphereData& sphere : state.Kinds.SpheresOf(victim._prototyp)) {
        // Each active sphere rolls for itself, so a victim may throw several chunks or none.
        if (!sphere.IsActive || Random::Value() >= settings.GoreSpawnChance)
            continue;
        const Vec3 scatter = Random::InsideUnitSphere();
        // Scatter and push are added as velocities and then split into direction and length, the
        // form that AddGore takes. A strong push therefore both turns and speeds up the chunk.
        const Vec3 velocity = scatter * settings.GoreSpawnStartSpeed.GetRandomValueInRange() + push;
        AddGore(state, victim._position + victim._scale * (victim._rotation * sphere.Position), Normalized(velocity),
                Length(velocity), victim._scale.x * sphere.Radius);
    }
}

void AddGore(HordeState& state, Vec3 spawnPosition, Vec3 direction, float speed, float size) {
    if (!SettingsManager::UseGore().Value() || state.Kinds.Gore() == EntityCatalog::NoKind)
        return;
    const std::optional<int> slot = state.Slots.TakeSlot();
    if (!slot) {
        Log::Error("To many entities to spawn gore!");
        return;
    }
    const int bucketIndex = state.Grid.PositionToIndex(spawnPosition);
    const EntityBucket* bucket = state.Grid.Find(bucketIndex);
    if (!bucket || bucket->_fillAmountDead == EntityBucket::MaxNumberOfDeadEntitiesPerBucket)
        return;

    // State and arc are set on the local record first, so that Place receives a chunk that is
    // already dead and in flight.
    EntityInstanceData chunk = BuildChunk(state, *slot, spawnPosition, size);
    chunk.SetState(EntityState::Dead);
    chunk.SetArc(GoreFlight::Launch(spawnPosition, direction, speed, UpdateManager::Time()));
    state.Place(chunk, bucketIndex, /*isLitter=*/true);
    // Slots are reused, so stats and actions are reset here to keep those of an earlier occupant
    // from acting on the chunk.
    state.Slots.StatsOf(*slot) = {};
    ActionManager::Instance()->ClearEntityActions(*slot);
}

void AddBlood(BucketGrid& grid, Vec3 worldPos, float bloodAmount) {
    // Clamped to 1, so 0.9 and another 0.3 make 1. Positions outside the grid and blocked buckets
    // take no blood.
    if (EntityBucket* bucket = grid.FindAt(worldPos); bucket && !bucket->IsBlocked())
        bucket->_bloodAmount = Clamp01(bucket->_bloodAmount + bloodAmount);
}

void CreateImpactFeedback(HordeState& state, std::span<const GoreHitData> hits) {
    for (const GoreHitData& hit : hits) {
        AddBlood(state.Grid, hit._hitPoint, state.Settings.GoreGroundBloodIncrement);
        ParticleManager::Instance()->CreateGoreImpactFeedback(hit._hitPoint, hit._hitNormal, hit._hitPower);
        const AudioManager& audio = *AudioManager::Instance();
        // A fatal bounce changes only the sound. Half the loudest power, 12.5, lands midway in the
        // volume range, at 1.1.
        if (AudioData* sound = hit._isFatal ? audio.GoreDissolveSound() : audio.GoreHitSound())
            sound->PlaySoundAndForget(BounceVolume.GetLerpedValueInRange(hit._hitPower / LoudestPower));
    }
}

} // namespace halvorn::Gore
