/*
 * Holds the modules and items of one robot in fixed slots, where a zombie instance stands for an
 * empty slot. After construction or loading, Initialize has to run: it readies each piece,
 * replaces unusable modules with defaults and reports those repairs to the caller. Equipping and
 * removing then change the slots and recompute the cached luck and movement speed before any
 * refresh. Describe carries the slots to and from their stored form.
 */
#include "players/AbstractPlayerData.h"

#include "characters/CharacterModulesManager.h"
#include "core/loading/LoadingManager.h"
#include "engine/assets/RecordText.h"
#include "engine/base/Log.h"
#include "players/PlayerManager.h"
#include "players/SaveFormat.h"

namespace halvorn {
namespace {

// An empty slot passes unless it is a body slot, which must be filled. Otherwise the module has to
// initialize before its configuration is read, and its type must fit the slot, so a working module
// in the wrong place fails too.
bool InitializeModule(CharacterModuleInstance& module, EquipmentType slot) {
    if (module.IsZombieConfig())
        return !IsBodySlot(slot);
    return module.Initialize() && module.Configuration()->CharacterModuleType() == ModuleTypeOf(slot);
}

template <class Slots>
bool HoldsId(const Slots& slots, const std::string& guid) {
    // An empty id matches nothing, even if a slot holds one as well.
    return !guid.empty() && std::ranges::any_of(slots, [&](const auto& held) { return held.GUID() == guid; });
}

template <class Slots>
float SumOfModifiers(const Slots& slots, EntityValueDataType stat) {
    float sum = 0;
    for (const auto& held : slots)
        if (const auto* configuration = held.Collectable())
            for (const ValueModifier& modifier : configuration->Modifiers())
                if (modifier.EntityTargetType() == stat)
                    sum += modifier.Value();
    return sum;
}

} // namespace

AbstractPlayerData::AbstractPlayerData(int index, Loadout equipment, ItemSlots items)
    : _index(index), _equipment(std::move(equipment)), _items(std::move(items)) {}

std::vector<ModuleRepair> AbstractPlayerData::Initialize() {
    std::vector<ModuleRepair> repairs;
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        CharacterModuleInstance& module = _equipment[ToIndex(slot)];
        if (InitializeModule(module, slot))
            continue;
        Log::Error("Equipment of type {} failed to initialize. Reverting to default!", EnumName(slot));
        // The old id is copied before the module is overwritten, as the repair record needs both
        // ids.
        std::string broken = module.GUID();
        module = CharacterModulesManager::Instance()->GetDefaultEquipment(RepairCharacter())[ToIndex(slot)];
        module.Initialize();
        repairs.push_back({slot, std::move(broken), module.GUID()});
    }
    // Unlike a module, a failed item is not replaced. It is logged and stays in its slot.
    for (size_t i = 0; i < _items.size(); ++i)
        if (!_items[i].Initialize())
            Log::Error("Item at index {} failed to initialize. Skipping!", i);
    RemoveZombies();
    // Comes last so that the sums include the default modules put in above.
    UpdateLuckAndMovementSpeed();
    return repairs;
}

void AbstractPlayerData::Release() {
    std::ranges::for_each(_equipment, &AbstractInstance::Release);
    std::ranges::for_each(_items, &AbstractInstance::Release);
}

int AbstractPlayerData::GetCurrentItemCount() const {
    return static_cast<int>(std::ranges::count(_items, false, &AbstractInstance::IsZombieConfig));
}

bool AbstractPlayerData::HasSpaceForNewItem() const {
    return GetCurrentItemCount() < PlayerManager::Instance()->GetItemLimit();
}

int AbstractPlayerData::Equip(ItemInstance item) {
    const int count = GetCurrentItemCount();
    // Items normally lie packed at the front, so the first probe, at the item count, finds the
    // free slot. With a gap, as when slots 0 and 2 are taken, it starts at 2, moves on to 3 and
    // would wrap round to 1 in the end. When all are taken the result is -1 and the item is not
    // stored. The item limit is not checked here; HasSpaceForNewItem does that.
    for (int probe = 0; probe < Constants::MaximumItemsPerPlayer; ++probe) {
        const int slot = (count + probe) % Constants::MaximumItemsPerPlayer;
        if (!_items[slot].IsZombieConfig())
            continue;
        _items[slot] = std::move(item);
        UpdateLuckAndMovementSpeed();
        RefreshInMenu();
        return slot;
    }
    return -1;
}

void AbstractPlayerData::Equip(CharacterModuleInstance module, EquipmentType slot) {
    _equipment[ToIndex(slot)] = std::move(module);
    UpdateLuckAndMovementSpeed();
    Refresh();
}

void AbstractPlayerData::Remove(EquipmentType slot) {
    _equipment[ToIndex(slot)] = {};
    UpdateLuckAndMovementSpeed();
}

// Later items move down one place and the freed last slot is emptied, so A, B, C without index 1
// becomes A, C, empty. This keeps the items packed for Equip. The index must lie within the slots.
void AbstractPlayerData::Remove(int itemIndex) {
    *std::shift_left(_items.begin() + itemIndex, _items.end(), 1) = {};
    UpdateLuckAndMovementSpeed();
    RefreshInMenu();
}

bool AbstractPlayerData::IsEquipped(const CharacterModuleInstance& module) const {
    // Compares addresses, so an equal copy held elsewhere is not equipped, while Owns compares ids
    // and would accept it.
    return std::ranges::any_of(_equipment, [&](const auto& held) { return &held == &module; });
}

bool AbstractPlayerData::Owns(const CharacterModuleInstance& module) const {
    return HoldsId(_equipment, module.GUID());
}

bool AbstractPlayerData::Owns(const ItemInstance& item) const {
    return HoldsId(_items, item.GUID());
}

AbstractPlayerData& AbstractPlayerData::RemoveZombies() {
    // Whatever an empty slot still carries is reset to a fresh instance.
    std::ranges::replace_if(_equipment, &AbstractInstance::IsZombieConfig, CharacterModuleInstance());
    return *this;
}

// The totals are cached, so each change to the slots has to be followed by this call. Duplicate
// pieces add up.
void AbstractPlayerData::UpdateLuckAndMovementSpeed() {
    const auto sum = [this](EntityValueDataType stat) {
        return SumOfModifiers(_equipment, stat) + SumOfModifiers(_items, stat);
    };
    _luck = sum(EntityValueDataType::Loot_Luck);
    _movementSpeed = sum(EntityValueDataType::General_MovementSpeedModifier);
}

void AbstractPlayerData::RefreshInMenu() {
    if (LoadingManager::InMainMenuScene())
        Refresh();
}

std::string AbstractPlayerData::ToString() const {
    std::string text;
    for (const EquipmentType slot : EnumValues<EquipmentType>())
        if (!Equipment(slot).IsZombieConfig())
            text += fmt::format(" | {}:{}", EnumName(slot), Equipment(slot).GUID());
    text += " # ";
    for (const ItemInstance& item : _items)
        if (!item.IsZombieConfig())
            text += " | " + item.GUID();
    return text + " | ";
}

std::string AbstractPlayerData::ToJson() {
    return RecordText::Write(*this);
}

void AbstractPlayerData::Describe(Fields& fields) {
    // The fields work on vectors, whose length a file may change, while the slots are fixed
    // arrays. When writing, the lengths stay equal and the same contents move back. Luck and speed
    // are not stored; Initialize works them out again.
    std::vector equipment(_equipment.begin(), _equipment.end());
    std::vector items(_items.begin(), _items.end());
    fields("_index", _index);
    fields("_equipment", equipment);
    fields("_items", items);

    // A file's module list of another length is padded or cut; such an item list is dropped.
    equipment.resize(_equipment.size());
    if (items.size() != _items.size())
        items.assign(_items.size(), {});
    std::ranges::move(equipment, _equipment.begin());
    std::ranges::move(items, _items.begin());
}

} // namespace halvorn
