/*
 * Reads typed player settings from a preference store as they are constructed, with the default
 * standing in for a missing key, and writes them back under the same key. Write only changes the
 * store; saving is a separate call, except that a repaired float, a reverted enum and a
 * confirmation are saved at once. Enums are stored by name, with a second key that holds the last
 * confirmed name, so that a later read can undo a change nobody confirmed.
 */
#include "core/settings/Setting.h"

#include "core/utils/MathUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <cctype>

namespace halvorn {
namespace {

// A value below the minimum gives way to the default and is not raised to the minimum: with
// minimum 1 and default 5, a stored 0 reads as 5. The store itself is left as it is.
int ReadAtLeast(const PreferenceStore& store, std::string_view key, int defaultValue, int minimum) {
    const int stored = store.GetInt(key).value_or(defaultValue);
    return stored >= minimum ? stored : defaultValue;
}

float ReadWithin(PreferenceStore& store, const std::string& key, float defaultValue, FloatRange range) {
    const std::optional<float> stored = store.GetFloat(key);
    if (!stored)
        return defaultValue;
    // In a range of 0 to 1, a stored 1.5 becomes 1, and the repaired value is written back so that
    // the warning does not return at the next start.
    const float inside = Clamp(*stored, range.min, range.max);
    if (inside != *stored) {
        // Has to come before SetFloat, while the store still holds the value as it was found.
        store.KeepOriginal();
        Log::Warning("The setting {} was {}, outside {}; it is now {}", key, *stored, range.ToString(), inside);
        store.SetFloat(key, inside);
        store.Save();
    }
    return inside;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // Names of different lengths are unequal. The bytes are taken as unsigned because std::tolower
    // is undefined for negative values other than EOF.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

/// Puts the last confirmed name back, if there is one.
void RevertUnconfirmed(PreferenceStore& store, const std::string& key, const std::string& defaultName) {
    const std::string previousKey = key + StoredEnum::PreviousPostfix;
    if (!store.Has(previousKey))
        return;
    const std::string previous = store.GetString(previousKey).value_or(defaultName);
    const std::string current = store.GetString(key).value_or(defaultName);
    if (previous != current) {
        Log::Warning("Reverting {} from {} back to {}", key, current, previous);
        store.SetString(key, previous);
    }
    // Removed even when the names agree; left behind, it would stop Write from recording the next
    // confirmed name.
    store.Remove(previousKey);
    store.Save();
}

} // namespace

void AbstractSetting::Save() {
    _store.Save();
}

// Kept as an integer, where 1 means true and any other stored number reads as false.
BoolSetting::BoolSetting(PreferenceStore& store, const std::string& playerPrefKey, bool defaultValue)
    : Setting(store, playerPrefKey, defaultValue, store.GetInt(playerPrefKey).value_or(defaultValue ? 1 : 0) == 1) {}

void BoolSetting::Write(const bool& value) {
    _store.SetInt(PlayerPrefKey(), value ? 1 : 0);
}

// The base is built before the members, so the read uses the range parameter and not _range, which
// is not set yet. Two decimals give a multiplier of 100.
FloatSetting::FloatSetting(PreferenceStore& store, const std::string& playerPrefKey, float defaultValue, int decimals,
                           FloatRange range)
    : Setting(store, playerPrefKey, defaultValue, ReadWithin(store, playerPrefKey, defaultValue, range)),
      _multiplier(static_cast<float>(std::pow(10, decimals))), _range(range) {}

void FloatSetting::Write(const float& value) {
    _store.SetFloat(PlayerPrefKey(), value);
}

float FloatSetting::Adjust(float value) const {
    return MathUtils::Round(value, _multiplier);
}

// The lowest integer as minimum lets every stored value through.
IntSetting::IntSetting(PreferenceStore& store, const std::string& playerPrefKey, int defaultValue)
    : IntSetting(store, playerPrefKey, defaultValue, IntMin) {}

IntSetting::IntSetting(PreferenceStore& store, const std::string& playerPrefKey, int defaultValue, int minimum)
    : Setting(store, playerPrefKey, defaultValue, ReadAtLeast(store, playerPrefKey, defaultValue, minimum)) {}

void IntSetting::Write(const int& value) {
    _store.SetInt(PlayerPrefKey(), value);
}

StringSetting::StringSetting(PreferenceStore& store, const std::string& playerPrefKey, const std::string& defaultValue)
    : Setting(store, playerPrefKey, defaultValue, store.GetString(playerPrefKey).value_or(defaultValue)) {}

void StringSetting::Write(const std::string& value) {
    _store.SetString(PlayerPrefKey(), value);
}

int StoredEnum::Read(PreferenceStore& store, const std::string& key, const EnumTable& table, int defaultValue,
                     bool requiresConfirmation) {
    const std::string defaultName(table.NameOf(defaultValue));
    // Runs before the name is read, so the lookup below already sees the restored name.
    if (requiresConfirmation && store.GetBool(ConfirmationKey).value_or(false))
        RevertUnconfirmed(store, key, defaultName);

    const std::string name = store.GetString(key).value_or(defaultName);
    for (const EnumTable::Entry& entry : table.Entries()) {
        if (EqualIgnoringCase(entry.Name, name))
            return entry.Value;
    }
    // Reached when the stored name matches no entry. The value 0 is used if the table names it; a
    // table with only 1 and 2 falls back on the default.
    return table.NameOf(0).empty() ? defaultValue : 0;
}

// After a confirmed A, changes to B and then C leave A under the second key and C under the first,
// so a revert goes back to A and not to B.
void StoredEnum::Write(PreferenceStore& store, const std::string& key, std::string_view oldName,
                       std::string_view newName) {
    // However many changes follow, the second key keeps the value that was last confirmed.
    if (const std::string previousKey = key + PreviousPostfix; !store.Has(previousKey))
        store.SetString(previousKey, std::string(oldName));
    store.SetString(key, std::string(newName));
}

void StoredEnum::Confirm(PreferenceStore& store, const std::string& key) {
    // Without the second key the current name counts as confirmed, and the next Write records it
    // as the one to return to.
    store.Remove(key + PreviousPostfix);
    store.Save();
}

} // namespace halvorn
