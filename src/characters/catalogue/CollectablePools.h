#pragma once

#include "data/enums/CharacterEnums.h"

#include <array>
#include <vector>

namespace halvorn {

class CharacterModuleConfiguration;
class ItemConfiguration;

/// The ids of the items that only help drones. They are kept back until drones are unlocked.
inline constexpr std::array DroneItemGUIDs{"9290036c6286b994ab750d4c279bba54", "9c9f11c3cdd102547a733f81eb819ad9"};

/// The modules and items that can still be drawn, by rarity. Every module and every unique item leaves when it is
/// drawn, until the pools are filled again; a draw that finds them empty does that by itself.
class CollectablePools {
public:
    void Fill(bool itemsOnly);

    /// Of that rarity or the nearest below it, and failing that of any. Null when there is no module of the type.
    CharacterModuleConfiguration* DrawModule(CharacterModuleType type, int rarityIndex);
    /// Shields that come up on the way are dropped, and the draw goes on among common weapons.
    CharacterModuleConfiguration* DrawWeaponNotShield(int rarityIndex);
    /// Of that rarity or the nearest below it.
    ItemConfiguration* DrawItem(int rarityIndex);

private:
    void FillModules();
    void FillItems();
    CharacterModuleConfiguration* TakeModule(CharacterModuleType type, int highestRarity);
    ItemConfiguration* TakeItem(int rarity);

    std::array<std::array<std::vector<CharacterModuleConfiguration*>, CharacterModuleTypeCount>, RarityTypeCount>
        _modules;
    std::array<std::vector<ItemConfiguration*>, RarityTypeCount> _items;
    /// How often the modules have been filled in.
    int _fillCount = 0;
};

} // namespace halvorn
