#pragma once

#include "core/Constants.h"
#include "data/collectables/CollectableInstances.h"
#include "engine/base/Event.h"

namespace halvorn {

class AbstractPlayerController;

/// The item slots of one robot.
using ItemSlots = std::array<ItemInstance, Constants::MaximumItemsPerPlayer>;

/// A module that a build could not load, and what took its place.
struct ModuleRepair {
    EquipmentType Slot = EquipmentType::Legs;
    std::string Was;
    std::string Now;
};

/// A build: the modules and items that one robot carries, and the two sums that follow from them.
class AbstractPlayerData : public Object {
public:
    /// A player's save slot, or a boss's position among the bosses of its node.
    int Index() const { return _index; }
    bool IsFirst() const { return _index == 0; }

    const Loadout& Equipment() const { return _equipment; }
    const CharacterModuleInstance& Equipment(EquipmentType slot) const { return _equipment[ToIndex(slot)]; }
    const ItemSlots& Items() const { return _items; }
    /// For upgrading a piece in its slot. Anything else goes through Equip and Remove.
    Loadout& Equipment() { return _equipment; }
    ItemSlots& Items() { return _items; }

    float Luck() const { return _luck; }
    float MovementSpeed() const { return _movementSpeed; }

    /// The robot that wears this build in the current scene, or null.
    virtual AbstractPlayerController* Robot() const = 0;

    /// Finds the configurations. A module that is unknown, of the wrong kind, or missing from a slot that a body
    /// needs is replaced by a default one; an unknown item stays, without a configuration. Gives the modules replaced,
    /// for whoever holds the file that the build came from.
    std::vector<ModuleRepair> Initialize();
    void Release();

    int GetCurrentItemCount() const;
    bool HasSpaceForNewItem() const;

    /// Gives the slot that took the item, or -1 when all are taken. Announces the change only in the menu.
    int Equip(ItemInstance item);
    /// Drops what was in the slot, and announces the change.
    void Equip(CharacterModuleInstance module, EquipmentType slot);
    /// Announces nothing.
    void Remove(EquipmentType slot);
    /// The later items move up. Announces the change only in the menu.
    void Remove(int itemIndex);

    /// Whether this very instance sits in a module slot.
    bool IsEquipped(const CharacterModuleInstance& module) const;
    /// Whether a module or item with this id is held.
    bool Owns(const CharacterModuleInstance& module) const;
    bool Owns(const ItemInstance& item) const;

    /// Clears what is left in module slots that have no id.
    AbstractPlayerData& RemoveZombies();
    void UpdateLuckAndMovementSpeed();
    /// Announces a change.
    void Refresh() { OnPlayerChanged.Raise(*this); }

    std::string ToString() const;
    /// As it stands in the save file.
    std::string ToJson();
    virtual void Describe(Fields& fields);

    Event<AbstractPlayerData&> OnPlayerChanged;

protected:
    explicit AbstractPlayerData(int index, Loadout equipment = {}, ItemSlots items = {});

    /// Whose default modules replace broken ones.
    virtual StartCharacterType RepairCharacter() const = 0;
    void RefreshInMenu();

    int _index;
    Loadout _equipment;
    ItemSlots _items;

private:
    float _luck = 0;
    float _movementSpeed = 0;
};

} // namespace halvorn
