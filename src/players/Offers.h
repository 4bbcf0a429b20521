#pragma once

#include <memory>
#include <span>
#include <vector>

namespace halvorn {

class BossData;
class CharacterModuleConfiguration;
class ItemConfiguration;
class PlayerData;

/// The pieces that an upgrade or loot screen offers.
struct Offer {
    std::vector<CharacterModuleConfiguration*> Modules;
    std::vector<ItemConfiguration*> Items;

    int Size() const { return static_cast<int>(Modules.size() + Items.size()); }

    /// Drops entries at random until no more than `size` are left.
    void CutTo(int size);
};

/// How much loot there is, and which optional modules the perks allow in it.
struct LootRules {
    int Amount = 0;
    int ItemAmount = 0;
    bool IncludesBackpacks = false;
    bool IncludesDrones = false;
};

/// Everything a player has that is not upgraded yet, but for start modules outside the right hand.
Offer GetUpgradeCandidates(const PlayerData& player);

/// A random choice of what the bosses wear.
Offer RollLoot(std::span<const std::shared_ptr<BossData>> bosses, const LootRules& rules);

/// base ^ (power * paidRerolls + 1), saturating; 0 while no reroll has to be paid.
int GetRerollPrice(int base, float power, int paidRerolls);

} // namespace halvorn
