#pragma once

#include "menus/cards/EquipmentEntryController.h"

#include <vector>

namespace halvorn {

class AbstractPlayerData;

/// The cards of a build's slots, as a panel has them: one named after each EquipmentType below "EquipmentSlots", and
/// the children of "ItemSlots". A panel may leave any of them out.
class BuildCards {
public:
    explicit BuildCards(const Component& panel)
        : _equipmentEntries(panel, "EquipmentSlots"), _itemEntries(panel, "ItemSlots") {}

    /// A piece that failed to load shows as an empty slot.
    void Show(const AbstractPlayerData& build, CardContext context) const;
    void UpdateRecycleButtons() const;
    /// Closes every tooltip and takes every mark off.
    void Close() const;

    /// Null when the panel has no such card.
    EquipmentEntryController* Module(EquipmentType slot) const;
    std::vector<EquipmentEntryController*> Items() const;
    /// The filled item card at a slot or after it, or else before it. Null when there is none.
    EquipmentEntryController* NearestItem(int index) const;

private:
    LayoutPart<SceneObject> _equipmentEntries;
    LayoutPart<SceneObject> _itemEntries;
};

} // namespace halvorn
