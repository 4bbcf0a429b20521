#pragma once

#include "data/enums/CharacterEnums.h"
#include "data/stats/ValueModifier.h"

#include <span>
#include <vector>

namespace halvorn {

/// The tables from which the stat blocks of players and bosses start. They are part of the player manager's tuning.
struct CharacterStartValues {
    /// These seven have one row for each difficulty.
    std::vector<ModBaseValue> StartHeathPlayers;
    std::vector<ModBaseValue> StartHeathBosses;
    std::vector<ModBaseValue> StartResistancePlayers;
    std::vector<ModBaseValue> StartResistanceBosses;
    std::vector<ModBaseValue> StartDamagePlayers;
    std::vector<ModBaseValue> StartDamageBosses;
    /// The share by which a boss's health and shield grow with each level of the run.
    std::vector<float> BossHealthByLevelModifier;

    /// The damage bonus at each level of the `DamageBoost` perk. Entry 0 is unused.
    std::vector<float> DamageModifiers;

    std::vector<ValueModifier> WrennaModifiers;
    std::vector<ValueModifier> KatoroModifiers;
    std::vector<ValueModifier> IlsebetModifiers;

    /// What sets a start character apart; nothing for `Pimsel`.
    std::span<const ValueModifier> ModifiersOf(StartCharacterType character) const;

    void Describe(Fields& fields);
};

} // namespace halvorn
