/*
 * Chooses what a chest gives and puts a new item into effect in the middle of a level.
 * ChooseReward only reads its situation and draws random numbers. EquipInLevel changes the player:
 * it makes room first, then equips, then hands the item's actions and modifiers to the managers
 * and wakes the drones that were gained.
 */
#include "levels/props/ChestReward.h"

#include "actions/ActionManager.h"
#include "characters/CharacterModulesManager.h"
#include "data/collectables/ItemConfiguration.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "horde/EntityManager.h"
#include "players/PlayerController.h"
#include "players/PlayerData.h"

namespace halvorn {
namespace {

void DropCheapestItem(PlayerData& player) {
    int cheapest = -1;
    int lowestCosts = IntMax;
    for (int slot = 0; slot < std::ssize(player.Items()); ++slot) {
        const ItemConfiguration* item = player.Items()[slot].Configuration();
        // An empty slot costs IntMax, which is never below lowestCosts, so it is never picked. On
        // a tie the first slot stays: costs of 30, 20 and 20 drop slot 1.
        const int costs = item ? CharacterModulesManager::Instance()->GetCosts(*item, false) : IntMax;
        if (costs < lowestCosts) {
            cheapest = slot;
            lowestCosts = costs;
        }
    }
    if (cheapest < 0)
        return;
    Log::Warning("Not enough space to equip new item, dropping cheapest one: {}",
                 player.Items()[cheapest].Configuration()->AssetName());
    player.Remove(cheapest);
}

int DroneCount(const PlayerData& player) {
    const CharacterModuleConfiguration* module = player.Equipment(EquipmentType::Drone).Configuration();
    if (!module || !module->SimpleData())
        return 0;
    const ModBaseValue own(static_cast<float>(module->SimpleData()->DroneAmount()));
    return ToInt((own + player.CurrentInstance()->EntityValueData().DroneExtraAmount).Value());
}

} // namespace

RewardType ChestSituation::ChooseReward(RandomGenerator& random) const {
    // With a threshold of 0.33 and health of 0.11, the chance is 1 - 0.11 / 0.33, about 0.67.
    if (PlayerHealth < HealthTreshold && random.Value() <= 1 - PlayerHealth / HealthTreshold)
        return RewardType::Health;

    const bool isLastChance = ClosedChestAmount == 0 && LootIndex == 0;
    if (!IsFirstChestEver && !isLastChance && random.Value() > ItemProbability)
        return RewardType::Scrap;
    // This comes after the forced item cases, so even the first chest gives scrap when no choices
    // are left.
    if (LootIndex >= NumberOfRewardChoices) {
        Log::Warning("All items used up, using scrap as fallback");
        return RewardType::Scrap;
    }
    return RewardType::Item;
}

void EquipInLevel(PlayerData& player, ItemConfiguration& item, bool isUpgraded) {
    if (!player.HasSpaceForNewItem())
        DropCheapestItem(player);
    const int slot = player.Equip(ItemInstance(&item));
    if (slot >= 0 && isUpgraded)
        player.Items()[slot].Update();

    PlayerController* robot = player.CurrentInstance();
    if (!robot)
        return;
    for (ActionConfiguration* action : item.Actions())
        ActionManager::Instance()->AddPlayerAction(*action, robot->EntityIndex(), EquipmentType::LeftWeapon,
                                                   isUpgraded);

    // Counted before the modifiers, as they can raise DroneExtraAmount. Going from 1 to 3 wakes
    // two drones; a lower count wakes none.
    const int dronesBefore = DroneCount(player);
    for (const ValueModifier& modifier : item.Modifiers())
        EntityManager::Instance()->ModifyPlayerValueData(player.Index(), modifier, isUpgraded);
    for (int gained = DroneCount(player) - dronesBefore; gained > 0; --gained)
        robot->ActivateSpareDrone();
}

} // namespace halvorn
