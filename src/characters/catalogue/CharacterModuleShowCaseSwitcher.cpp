/*
 * Plays a timed show of the catalogue's modules on the first player. Run notes the worn build and
 * deals a shuffled queue to each slot. Update then takes one module per interval from TakeNext,
 * equips it on the slot `_typesIndex` and moves on with NextSlot. Once the queues are empty,
 * TakeNext hands back the noted build slot by slot, and when that is used up Update stops the
 * show.
 */
#include "characters/catalogue/CharacterModuleShowCaseSwitcher.h"

#include "core/utils/ExtensionMethods.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/ui/UIButton.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {

void CharacterModuleShowCaseSwitcher::Settings::Describe(Fields& fields) {
    FIELD(Interval).Min(0);
    FIELD(IgnoreTypes);
}

void CharacterModuleShowCaseSwitcher::Wake() {
    if (UIButton* button = Owner().GetComponent<UIButton>())
        button->OnClick.Subscribe(this, &CharacterModuleShowCaseSwitcher::Toggle);
}

void CharacterModuleShowCaseSwitcher::Run() {
    const Loadout& worn = PlayerManager::SaveData().FirstPlayer().Equipment();
    std::ranges::transform(worn, _startEquipment.begin(),
                           [](const CharacterModuleInstance& module) { return std::optional(module.Configuration()); });
    // The worn build has to be noted before this call, because DealModules dereferences the noted
    // entry of each slot.
    DealModules();
    // A time in the past lets the next Update switch without waiting.
    _nextSwitchTime = -1;
    // Stays on the current slot if it may be used and otherwise moves to the next one. If all
    // slots are ignored, the show does not start.
    _isRunning = !IsIgnored(_typesIndex) || NextSlot();
}

void CharacterModuleShowCaseSwitcher::DealModules() {
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        const auto modules = AssetCatalog::Instance()->WithLabels<CharacterModuleConfiguration>(
            {CharacterModuleConfiguration::Label, CharacterModuleConfiguration::EnabledLabel,
             EnumName(ModuleTypeOf(slot))});
        // The hands take the weapons in turns.
        const size_t stride = ModuleTypeOf(slot) == CharacterModuleType::Weapon ? 2 : 1;
        auto& dealt = _configs[ToIndex(slot)];
        dealt.clear();
        // With five weapons, numbered 0 to 4, the left hand gets 0, 2 and 4 and the right hand
        // gets 1 and 3.
        for (size_t i = slot == EquipmentType::RightWeapon ? 1 : 0; i < modules.size(); i += stride)
            dealt.push_back(modules[i]);
        // The worn module is left out here, as it comes back at the end of the show.
        std::erase(dealt, *_startEquipment[ToIndex(slot)]);
        ExtensionMethods::Shuffle(dealt);
    }
}

void CharacterModuleShowCaseSwitcher::Update() {
    if (!_isRunning || Clock::Now() <= _nextSwitchTime)
        return;
    // The optional may hold a null pointer, which empties the slot. Only an optional without a
    // value ends the show.
    const std::optional<CharacterModuleConfiguration*> module = TakeNext();
    if (!module)
        return Stop();
    _nextSwitchTime = Clock::Now() + _settings.Interval;
    PlayerManager::SaveData().FirstPlayer().Equip(*module ? CharacterModuleInstance(*module)
                                                          : CharacterModuleInstance(),
                                                  static_cast<EquipmentType>(_typesIndex));
    NextSlot();
}

std::optional<CharacterModuleConfiguration*> CharacterModuleShowCaseSwitcher::TakeNext() {
    // Returning from the body skips the NextSlot in the loop header, so `_typesIndex` still names
    // the slot that the module belongs to when Update equips it.
    for (int tried = 0; tried < EquipmentTypeCount; ++tried, NextSlot()) {
        if (auto& waiting = _configs[_typesIndex]; !waiting.empty()) {
            CharacterModuleConfiguration* module = waiting.front();
            waiting.erase(waiting.begin());
            return module;
        }
    }
    // A slot that was empty is emptied again, so that the show leaves the build as it found it.
    for (int tried = 0; tried < EquipmentTypeCount; ++tried, NextSlot())
        if (_startEquipment[_typesIndex])
            return std::exchange(_startEquipment[_typesIndex], std::nullopt);
    return std::nullopt;
}

// The last try comes back to the slot it started from, so with a single usable slot the index
// stays there and the result is still true.
bool CharacterModuleShowCaseSwitcher::NextSlot() {
    for (int tried = 0; tried < EquipmentTypeCount; ++tried) {
        _typesIndex = (_typesIndex + 1) % EquipmentTypeCount;
        if (!IsIgnored(_typesIndex))
            return true;
    }
    return false;
}

bool CharacterModuleShowCaseSwitcher::IsIgnored(int slot) const {
    return std::ranges::count(_settings.IgnoreTypes, static_cast<EquipmentType>(slot)) > 0;
}

} // namespace halvorn
