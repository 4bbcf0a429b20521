#pragma once

#include <array>
#include <vector>

#include "engine/assets/Asset.h"
#include "levels/run/RunMapBuilder.h"

namespace halvorn {

class BossAreaConfiguration;
class MapConfiguration;

/// A map for every theme. In content it names themes, and "default" stands for those it leaves out.
struct MapConfigurationsWrapper {
    std::array<MapConfiguration*, MapThemeTypeCount> MapConfigurations{};

    void Describe(Fields& fields);
};

/// The tables that runs are made from. Those by MapNodeType are objects keyed by the type's name.
struct LevelSettings : Asset {
    /// The row of Maps that only supplies the menu's floors.
    static constexpr int MenuRow = MapNodeTypeCount;

    /// The first map of this type is played when the save names none that exists.
    static constexpr MapNodeType FallbackNodeType = MapNodeType::Treasure;

    RunMapRules Rules;
    std::array<MapConfigurationsWrapper, MapNodeTypeCount + 1> Maps;
    std::array<std::vector<BossAreaConfiguration*>, MapNodeTypeCount> BossAreas;

    /// Both are read at the run's progress, from 0 to 1.
    Curve NumberOfChestsPerLevel;
    Curve ChestsScrap;
    float ChestScrapVariation = 0.1f; ///< The share by which a chest's scrap may differ either way.
    int BossExperiencePerLevel = 40;

    /// BossAreas in one list, the last type's first. The run map's boss-area indexes point into it.
    std::vector<BossAreaConfiguration*> AllBossAreas;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;
};

} // namespace halvorn
