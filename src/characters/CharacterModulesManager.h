#pragma once

#include "core/Constants.h"
#include "core/shell/AbstractPersistentManager.h"
#include "data/GameSources.h"
#include "data/collectables/CollectableInstances.h"
#include "data/enums/MapEnums.h"
#include "engine/base/Singleton.h"
#include "engine/math/Color.h"

#include <functional>
#include <memory>
#include <span>

namespace halvorn {

class CollectablePools;
struct CatalogueSettings;

/// The modules and items of one shop or treasure.
struct CollectableOffer {
    std::vector<CharacterModuleConfiguration*> Modules;
    std::vector<ItemConfiguration*> Items;
};

/// The catalogue of modules and items. It rolls rarities that rise over the run, draws offers, bosses' builds and
/// chest rewards from pools that do not repeat themselves, and prices everything. A draw that finds nothing is null.
class CharacterModulesManager : public AbstractPersistentManager,
                                public Singleton<CharacterModulesManager>,
                                public CatalogueSource {
public:
    explicit CharacterModulesManager(const CatalogueSettings& settings);
    ~CharacterModulesManager() override;

    void SetInstance() override { PublishInstance(); }
    void Initialize() override { PublishInstance(); }

    /// For the application to fill in. The tutorial's first shop has to offer a weapon that shoots.
    std::function<bool()> IsTutorialRunning = [] { return false; };

    /// Puts everything back into the pools, or only the items.
    void InitializePool(bool itemsOnly);

    /// Each gives the index of a `RarityType`. Luck is added to the chance of the highest.
    int GetRandomShopTargetRartityIndex(int level, float luck) const;
    int GetRandomBossTargetRartityIndex(int level, float luck) const;
    int GetRandomChestTargetRartityIndex(int level, float luck) const;

    /// A lower rarity stands in for one that has run out. What is drawn leaves its pool, but for ordinary items.
    CharacterModuleConfiguration* GetRandomModuleByTypeAndRarity(CharacterModuleType type, int rarityIndex);
    CharacterModuleConfiguration* GetRandomWeapon(int rarityIndex);
    CharacterModuleConfiguration* GetRandomWeaponNotShield(int rarityIndex);
    CharacterModuleConfiguration* GetRandomBossModuleByType(CharacterModuleType type, int level, float luck,
                                                            bool weaponNoShield = false);
    ItemConfiguration* GetRandomItemByRarity(int rarityIndex);

    /// Draws up to `amount` pieces; none is null. With `isFirstTime` the first is a common weapon.
    CollectableOffer RollOffer(int level, int amount, float luck, bool includeBackpacks, bool includeDrones,
                               bool isEventShop, bool isFirstTime);
    /// Rolls an offer into the save record.
    void CreateSelectionRandomShopList(int level, int amount, float luck, bool includeBackpacks, bool includeDrones,
                                       bool isEventShop, bool isFirstTime);

    /// The instances hold only ids, and have yet to be initialised.
    Loadout GetBossEquipment(int level, bool isEventBoss);
    std::array<ItemInstance, Constants::MaximumItemsPerPlayer> GetBossItems(int level, bool isEventBoss);
    float GetBossBackpackProbability(int level) const;
    float GetBossDroneProbability(int level) const;
    float GetBossDualWeaponProbability(int level) const;

    std::vector<ItemConfiguration*> GetMapChestRewardItems(int level, float luck) override;
    int ItemsPerChoice() const override;
    float GetChestProbability(int level, RewardType rewardType) const;

    /// In scrap.
    float GetCostsAsFloat(const AbstractCollectableConfiguration& configuration, bool isEvent) const;
    int GetCosts(const AbstractCollectableConfiguration& configuration, bool isEvent) const;
    int GetRecycleValue(const AbstractCollectableConfiguration& configuration) const;
    float WeaponCostsModifier() const override;
    float FreezeOrExplosionCostModifer() const override;

    Loadout GetDefaultEquipment(StartCharacterType character) const;
    /// That of the start character in a save slot.
    Loadout GetDefaultEquipment(int playerIndex) const;
    std::array<Loadout, Constants::CharacterTypeCount> DefaultEquipments() const;
    /// Indexed by the level of the start-scrap perk.
    const std::vector<int>& StartScraps() const;
    /// For debugging: new builds get the special loadout.
    void ForceSpecial();

    /// Indexed by `RarityType`.
    std::span<const Color> RarityColors() const;
    /// The values that a comparison shows as better when they are lower.
    const std::vector<std::string>& InvertHighlightColorValueNames() const;
    /// The stats of which less is better.
    const std::vector<EntityValueDataType>& InvertCostsEntityValueDataType() const;
    bool IsLowerBetter(EntityValueDataType stat) const override;

private:
    void Start() override;
    void HandleOnAssetCatalogInitializing() { InitializePool(false); }
    float BossLuck(bool isEventBoss) const;
    void ArmBoss(Loadout& equipment, int level, float luck);

    const CatalogueSettings& _settings;
    std::unique_ptr<CollectablePools> _pools;
};

} // namespace halvorn
