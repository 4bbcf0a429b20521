/*
 * Binds the settings to their asset fields, then checks them against the maps.
 */
#include "characters/CharacterFactorySettings.h"

#include "data/maps/MapConfiguration.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/scene/ObjectTemplate.h"

namespace halvorn {

// The factory dereferences or indexes the required fields without checks of its own; an empty
// BossOffsets, for instance, would make its remainder divide by zero.
void CharacterFactorySettings::Describe(Fields& fields) {
    FIELD(PlayerColors).Required();
    FIELD(PlayerOffsets).Required();
    FIELD(BossOffsets).Required();
    FIELD(BossScale).Positive();
    FIELD(BossScaleMenu);
    FIELD(BossParticleSystem).Required();
    FIELD(MenuShadow).Required();
    FIELD(MenuAnimatorController).Required();
    FIELD(DanceControllers).Required();
}

void CharacterFactorySettings::Verify(AssetProblems& problems) {
    // With 3 offsets, a map with 4 bosses is reported by name and one with 3 passes.
    for (const MapConfiguration* map : AssetCatalog::Instance()->All<MapConfiguration>())
        problems.Require(map->NumberOfBosses() <= std::ssize(BossOffsets), "bossOffsets",
                         fmt::format("has no place for every boss of {}", map->AssetName()));
}

} // namespace halvorn
