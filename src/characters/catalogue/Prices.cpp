/*
 * Works out a price as a sum times a factor. PriceOf starts from the base price of the rarity and
 * adds the costs of the actions and modifiers. Modules then add their weapons and are scaled by
 * KindFactor, and anything else is scaled by the item factor. The rates come from the price list
 * that is passed in, and no state is kept between calls.
 */
#include "characters/catalogue/Prices.h"

#include "characters/catalogue/CatalogueSettings.h"
#include "core/Constants.h"
#include "data/actions/ActionConfiguration.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/entities/WeaponConfiguration.h"

namespace halvorn {
namespace {

/// Negative for a drawback.
float ModifierPrice(const ValueModifier& modifier, const PriceList& prices) {
    const EntityValueDataType stat = modifier.EntityTargetType();
    const ModBaseValue& unit = prices.ValueDataTypeCostsModifiers.at(stat);
    const ModBaseValue& change = modifier.ModBaseValue();
    // With unit prices of 10 for the base and 200 for the modifier, a change of base 3 and
    // modifier 0.1 gives 0.1 * 200 + 3 * 10 = 50. If less is better for the stat, that becomes
    // -50, and a reduction of the same size adds 50.
    const float price = modifier.ValueType() == ValueType::Float
                            ? modifier.FloatValue().Value() * unit.Modifier()
                            : change.Modifier() * unit.Modifier() + change.Base() * unit.Base();
    return prices.IsLowerBetter(stat) ? -price : price;
}

float WeaponsPrice(const CharacterModuleConfiguration& module) {
    float price = module.WeaponConfiguration() ? static_cast<float>(module.WeaponConfiguration()->Costs()) : 0;
    const SimpleExtensionModuleData* drone = module.SimpleData();
    // The weapon is paid for once per drone: at a cost of 40 and an amount of 2 it adds 80.
    if (module.CharacterModuleType() == CharacterModuleType::Drone && drone && drone->DroneWeapon())
        price += static_cast<float>(drone->DroneWeapon()->Costs()) * static_cast<float>(drone->DroneAmount());
    return price;
}

float KindFactor(const CharacterModuleConfiguration& module, const PriceList& prices) {
    const CharacterModuleType type = module.CharacterModuleType();
    // A weapon module without a weapon configuration counts as a shield and takes its own factor
    // instead of the one for weapons. At 0.75, a sum of 160 becomes 120.
    const bool isShield = type == CharacterModuleType::Weapon && !module.WeaponConfiguration();
    return isShield ? prices.ShieldCostModifier : prices.ModuleTypeCostModifiers[ToIndex(type)];
}

} // namespace

float PriceOf(const AbstractCollectableConfiguration& collectable, const PriceList& prices) {
    float price = prices.RarityCostModifiers[ToIndex(collectable.RarityType())];
    for (const ActionConfiguration* action : collectable.Actions())
        price += static_cast<float>(action->Costs());
    for (const ValueModifier& modifier : collectable.Modifiers())
        price += ModifierPrice(modifier, prices);

    if (const auto* module = dynamic_cast<const CharacterModuleConfiguration*>(&collectable))
        return (price + WeaponsPrice(*module)) * KindFactor(*module, prices);
    // The reroll costs are added after the factor, so ItemCostModifier does not scale them. A sum
    // of 100 at a factor of 1.2 and reroll costs of 500 gives 620.
    const bool isFreeReroll = collectable.GUID() == Constants::FreeRerollItemGUID;
    return price * prices.ItemCostModifier + (isFreeReroll ? prices.FreeRerollCosts : 0);
}

} // namespace halvorn
