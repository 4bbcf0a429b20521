/*
 * Rolls the contents of shops, chests and boss loadouts, and answers questions about prices and
 * default equipment. A roll turns the level into a share of the run, reads rarity chances from
 * curves at that point, adds luck, and draws from the pools that InitializePool fills. A draw can
 * come back null, and each user treats that differently: shops drop it, bosses keep an empty slot,
 * and chests leave it in the list.
 */
#include "characters/CharacterModulesManager.h"

#include "characters/catalogue/CatalogueSettings.h"
#include "characters/catalogue/CollectablePools.h"
#include "characters/catalogue/Prices.h"
#include "core/loading/LoadingManager.h"
#include "data/collectables/DefaultEquipmentConfiguration.h"
#include "engine/math/Random.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr int CommonRarity = ToIndex(RarityType::Common);

/// How far through the run a level lies. It passes 1 for a level beyond the last.
float ProgressAt(int level) {
    const int levelCount = RunSource::CurrentProgress().LevelCount;
    // Level 5 of 20 gives 0.25. A run without levels gives 0 instead of a division by zero.
    return levelCount > 0 ? static_cast<float>(level) / static_cast<float>(levelCount) : 0;
}

int RollRarity(const RarityCurves& curves, int level, float luck) {
    const float progress = ProgressAt(level);
    const float roll = Random::Value();
    float chance = luck;
    for (int rarity = RarityTypeCount - 1; rarity >= 0; --rarity) {
        chance += curves[rarity].Evaluate(progress);
        if (roll <= chance)
            return rarity;
    }
    // Reached when luck and all the chances together stay below the roll, so curves need not add
    // up to 1.
    return CommonRarity;
}

/// Weapons stand in the list twice, since a robot has two hands.
std::vector<CharacterModuleType> OfferedTypes(std::vector<CharacterModuleType> types, bool backpacks, bool drones) {
    // The list was passed by value, so these additions do not reach the settings.
    if (backpacks)
        types.push_back(CharacterModuleType::Backpack);
    if (drones)
        types.push_back(CharacterModuleType::Drone);
    types.push_back(CharacterModuleType::Weapon);
    return types;
}

/// An empty instance for a draw that failed.
template <class Instance>
Instance InstanceOf(const AbstractCollectableConfiguration* drawn) {
    return drawn ? Instance(drawn->GUID()) : Instance();
}

// A failed draw overwrites the slot with an empty instance.
void Put(Loadout& equipment, EquipmentType slot, const CharacterModuleConfiguration* drawn) {
    equipment[ToIndex(slot)] = InstanceOf<CharacterModuleInstance>(drawn);
}

} // namespace

CharacterModulesManager::CharacterModulesManager(const CatalogueSettings& settings)
    : Singleton(Unpublished{}), _settings(settings), _pools(std::make_unique<CollectablePools>()) {}

CharacterModulesManager::~CharacterModulesManager() = default;

void CharacterModulesManager::Start() {
    // Without a loading manager there is nothing to subscribe to, and the pools then depend on
    // direct calls of InitializePool.
    if (LoadingManager* loading = LoadingManager::Instance())
        loading->OnAssetCatalogInitializing.Subscribe(this, &CharacterModulesManager::HandleOnAssetCatalogInitializing);
}

void CharacterModulesManager::InitializePool(bool itemsOnly) {
    _pools->Fill(itemsOnly);
}

// The shop, boss and chest versions differ only in the curves they read. Each result can be passed
// on as the rarity index of a draw.
int CharacterModulesManager::GetRandomShopTargetRartityIndex(int level, float luck) const {
    return RollRarity(_settings.ShopProbabilitiesByRarity, level, luck);
}

int CharacterModulesManager::GetRandomBossTargetRartityIndex(int level, float luck) const {
    return RollRarity(_settings.BossProbabilitiesByRarity, level, luck);
}

int CharacterModulesManager::GetRandomChestTargetRartityIndex(int level, float luck) const {
    return RollRarity(_settings.ChestLootProbabilitiesByRarity, level, luck);
}

CharacterModuleConfiguration* CharacterModulesManager::GetRandomModuleByTypeAndRarity(CharacterModuleType type,
                                                                                      int rarityIndex) {
    return _pools->DrawModule(type, rarityIndex);
}

CharacterModuleConfiguration* CharacterModulesManager::GetRandomWeapon(int rarityIndex) {
    return _pools->DrawModule(CharacterModuleType::Weapon, rarityIndex);
}

CharacterModuleConfiguration* CharacterModulesManager::GetRandomWeaponNotShield(int rarityIndex) {
    return _pools->DrawWeaponNotShield(rarityIndex);
}

// When weaponNoShield is set, the type is ignored and a weapon is drawn whatever was asked for.
CharacterModuleConfiguration* CharacterModulesManager::GetRandomBossModuleByType(CharacterModuleType type, int level,
                                                                                 float luck, bool weaponNoShield) {
    const int rarity = GetRandomBossTargetRartityIndex(level, luck);
    return weaponNoShield ? _pools->DrawWeaponNotShield(rarity) : _pools->DrawModule(type, rarity);
}

ItemConfiguration* CharacterModulesManager::GetRandomItemByRarity(int rarityIndex) {
    return _pools->DrawItem(rarityIndex);
}

CollectableOffer CharacterModulesManager::RollOffer(int level, int amount, float luck, bool includeBackpacks,
                                                    bool includeDrones, bool isEventShop, bool isFirstTime) {
    // Small offers get their own range, so that items cannot crowd out the modules: an amount of 3
    // allows at most 1 item. From the range's maximum upwards the configured range applies, and
    // the item count still cannot exceed the amount.
    const IntRange itemRange = amount < _settings.ItemShopRange.max ? IntRange(0, amount / 2) : _settings.ItemShopRange;
    const int itemCount = itemRange.GetRandomValueInRange();
    const auto types = OfferedTypes(_settings.DefaultModules, includeBackpacks, includeDrones);
    if (isEventShop) {
        // The cap keeps an event from reaching beyond the run: level 18 with an offset of 4 in a
        // run of 20 counts as 20. The raised level and luck apply to modules and items alike.
        level = std::min(level + _settings.EventLevelOffset, RunSource::CurrentProgress().LevelCount);
        luck += _settings.EventLuckOffset;
    }

    CollectableOffer offer;
    for (int i = 0; i < amount - itemCount; ++i) {
        // The first module of a first offer is a common weapon, whatever level and luck are.
        // During the tutorial it cannot be a shield.
        if (i == 0 && isFirstTime) {
            offer.Modules.push_back(IsTutorialRunning() ? GetRandomWeaponNotShield(CommonRarity)
                                                        : GetRandomWeapon(CommonRarity));
        } else {
            // Each entry is equally likely, so a type that is listed twice comes up twice as
            // often.
            const CharacterModuleType type = types[Random::Index(types.size())];
            offer.Modules.push_back(_pools->DrawModule(type, GetRandomShopTargetRartityIndex(level, luck)));
        }
    }
    for (int i = 0; i < itemCount; ++i)
        offer.Items.push_back(_pools->DrawItem(GetRandomShopTargetRartityIndex(level, luck)));
    // Failed draws are removed and not repeated, so an offer can hold fewer than the requested
    // amount.
    std::erase(offer.Modules, nullptr);
    std::erase(offer.Items, nullptr);
    return offer;
}

void CharacterModulesManager::CreateSelectionRandomShopList(int level, int amount, float luck, bool includeBackpacks,
                                                            bool includeDrones, bool isEventShop, bool isFirstTime) {
    const auto offer = RollOffer(level, amount, luck, includeBackpacks, includeDrones, isEventShop, isFirstTime);
    PlayerManager::SaveData().CreateSelection(offer.Modules, offer.Items, isEventShop);
}

// An event boss gains luck only; its level is not raised as it is for an event shop.
float CharacterModulesManager::BossLuck(bool isEventBoss) const {
    return isEventBoss ? _settings.EventLuckOffset : 0;
}

Loadout CharacterModulesManager::GetBossEquipment(int level, bool isEventBoss) {
    using enum EquipmentType;
    const float luck = BossLuck(isEventBoss);
    Loadout equipment;
    // Each slot rolls a rarity of its own, so one boss can wear parts of different rarities.
    const auto fill = [&](EquipmentType slot) {
        Put(equipment, slot, GetRandomBossModuleByType(ModuleTypeOf(slot), level, luck));
    };
    for (const EquipmentType slot : {Head, Torso, Legs, LeftArm, RightArm})
        fill(slot);
    // Backpack and drone are rolled independently, so a boss may have both, one or neither.
    if (Random::Value() <= GetBossBackpackProbability(level))
        fill(Backpack);
    if (Random::Value() <= GetBossDroneProbability(level))
        fill(Drone);
    ArmBoss(equipment, level, luck);
    return equipment;
}

// Sees to it that at least one hand asks for a weapon that is not a shield. A single weapon always
// does, while with two the demand on the right hand depends on the left.
void CharacterModulesManager::ArmBoss(Loadout& equipment, int level, float luck) {
    const auto draw = [&](bool mustShoot) {
        return GetRandomBossModuleByType(CharacterModuleType::Weapon, level, luck, mustShoot);
    };
    if (Random::Value() <= GetBossDualWeaponProbability(level)) {
        const CharacterModuleConfiguration* left = draw(false);
        Put(equipment, EquipmentType::LeftWeapon, left);
        // If the left hand came up empty or holds something without a weapon configuration, the
        // right draw rules out shields. If the left can shoot, the right may be a shield.
        Put(equipment, EquipmentType::RightWeapon, draw(!left || !left->WeaponConfiguration()));
    } else {
        const bool isLeftHanded = Random::Value() < _settings.BossLeftHandProbability;
        Put(equipment, isLeftHanded ? EquipmentType::LeftWeapon : EquipmentType::RightWeapon, draw(true));
    }
}

ItemSlots CharacterModulesManager::GetBossItems(int level, bool isEventBoss) {
    ItemSlots items;
    const int count = ToInt(_settings.BossItemCount.Evaluate(ProgressAt(level)));
    // The slots limit the count: a curve value of 9 with 6 slots fills 6. Slots beyond the count
    // stay empty.
    for (int i = 0; i < count && i < std::ssize(items); ++i) {
        const int rarity = GetRandomBossTargetRartityIndex(level, BossLuck(isEventBoss));
        items[i] = InstanceOf<ItemInstance>(_pools->DrawItem(rarity));
    }
    return items;
}

float CharacterModulesManager::GetBossBackpackProbability(int level) const {
    return _settings.BossBackpackProbability.Evaluate(ProgressAt(level));
}

float CharacterModulesManager::GetBossDroneProbability(int level) const {
    return _settings.BossDroneProbability.Evaluate(ProgressAt(level));
}

float CharacterModulesManager::GetBossDualWeaponProbability(int level) const {
    return _settings.BossDualWeaponProbability.Evaluate(ProgressAt(level));
}

// Returns the choices one after another in a flat list. With 3 choices of 2 items, entries 0 and 1
// form the first choice and entries 4 and 5 the last. Failed draws stay in as null, because
// removing one would shift every later item into the wrong group.
std::vector<ItemConfiguration*> CharacterModulesManager::GetMapChestRewardItems(int level, float luck) {
    const int choiceCount = ToInt(_settings.ItemChoicesPerMap.Evaluate(ProgressAt(level)));
    std::vector<ItemConfiguration*> items;
    for (int choice = 0; choice < choiceCount; ++choice) {
        // Only the last choice gets the special offsets, and a sole choice counts as the last.
        // Changing the parameters is harmless here, since no further choice follows. Unlike in an
        // event shop, the level is not capped.
        if (choice == choiceCount - 1) {
            level += _settings.SpecialLevelOffset;
            luck += _settings.SpecialLuckOffset;
        }
        for (int i = 0; i < ItemsPerChoice(); ++i)
            items.push_back(_pools->DrawItem(GetRandomChestTargetRartityIndex(level, luck)));
    }
    return items;
}

// Each perk level adds one item to every choice. Outside a run the configured number stands alone.
int CharacterModulesManager::ItemsPerChoice() const {
    const RunSource* run = RunSource::Current();
    return _settings.ItemsPerChoice + (run ? run->GetPerkLevel(PerkType::ExtraItemSelection) : 0);
}

float CharacterModulesManager::GetChestProbability(int level, RewardType rewardType) const {
    return _settings.ChestRewardProbabilities[ToIndex(rewardType)].Evaluate(ProgressAt(level));
}

// Stays fractional so that callers can multiply further before converting to a whole number.
float CharacterModulesManager::GetCostsAsFloat(const AbstractCollectableConfiguration& configuration,
                                               bool isEvent) const {
    return PriceOf(configuration, _settings.Prices) * (isEvent ? _settings.Prices.EventCostModifier : 1);
}

int CharacterModulesManager::GetCosts(const AbstractCollectableConfiguration& configuration, bool isEvent) const {
    return ToInt(GetCostsAsFloat(configuration, isEvent));
}

// Starts from the fractional price, so only one conversion takes place: a price of 10.5 at a rate
// of 0.5 gives 5.25 before it. The event modifier is left out, whatever was paid.
int CharacterModulesManager::GetRecycleValue(const AbstractCollectableConfiguration& configuration) const {
    return ToInt(_settings.Prices.RecyclingRate * GetCostsAsFloat(configuration, false));
}

float CharacterModulesManager::WeaponCostsModifier() const {
    return _settings.Prices.WeaponCostsModifier;
}

float CharacterModulesManager::FreezeOrExplosionCostModifer() const {
    return _settings.Prices.FreezeOrExplosionCostModifer;
}

Loadout CharacterModulesManager::GetDefaultEquipment(StartCharacterType character) const {
    return _settings.DefaultEquipment->GetDefaultEquipment(character);
}

// The index must belong to an existing entry of the save's player data; any other throws.
Loadout CharacterModulesManager::GetDefaultEquipment(int playerIndex) const {
    return GetDefaultEquipment(PlayerManager::SaveData().PlayerDatas.at(playerIndex).StartCharacterType);
}

DefaultLoadouts CharacterModulesManager::DefaultEquipments() const {
    return _settings.DefaultEquipment->GetDefaultEquipments();
}

const std::vector<int>& CharacterModulesManager::StartScraps() const {
    return _settings.DefaultEquipment->StartScraps();
}

void CharacterModulesManager::ForceSpecial() {
    _settings.DefaultEquipment->ForceSpecial();
}

// The span refers to the settings' own colours and copies nothing, so it must not outlive them.
std::span<const Color> CharacterModulesManager::RarityColors() const {
    return _settings.RarityColors;
}

const std::vector<std::string>& CharacterModulesManager::InvertHighlightColorValueNames() const {
    return _settings.InvertHighlightColorValueNames;
}

const std::vector<EntityValueDataType>& CharacterModulesManager::InvertCostsEntityValueDataType() const {
    return _settings.Prices.InvertCostsEntityValueDataType;
}

bool CharacterModulesManager::IsLowerBetter(EntityValueDataType stat) const {
    return _settings.Prices.IsLowerBetter(stat);
}

} // namespace halvorn
