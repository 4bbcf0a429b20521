/*
 * Applies one step, asset initialisation, registration or release, to the particle kinds and
 * emissions named in the settings. All three public functions run the same walk over the settings
 * fields, so a field added to that walk takes part in every stage. They differ in how many item
 * icons they take: initialisation and registration follow the current map's rewards, while release
 * takes the full list.
 */
#include "particles/OwnKinds.h"

#include "data/collectables/ItemConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/graphics/Sprite.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleRegistry.h"
#include "particles/ParticleSettings.h"

#include <algorithm>

namespace halvorn::OwnKinds {
namespace {

/// Calls `visit` with each kind and emission that is there, and with the first `itemIcons` of the item icons.
template <class Visit>
void ForEach(const ParticleSettings& settings, size_t itemIcons, Visit visit) {
    const auto each = [&](const auto& assets) {
        for (auto* asset : assets)
            if (asset)
                visit(asset);
    };
    each(std::array{settings.PlayerShieldParticleConfiguration, settings.BossShieldParticleConfiguration,
                    settings.MissedParticleConfiguration, settings.PoisonParticleConfiguration,
                    settings.DroneExplosionParticleConfiguration});
    each(settings.PreloadedParticleConfigurations);
    each(settings.BloodParticleConfigurations);
    each(settings.FloorImpactSmallParticleConfigurations);
    each(settings.FloorImpactMediumParticleConfigurations);
    each(settings.FloorImpactBigParticleConfigurations);
    for (const DamageNumberSet& set : settings.DamageNumberSets) {
        each(std::array{set.Icon});
        each(set.Numbers);
    }
    each(settings.ScrapParticleConfigurations);
    each(std::array{settings.SparkleParticleConfiguration});
    each(settings.PickupParticleConfigurations);
    each(settings.PickupParticleEmissionConfigurations);
    each(settings.PickupCollectParticleConfigurations);
    each(settings.BossActionUsageParticleConfigurations);
    each(settings.PickupCollectParticleEmissionConfigurations);
    each(std::span(settings.ItemIconParticleConfigurations).first(itemIcons));
    each(std::array{settings.HealthIconParticleConfiguration, settings.ScrapIconParticleConfiguration});
    each(settings.CrackParticleConfigurations);
}

// One icon for each reward item, limited by the icon kinds on offer: 5 rewards and 3 kinds give 3.
// Without a map it is 0, so the loop in `Register` never reaches a null map.
size_t UsedItemIcons(const ParticleSettings& settings) {
    const MapConfiguration* map = LevelManager::CurrentMap();
    return map ? std::min(map->RewardItems().size(), settings.ItemIconParticleConfigurations.size()) : 0;
}

} // namespace

void Initialize(const ParticleSettings& settings) {
    ForEach(settings, UsedItemIcons(settings), [](ConfigurationAsset* asset) { asset->InitializeAssetCatalog(); });
}

void Register(const ParticleSettings& settings, ParticleRegistry& registry) {
    const MapConfiguration* map = LevelManager::CurrentMap();
    for (size_t i = 0; i < UsedItemIcons(settings); ++i)
        if (const ItemConfiguration* item = map->RewardItems()[i])
            settings.ItemIconParticleConfigurations[i]->SetOverrideTexture(item->Thumbnail());

    // A kind is registered by reference and an emission by pointer; the asset's static type
    // decides at compile time.
    ForEach(settings, UsedItemIcons(settings), [&]<class T>(T* asset) {
        if constexpr (std::is_same_v<T, ParticleConfiguration>)
            registry.Register(*asset);
        else
            registry.Register(asset);
    });
    // These belong to the map and not to the settings, so `ForEach` does not reach them.
    if (map)
        for (const auto* emission : {map->FloorImpactEmission(), map->WallImpactEmission(), map->FloorSpawnEmission()})
            registry.Register(emission);
}

void Release(const ParticleSettings& settings) {
    // The count does not ask for the current map, which may have changed since `Initialize`.
    ForEach(settings, settings.ItemIconParticleConfigurations.size(),
            [](ConfigurationAsset* asset) { asset->Release(); });
}

} // namespace halvorn::OwnKinds
