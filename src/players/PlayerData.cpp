/*
 * Holds what a player brings to a run and what the run adds up to. LoadDefaults starts from
 * nothing, LoadRandom rolls a build, and SetDefaultEquipment changes the character while carrying
 * over chosen pieces. The latter two call Initialize to find the configurations before they
 * announce the change.
 */
#include "players/PlayerData.h"

#include "characters/CharacterModulesManager.h"
#include "engine/assets/Fields.h"
#include "players/PlayerController.h"

namespace halvorn {
namespace {

/// The slots that a new run's trophy leg and random item come in.
constexpr int StartItemCount = 2;

} // namespace

PlayerData::PlayerData(int index, const Loadout& defaultEquipment) : AbstractPlayerData(index) {
    LoadDefaults(defaultEquipment);
}

// The robot handle and the listeners of OnPlayerChanged are not copied, so the record is tied to
// no scene through its source.
void PlayerData::CopyFrom(int index, const PlayerData& source) {
    _index = index;
    // A copy is a record of a run, not a player who will start one.
    StartCharacterType = halvorn::StartCharacterType::Pimsel;
    _equipment = source._equipment;
    _items = source._items;
    Points = source.Points;
    KillCount = source.KillCount;
    DamageCount = source.DamageCount;
    KilledBy = source.KilledBy;
}

PlayerController* PlayerData::CurrentInstance() const {
    return _currentInstance.Get();
}

void PlayerData::SetCurrentInstance(PlayerController* robot) {
    _currentInstance = robot;
}

AbstractPlayerController* PlayerData::Robot() const {
    return CurrentInstance();
}

void PlayerData::LoadDefaults(const Loadout& defaultEquipment) {
    // Each module is built from its id alone, so no other state of the given loadout comes along.
    for (size_t slot = 0; slot < _equipment.size(); ++slot)
        _equipment[slot] = CharacterModuleInstance(defaultEquipment[slot].GUID());
    _items.fill({});
    Points = KillCount = 0;
    DamageCount = 0;
    // Whatever destroyed the player in a run before is no part of the next one's results.
    KilledBy.clear();
    UpdateLuckAndMovementSpeed();
}

// Rolls from the same source as an event boss of that level. The index, points and kills stay as
// they are.
void PlayerData::LoadRandom(int level) {
    _equipment = CharacterModulesManager::Instance()->GetBossEquipment(level, true);
    _items = CharacterModulesManager::Instance()->GetBossItems(level, true);
    Initialize();
    RefreshInMenu();
}

// Compares with the start modules of every character in that slot, not just those of this player's
// own.
bool PlayerData::IsDefault(int equipmentIndex, std::string_view guid) {
    return std::ranges::any_of(EnumValues<halvorn::StartCharacterType>(), [&](halvorn::StartCharacterType character) {
        return CharacterModulesManager::Instance()->GetDefaultEquipment(character)[equipmentIndex].GUID() == guid;
    });
}

void PlayerData::SetDefaultEquipment(halvorn::StartCharacterType type) {
    const Loadout defaults = CharacterModulesManager::Instance()->GetDefaultEquipment(type);
    // Lets go of the old build before it is copied and replaced.
    Release();
    // Copies are needed, because LoadDefaults overwrites both the modules and the items.
    const Loadout oldEquipment = _equipment;
    const ItemSlots oldItems = _items;
    StartCharacterType = type;
    LoadDefaults(defaults);

    // The first two items are carried over by id, as fresh instances; those in later slots are
    // dropped.
    for (int slot = 0; slot < StartItemCount; ++slot)
        _items[slot] = ItemInstance(oldItems[slot].GUID());
    // A module survives a change of character unless it is a start module of some character. A won
    // leg thus stays, while the former character's start weapon gives way to the new one's.
    for (int slot = 0; slot < EquipmentTypeCount; ++slot)
        if (const std::string& guid = oldEquipment[slot].GUID(); !guid.empty() && !IsDefault(slot, guid))
            _equipment[slot] = CharacterModuleInstance(guid);
    // The carried pieces hold only ids until now, so this must come before listeners are told.
    Initialize();
    Refresh();
}

// KilledBy is not among the fields, so it is not stored with the points and counts.
void PlayerData::Describe(Fields& fields) {
    AbstractPlayerData::Describe(fields);
    fields("_startCharacterType", StartCharacterType);
    fields("_points", Points);
    fields("_killCount", KillCount);
    fields("_damageCount", DamageCount);
}

} // namespace halvorn
