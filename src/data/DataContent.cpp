/*
 * Registers the configuration classes with the engine's content types, so that each class can be
 * found under a text name. One function does it as a flat list with no conditions or results to
 * check. Types that are usually written inside another asset are registered along with those that
 * stand alone.
 */
#include "data/DataContent.h"

#include "data/InputIconsConfiguration.h"
#include "data/actions/ActionConfiguration.h"
#include "data/collectables/DefaultEquipmentConfiguration.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/BossAreaLayout.h"
#include "data/maps/BossBehaviorConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/maps/MapGraph.h"
#include "data/maps/WeatherConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/assets/ContentTypes.h"

namespace halvorn {

// The name is a literal beside the template argument and nothing here compares the two, so
// renaming a class means changing both.
void RegisterDataContent(ContentTypes& types) {
    types.AddAsset<ParticleConfiguration>("ParticleConfiguration");
    types.AddAsset<ParticleEmissionConfiguration>("ParticleEmissionConfiguration");
    types.AddAsset<ImpactParticleEmissionConfiguration>("ImpactParticleEmissionConfiguration");
    types.AddAsset<ActionConfiguration>("ActionConfiguration");
    // An action may hold its conditions and results as inline objects or refer to them by asset
    // name. Being registered as asset types gives the shared, named form a type of its own here.
    types.AddAsset<ActionConditionConfiguration>("ActionConditionConfiguration");
    types.AddAsset<ActionResultConfiguration>("ActionResultConfiguration");
    types.AddAsset<EntityConfiguration>("EntityConfiguration");
    types.AddAsset<WeaponConfiguration>("WeaponConfiguration");
    types.AddAsset<CharacterModuleConfiguration>("CharacterModuleConfiguration");
    types.AddAsset<ItemConfiguration>("ItemConfiguration");
    types.AddAsset<DefaultEquipmentConfiguration>("DefaultEquipmentConfiguration");
    types.AddAsset<MapConfiguration>("MapConfiguration");
    types.AddAsset<BossAreaConfiguration>("BossAreaConfiguration");
    types.AddAsset<BossAreaLayout>("BossAreaLayout");
    types.AddAsset<MapGraph>("MapGraph");
    types.AddAsset<BossBehaviorConfiguration>("BossBehaviorConfiguration");
    types.AddAsset<WeatherConfiguration>("WeatherConfiguration");
    types.AddAsset<InputIconsConfiguration>("InputIconsConfiguration");
    types.AddAsset<CharacterModuleData>("CharacterModuleData");
    types.AddAsset<SkinnedExtensionModuleData>("SkinnedExtensionModuleData");
    types.AddAsset<SimpleExtensionModuleData>("SimpleExtensionModuleData");
}

} // namespace halvorn
