/*
 * Keeps the stock of modules and items that draws take from, and refills it from the asset
 * catalogue when a search comes up empty. DrawModule and DrawItem fill the pools on first use,
 * then let TakeModule and TakeItem pick at random. DrawWeaponNotShield builds on DrawModule and
 * watches `_fillCount` to know when to give up. A refill replaces the lists, so what was drawn
 * earlier can come up again.
 */
#include "characters/catalogue/CollectablePools.h"

#include "data/GameSources.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/collectables/ItemConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr int HighestRarity = RarityTypeCount - 1;
/// After this many refills, a search for a weapon has seen that there are only shields.
constexpr int MostRefillsForWeapon = 2;

bool IsDroneItem(const ItemConfiguration* item) {
    return std::ranges::count(DroneItemGUIDs, item->GUID()) > 0;
}

} // namespace

// Filling only the items does not raise `_fillCount`. If the modules have never been filled, the
// next draw therefore still fills both.
void CollectablePools::Fill(bool itemsOnly) {
    if (!itemsOnly)
        FillModules();
    FillItems();
}

void CollectablePools::FillModules() {
    ++_fillCount;
    for (const RarityType rarity : EnumValues<RarityType>())
        for (const CharacterModuleType type : EnumValues<CharacterModuleType>())
            _modules[ToIndex(rarity)][ToIndex(type)] =
                AssetCatalog::Instance()->WithLabels<CharacterModuleConfiguration>(
                    {CharacterModuleConfiguration::Label, EnumName(type), EnumName(rarity)});
}

void CollectablePools::FillItems() {
    // Without a current run, drones count as locked.
    const bool hasDrones = RunSource::Current() && RunSource::Current()->GetPerkLevel(PerkType::UnlockDrones) != 0;
    for (const RarityType rarity : EnumValues<RarityType>()) {
        auto& pool = _items[ToIndex(rarity)];
        pool = AssetCatalog::Instance()->WithLabels<ItemConfiguration>({ItemConfiguration::Label, EnumName(rarity)});
        if (!hasDrones)
            std::erase_if(pool, IsDroneItem);
    }
}

CharacterModuleConfiguration* CollectablePools::DrawModule(CharacterModuleType type, int rarityIndex) {
    if (_fillCount == 0)
        Fill(false);
    if (rarityIndex < 0)
        return nullptr;
    if (auto* module = TakeModule(type, rarityIndex))
        return module;

    Fill(false);
    // After the refill the wanted rarity and those below it come first. Then the search starts
    // from the top, so the module may be rarer than what was asked for.
    for (const int highestRarity : {rarityIndex, HighestRarity, std::min(rarityIndex, RarityTypeCount) + 1})
        if (auto* module = TakeModule(type, highestRarity))
            return module;
    Log::Error("Total fail GetRandomModuleByTypeAndRarity!");
    return nullptr;
}

CharacterModuleConfiguration* CollectablePools::TakeModule(CharacterModuleType type, int highestRarity) {
    if (highestRarity > HighestRarity) {
        Log::Error("Outside of bounce for body parts of type {}", EnumName(type));
        return nullptr;
    }
    for (int rarity = highestRarity; rarity >= 0; --rarity) {
        auto& pool = _modules[rarity][ToIndex(type)];
        if (pool.empty())
            continue;
        const auto drawn = pool.begin() + Random::Index(pool.size());
        CharacterModuleConfiguration* module = *drawn;
        pool.erase(drawn);
        return module;
    }
    return nullptr;
}

CharacterModuleConfiguration* CollectablePools::DrawWeaponNotShield(int rarityIndex) {
    CharacterModuleConfiguration* module = DrawModule(CharacterModuleType::Weapon, rarityIndex);
    // Noted after the first draw, so a refill within that draw does not count. If the count is 3
    // here, the search gives up when it holds a shield and the count has reached 5.
    const int fillCountAtStart = _fillCount;
    while (module && !module->WeaponConfiguration()) {
        if (_fillCount - fillCountAtStart >= MostRefillsForWeapon)
            return nullptr;
        // Each shield has left its pool by being drawn, so the loop uses them up until it meets a
        // weapon or causes the next refill.
        module = DrawModule(CharacterModuleType::Weapon, ToIndex(RarityType::Common));
    }
    return module;
}

ItemConfiguration* CollectablePools::DrawItem(int rarityIndex) {
    if (_fillCount == 0)
        Fill(false);
    if (rarityIndex < 0)
        return nullptr;
    // Rarity 0 is handled after the loop, since nothing lower is left to try. A request for 3
    // looks at 3, 2, 1 and then 0, and a request above the highest rarity is cut down to it.
    for (int rarity = std::min(rarityIndex, HighestRarity); rarity > 0; --rarity) {
        if (auto* item = TakeItem(rarity))
            return item;
        Log::Warning("Not enough unused items left in this rarity tier ({}), trying lower rarity",
                     EnumName(static_cast<RarityType>(rarity)));
    }
    if (auto* item = TakeItem(0))
        return item;
    Log::Warning("Not enough unused items left, reseting");
    // This brings back drawn modules as well as items. Only the lowest rarity is tried afterwards,
    // whatever was asked for.
    Fill(false);
    return TakeItem(0);
}

ItemConfiguration* CollectablePools::TakeItem(int rarity) {
    auto& pool = _items[rarity];
    if (pool.empty())
        return nullptr;
    ItemConfiguration* item = pool[Random::Index(pool.size())];
    // Other items stay in the pool and can be drawn again without a refill.
    if (item->IsUnique())
        std::erase(pool, item);
    return item;
}

} // namespace halvorn
