/*
 * Describes, checks and hands out the starting loadouts. Describe ties the authored fields to the
 * tables, Finish reports loadouts that could not be used, and the two getters build new module
 * instances from the checked tables. The flag that forces the special loadout is not an authored
 * field; both getters read it on each call.
 */
#include "data/collectables/DefaultEquipmentConfiguration.h"

#include "data/FieldForms.h"

namespace halvorn {

Loadout DefaultEquipmentConfiguration::GetDefaultEquipment(StartCharacterType character) const {
    // The character comes from the save, so it may be none of the four.
    const auto index = static_cast<size_t>(character);
    // A negative value becomes a huge size_t in the cast, so this one comparison catches both
    // ends, and a bad character gets the first loadout.
    const EquipmentWrapper& own = _defaultEquipments[index < _defaultEquipments.size() ? index : 0];
    return (_forceSpecial ? _specialEquipment : own).Instantiate();
}

std::array<Loadout, Constants::CharacterTypeCount> DefaultEquipmentConfiguration::GetDefaultEquipments() const {
    std::array<Loadout, Constants::CharacterTypeCount> loadouts;
    // The forced loadout goes into entry 0 alone, while GetDefaultEquipment returns it for
    // whichever character is asked for.
    for (size_t i = 0; i < loadouts.size(); ++i)
        loadouts[i] = (_forceSpecial && i == 0 ? _specialEquipment : _defaultEquipments[i]).Instantiate();
    return loadouts;
}

void DefaultEquipmentConfiguration::Describe(Fields& fields) {
    DescribeTable<StartCharacterType>(fields, "defaultEquipments", _defaultEquipments).Required();
    FIELD(_specialEquipment).Required();
    FIELD(_startScraps).Min(0);
}

void DefaultEquipmentConfiguration::Finish(AssetProblems& problems) {
    for (const auto character : EnumValues<StartCharacterType>())
        _defaultEquipments[ToIndex(character)].Check(problems,
                                                     fmt::format("defaultEquipments.{}", EnumName(character)));
    _specialEquipment.Check(problems, "specialEquipment");
    problems.Require(!_startScraps.empty(), "startScraps", "needs an entry for each perk level from 0");
}

Loadout DefaultEquipmentConfiguration::EquipmentWrapper::Instantiate() const {
    Loadout loadout;
    // One index walks both arrays, so Loadout must not have more slots than Equipment. An empty
    // slot still gets an instance, built from null.
    for (size_t slot = 0; slot < loadout.size(); ++slot)
        loadout[slot] = CharacterModuleInstance(Equipment[slot]);
    return loadout;
}

void DefaultEquipmentConfiguration::EquipmentWrapper::Describe(Fields& fields) {
    for (const auto slot : EnumValues<EquipmentType>())
        fields(EnumName(slot), Equipment[ToIndex(slot)]);
}

void DefaultEquipmentConfiguration::EquipmentWrapper::Check(AssetProblems& problems, std::string_view field) const {
    for (const auto slot : EnumValues<EquipmentType>()) {
        const CharacterModuleConfiguration* module = Equipment[ToIndex(slot)];
        const CharacterModuleType wanted = ModuleTypeOf(slot);
        // A filled slot must hold the module type that belongs to it; an empty one is a problem
        // only if it is a body slot.
        if (module ? module->CharacterModuleType() != wanted : IsBodySlot(slot))
            problems.Add(fmt::format("{}.{}", field, EnumName(slot)),
                         fmt::format("needs a module of type {}", EnumName(wanted)));
    }
    // The loop above accepts null outside the body slots, so this separate test is what rejects a
    // loadout with neither weapon. One of the two is enough.
    problems.Require(Equipment[ToIndex(EquipmentType::LeftWeapon)] || Equipment[ToIndex(EquipmentType::RightWeapon)],
                     field, "needs a weapon");
}

} // namespace halvorn
