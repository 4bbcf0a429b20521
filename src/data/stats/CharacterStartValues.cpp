/*
 * Maps a start character to its modifier list and sets the rules that the start tables must meet
 * when they are loaded. A table by difficulty needs a row for each `DifficultyType`, and a health
 * row also needs a positive base.
 */
#include "data/stats/CharacterStartValues.h"

#include "core/settings/SettingTypes.h"
#include "engine/assets/Fields.h"

#include <algorithm>

namespace halvorn {

// The span looks into this object's own vectors, so it must not outlive them or be kept across a
// reload.
std::span<const ValueModifier> CharacterStartValues::ModifiersOf(StartCharacterType character) const {
    switch (character) {
    case StartCharacterType::Wrenna: return WrennaModifiers;
    case StartCharacterType::Katoro: return KatoroModifiers;
    case StartCharacterType::Ilsebet: return IlsebetModifiers;
    default: return {};
    }
}

void CharacterStartValues::Describe(Fields& fields) {
    const size_t rows = EnumValues<DifficultyType>().size();
    FIELD(StartHeathPlayers).Required().Count(rows);
    FIELD(StartHeathBosses).Required().Count(rows);
    FIELD(StartResistancePlayers).Required().Count(rows);
    FIELD(StartResistanceBosses).Required().Count(rows);
    FIELD(StartDamagePlayers).Required().Count(rows);
    FIELD(StartDamageBosses).Required().Count(rows);
    FIELD(BossHealthByLevelModifier).Required().Count(rows);
    FIELD(DamageModifiers).Required();
    FIELD(WrennaModifiers);
    FIELD(KatoroModifiers);
    FIELD(IlsebetModifiers);

    // An empty table passes this test, as `any_of` finds nothing in it; the row counts above deal
    // with that case.
    const auto requireHealth = [&](std::string_view key, const std::vector<ModBaseValue>& table) {
        if (std::ranges::any_of(table, [](const ModBaseValue& row) { return row.Base() <= 0.0f; }))
            fields.Fail(key, "every row needs a base above 0");
    };
    requireHealth("startHeathPlayers", StartHeathPlayers);
    requireHealth("startHeathBosses", StartHeathBosses);
}

} // namespace halvorn
