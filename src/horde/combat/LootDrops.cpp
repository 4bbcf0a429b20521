/*
 * Turns a death into loot and loot into rewards. When an enemy dies, its kind and its killer's
 * stats decide whether scrap is added to its grid bucket and whether a pickup is written into the
 * ring. Later a collector's position and range are tested against both, and whatever is near
 * enough is paid out, shown and cleared. A pickup's amount is settled in two stages: the killer's
 * bonus when it drops, the saved perk level when it is taken. A kill time of 0 marks a ring entry
 * as gone.
 */
#include "horde/combat/LootDrops.h"

#include "actions/ActionManager.h"
#include "control/CombatController.h"
#include "control/WeaponController.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/math/Random.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// While any player has less than this share of health, every pickup heals.
constexpr float LowHealth = 0.5f;
/// Otherwise a roll below the first gives health, one below the second a cooldown, and the rest ammunition.
constexpr float HealthShare = 0.333f;
constexpr float HealthOrCooldownShare = 0.666f;
constexpr float BonusPerPerkLevel = 0.5f;
/// The rounds in an ammunition pickup of amount 1.
constexpr float RoundsPerPickup = 25;

// A missing configuration gives an empty span, so the loops over the entries simply do nothing.
std::span<const ParticleEmissionData> EntriesOf(const ParticleEmissionConfiguration* emission) {
    return emission ? std::span(emission->Emissions()) : std::span<const ParticleEmissionData>();
}

/// A lone player hears it without a direction.
void PlayForCollector(AudioData* sound, Vec3 position) {
    if (!sound)
        return;
    if (PlayerManager::Instance()->ActivePlayers().size() == 1)
        sound->PlaySoundAndForget();
    else
        sound->PlaySound3DAtVector3AndForget(position);
}

// An amount of 2 adds 50 rounds, while both weapons are boosted by the plain 2 and not by the
// rounds.
void Rearm(CombatController& combat, float amount) {
    combat.IncreaseAmmunition(ToInt(amount * RoundsPerPickup));
    combat.LeftWeaponController().Boost(amount);
    combat.RightWeaponController().Boost(amount);
}

} // namespace

void LootDrops::CreateLoot(const EntityInstanceData& victim) {
    const EntityValueData* killer = _state.Slots.StatsOfKiller(victim);
    RollScrap(victim, killer);
    RollPickup(victim, killer);
}

// Amounts add up, so several enemies that die over one bucket leave a single larger heap.
void LootDrops::AddScrap(Vec3 worldPos, int scrapAmount) {
    if (EntityBucket* bucket = _state.Grid.FindAt(worldPos))
        bucket->_scrap += scrapAmount;
}

// The chances of the kind and the killer are added before the roll. With 0.3 and 0.1, a roll of
// 0.5 drops nothing and one of 0.4 still drops. Without a known killer only the kind's own chance
// and the victim's own bonus count.
void LootDrops::RollScrap(const EntityInstanceData& victim, const EntityValueData* killer) {
    const EntityConfiguration& kind = _state.Kinds[victim._prototyp];
    if (kind.ScrapDropChance() + (killer ? killer->ScrapFindRate.Value() : 0) < Random::Value())
        return;
    const ModBaseValue bonus =
        _state.Slots.StatsOf(victim._id).ScrapGiven + (killer ? killer->ScrapGain : ModBaseValue::zero);
    AddScrap(victim._position, ToInt(static_cast<float>(kind.ScrapDropAmount().GetRandomValueInRange()) * bonus));
}

void LootDrops::RollPickup(const EntityInstanceData& victim, const EntityValueData* killer) {
    const EntityConfiguration& kind = _state.Kinds[victim._prototyp];
    // The test for an empty ring must stay ahead of DropPickup, which writes to the current entry
    // and takes a remainder by the ring's size.
    if (_pickups.empty() || kind.PickupDropChance() + (killer ? killer->PickupFindRate.Value() : 0) < Random::Value())
        return;
    const PickupType type = ChoosePickupType();
    DropPickup(victim, type, AmountOf(type, killer));
}

// With everybody healthy, a roll of 0.2 gives health, 0.5 a cooldown and 0.8 ammunition. One
// player at 0.4 of full health turns all three into health.
PickupType LootDrops::ChoosePickupType() const {
    const float roll = Random::Value();
    const bool isAnyoneLow =
        std::ranges::any_of(PlayerManager::Instance()->ActivePlayers(), [this](PlayerData* player) {
            return _state.Slots[_state.Slots.PlayerSlot(player->Index())]._normalizedHealth < LowHealth;
        });
    if (isAnyoneLow || roll < HealthShare)
        return PickupType::Health;
    return roll < HealthOrCooldownShare ? PickupType::Cooldown : PickupType::Ammo;
}

// The member pointer selects which of the killer's stats is added to the default from the
// settings. The result is stored with the pickup, so later changes to the killer's stats don't
// alter it.
float LootDrops::AmountOf(PickupType type, const EntityValueData* killer) const {
    const auto boosted = [killer](float amount, ModBaseValue EntityValueData::*stat) {
        return (ModBaseValue(amount) + (killer ? killer->*stat : ModBaseValue::zero)).Value();
    };
    const HordeSettings& settings = _state.Settings;
    if (type == PickupType::Health)
        return boosted(static_cast<float>(settings.PickupDefaultHealing), &EntityValueData::PickupHealth);
    if (type == PickupType::Ammo)
        return boosted(settings.PickupDefaultAmmo, &EntityValueData::PickupAmmo);
    return boosted(settings.PickupDefaultCooldown, &EntityValueData::PickupCooldown);
}

void LootDrops::DropPickup(const EntityInstanceData& victim, PickupType type, float amount) {
    ParticleManager& particles = *ParticleManager::Instance();
    const ParticleConfiguration& look = *particles.Settings().PickupParticleConfigurations[ToIndex(type)];
    const Vec3 position = AboveTheFloor(victim._position);

    // The record comes first, because an emission stops as soon as it finds its pickup gone.
    _pickups[_pickupIndex] = {._position = victim._position,
                              ._killTime = UpdateManager::Time() + look.MinimumLifeTimeInRange(),
                              ._pickupType = type,
                              ._particleIndex =
                                  particles.CreateParticle(look, Team::NeutralFriendly, victim._id, position, Vec3(0)),
                              ._value = amount};
    for (const auto& entry : EntriesOf(particles.Settings().PickupParticleEmissionConfigurations[ToIndex(type)]))
        particles.EmitDelayed(entry, position, Axis::Up, Team::NeutralFriendly, victim._id, /*parentSpeed=*/0,
                              /*parentScale=*/1, /*relativeToDefaultDamage=*/1, /*weaponIndex=*/-1, _pickupIndex);
    // Advances only after the emissions were given the index of this pickup. In a ring of 5, index
    // 4 is followed by 0.
    _pickupIndex = (_pickupIndex + 1) % static_cast<int>(_pickups.size());
}

// Goes from the newest pickup to the oldest. With 5 entries and the next write at 2, it visits 1,
// 0, 4, 3 and 2; adding the count first keeps the index from turning negative. With no entries the
// loop doesn't run, so there is no remainder by zero.
void LootDrops::PickupLoot(Vec3 position, float range, int entityIndex, AbstractPlayerController& robot) {
    CollectScrap(position, range);
    const int count = static_cast<int>(_pickups.size());
    for (int age = 1; age <= count; ++age) {
        PickupData& pickup = _pickups[(_pickupIndex + count - age) % count];
        // The expiry test comes first, so an entry that was already collected or has run out can't
        // be paid out, whatever its distance.
        if (pickup._killTime <= UpdateManager::Time())
            pickup._killTime = 0;
        else if (pickup._particleIndex != -1 && Distance(position, pickup._position) <= range)
            Collect(pickup, position, entityIndex, robot);
    }
}

// First narrows the grid to a rectangle around the collector, then tests the true distance to each
// heap, because the corners of the rectangle lie beyond the range.
void LootDrops::CollectScrap(Vec3 position, float range) {
    ParticleManager& particles = *ParticleManager::Instance();
    const Vec2 center = XZ(position) / _state.Grid.Scale();
    // The upper bounds are exclusive. An edge at 12.4 is rounded up to 13, so column 12 is still
    // searched. Cutting the area to the grid keeps the lookups below inside it.
    const GridRect area = GridRect{ToInt(center.x - range), CeilToInt(center.x + range), ToInt(center.y - range),
                                   CeilToInt(center.y + range)}
                              .Within(_state.Grid.Bounds());
    for (int x = area.MinX; x < area.MaxX; ++x) {
        for (int y = area.MinY; y < area.MaxY; ++y) {
            // A reference into the grid, so that the zero written at the end empties the bucket
            // itself and the next collector finds nothing there.
            int& scrap = _state.Grid[IVec2(x, y)]._scrap;
            if (scrap <= 0)
                continue;
            const Vec3 heap = particles.GetScrapPosition(x, y);
            if (Distance(position, heap) > range)
                continue;
            PlayerManager::Instance()->AddScrap(scrap);
            particles.AddDamageNumber(static_cast<float>(scrap), heap, Axis::Up, DamageNumberType::Scrap);
            particles.DeleteScrap(x, y);
            scrap = 0;
            PlayForCollector(AudioManager::Instance()->PickupScrapSound(), position);
        }
    }
}

// Pays out by type, then removes the pickup from view and from the ring. A stored value of 10
// becomes 20 at perk level 2, as each level adds half of the value.
void LootDrops::Collect(PickupData& pickup, Vec3 position, int entityIndex, AbstractPlayerController& robot) {
    SaveData& save = PlayerManager::SaveData();
    const auto perkLevel = static_cast<float>(save.GetPerkLevel(PerkType::IncreasedPickupRangeAndPower));
    const float amount = pickup._value * (1 + BonusPerPerkLevel * perkLevel);
    const AudioManager& audio = *AudioManager::Instance();

    switch (pickup._pickupType) {
    case PickupType::Cooldown:
        ActionManager::Instance()->DecreaseCooldown(entityIndex, amount);
        PlayForCollector(audio.PickupCooldownSound(), position);
        break;
    case PickupType::Ammo:
        Rearm(*robot.CombatController(), amount);
        PlayForCollector(audio.PickupAmmoSound(), position);
        break;
    case PickupType::Health:
        // The amount is passed as plain health and not as a share, which is why the same number
        // can be shown as healing.
        ActionManager::Instance()->ChangeHealth(amount, /*isNormalized=*/false, /*creatorId=*/-1, entityIndex, nullptr,
                                                /*isGlobal=*/true, position, Vec3(0), /*relativeToCurrent=*/false);
        ParticleManager::Instance()->AddDamageNumber(amount, pickup._position, Axis::Up, DamageNumberType::Healing);
        PlayForCollector(audio.PickupHealthSound(), position);
        break;
    }
    ShowCollection(pickup, entityIndex, robot);
    // Keeps the entry from being collected again, by this player or another, until DropPickup
    // reuses it.
    pickup._killTime = 0;
    ++save.CollectedPickupCount;
}

// Needs the particle index that DropPickup stored, so it has to run before the entry can be
// overwritten. The emissions follow the robot's torso, while the collecting particle stays where
// the pickup lay.
void LootDrops::ShowCollection(const PickupData& pickup, int entityIndex, AbstractPlayerController& robot) const {
    ParticleManager& particles = *ParticleManager::Instance();
    const ParticleSettings& looks = particles.Settings();
    const auto type = ToIndex(pickup._pickupType);
    particles.DeleteParticle(looks.PickupParticleConfigurations[type]->RenderType(), pickup._particleIndex);
    for (const auto& entry : EntriesOf(looks.PickupCollectParticleEmissionConfigurations[type]))
        particles.EmitDelayed(entry, robot, EquipmentType::Torso, Axis::Up, Team::NeutralFriendly, entityIndex,
                              /*relativeToDefaultDamage=*/1, /*weaponIndex=*/-1);
    particles.CreateParticle(*looks.PickupCollectParticleConfigurations[type], Team::NeutralFriendly, entityIndex,
                             AboveTheFloor(pickup._position), Vec3(0));
}

} // namespace halvorn
