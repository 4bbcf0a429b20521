/*
 * Rolls a boss's modules and items for its level, keeps a handle to its robot, and decides whose
 * default modules repair its build.
 */
#include "players/BossData.h"

#include "characters/CharacterModulesManager.h"
#include "players/BossController.h"
#include "players/PlayerManager.h"

namespace halvorn {

BossData::BossData(int index, int level, bool isEventBoss) : AbstractPlayerData(index) {
    _equipment = CharacterModulesManager::Instance()->GetBossEquipment(level, isEventBoss);
    _items = CharacterModulesManager::Instance()->GetBossItems(level, isEventBoss);
}

BossController* BossData::CurrentInstance() const {
    return _currentInstance.Get();
}

void BossData::SetCurrentInstance(BossController* robot) {
    _currentInstance = robot;
}

AbstractPlayerController* BossData::Robot() const {
    return CurrentInstance();
}

StartCharacterType BossData::RepairCharacter() const {
    // A boss borrows the character of the save slot with its own index: boss 0 takes that of slot
    // 0. The range is checked before PlayerDatas is indexed; without save data or a matching slot,
    // Pimsel serves.
    const bool hasSlot = PlayerManager::HasSaveData() && _index >= 0 && _index < Constants::MaximumPlayerCount;
    return hasSlot ? PlayerManager::SaveData().PlayerDatas[_index].StartCharacterType : StartCharacterType::Pimsel;
}

} // namespace halvorn
