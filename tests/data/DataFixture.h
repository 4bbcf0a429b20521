#pragma once

#include "core/settings/UserSettings.h"
#include "data/GameSources.h"
#include "data/stats/CharacterStartValues.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TestEngine.h"

namespace halvorn {

/// An engine whose content is one bundle, "t", of the given assets and a few stock ones: the sounds "./bang" and
/// "./clank", and a model for each body part, such as "./model-Head".
class DataEngine : public TestEngine {
public:
    explicit DataEngine(std::string_view assets = {});

    template <class T>
    T& Get(std::string_view name) const {
        return GetAsset<T>("t/" + std::string(name));
    }

    PreferenceStore Store{"settings.dat"};
    UserSettings Settings{Store};
};

/// Stands in for the managers above the data model.
struct FakeGame : CatalogueSource, RunSource, MapSource {
    bool IsLowerBetter(EntityValueDataType stat) const override {
        return stat == EntityValueDataType::Action_Ability_Cooldown;
    }
    float WeaponCostsModifier() const override { return 2; }
    float FreezeOrExplosionCostModifer() const override { return 1.5f; }
    std::vector<ItemConfiguration*> GetMapChestRewardItems(int, float) override { return Rewards; }
    int ItemsPerChoice() const override { return 2; }
    const CharacterStartValues& StartValues() const override { return Tables; }
    RunProgress Progress() const override { return Run; }
    int GetPerkLevel(PerkType perk) const override { return Perks[ToIndex(perk)]; }
    const MapConfiguration* PlayedMap() const override { return Map; }

    std::vector<ItemConfiguration*> Rewards;
    CharacterStartValues Tables;
    RunProgress Run;
    std::array<int, PerkTypeCount> Perks{};
    const MapConfiguration* Map = nullptr;
};

/// The assets of the smallest map that loads, "./map", and of its boss area, "./area".
extern const std::string MapAssets;

} // namespace halvorn
