/*
 * Collects the configurations that an upgrade or loot screen can offer, and prices rerolls.
 * Candidates come from one player's build and loot from all the bosses' builds; the offers hold
 * bare pointers to configurations and own nothing.
 */
#include "players/Offers.h"

#include "engine/math/Random.h"
#include "players/BossData.h"
#include "players/PlayerData.h"

namespace halvorn {
namespace {

// Shuffling before the cut makes the survivors random. A negative amount keeps none, and one
// beyond the size keeps all.
template <class T>
void KeepRandom(std::vector<T>& entries, int amount) {
    Random::Shuffle(entries);
    entries.resize(ClampInt(amount, 0, static_cast<int>(entries.size())));
}

bool Allows(const LootRules& rules, CharacterModuleType kind) {
    return (kind != CharacterModuleType::Backpack || rules.IncludesBackpacks) &&
           (kind != CharacterModuleType::Drone || rules.IncludesDrones);
}

} // namespace

void Offer::CutTo(int size) {
    while (Size() > size) {
        // One draw spans both lists, items first, so each entry is equally likely to go. With 3
        // items and 2 modules, a 1 drops the second item and a 4 the second module.
        const int drawn = Random::Range(0, Size());
        if (drawn < std::ssize(Items))
            Items.erase(Items.begin() + drawn);
        else
            Modules.erase(Modules.begin() + (drawn - std::ssize(Items)));
    }
}

Offer GetUpgradeCandidates(const PlayerData& player) {
    Offer offer;
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        const CharacterModuleInstance& module = player.Equipment(slot);
        if (module.Configuration() && !module.IsUpgraded() &&
            (slot == EquipmentType::RightWeapon || !PlayerData::IsDefault(ToIndex(slot), module.GUID())))
            offer.Modules.push_back(module.Configuration());
    }
    // Two copies of one item share a configuration and are offered once.
    for (const ItemInstance& item : player.Items())
        if (item.Configuration() && !item.IsUpgraded() && std::ranges::count(offer.Items, item.Configuration()) == 0)
            offer.Items.push_back(item.Configuration());
    return offer;
}

Offer RollLoot(std::span<const std::shared_ptr<BossData>> bosses, const LootRules& rules) {
    Offer offer;
    for (const auto& boss : bosses) {
        for (const ItemInstance& item : boss->Items())
            if (item.Configuration())
                offer.Items.push_back(item.Configuration());
        for (const CharacterModuleInstance& module : boss->Equipment())
            if (module.Configuration() && Allows(rules, module.Configuration()->CharacterModuleType()))
                offer.Modules.push_back(module.Configuration());
    }
    // Items are cut first and modules fill what remains: with Amount 4, ItemAmount 2 and a single
    // item found, up to 3 modules are kept. Missing modules are not made up with items.
    KeepRandom(offer.Items, rules.ItemAmount);
    KeepRandom(offer.Modules, rules.Amount - static_cast<int>(offer.Items.size()));
    return offer;
}

int GetRerollPrice(int base, float power, int paidRerolls) {
    if (paidRerolls <= 0)
        return 0;
    // Base 10, power 0.5 and 2 paid rerolls give 10 ^ 2 = 100. The minimum turns an infinite power
    // into FloatMax before the conversion.
    return ToInt(std::min(std::pow(static_cast<float>(base), power * static_cast<float>(paidRerolls) + 1), FloatMax));
}

} // namespace halvorn
