/*
 * Picks loading screen hints by the time each was last shown, which is kept as text among the
 * preferences. Initialize reads those times once and sorts the indexes of the hints; GetNextHint
 * then walks that order round and round and writes a new time for each hint it hands out. The new
 * times take effect at the next start.
 */
#include "hud/HintsManager.h"

#include "core/settings/SettingsManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace halvorn {
namespace {

/// The same in every language. Texts of this form sort by their time.
constexpr char TimeFormat[] = "%Y-%m-%d %H:%M:%S";

std::string TimeText(const std::tm& time) {
    std::array<char, 32> text{};
    // The text has 19 characters and fits the buffer with its closing zero.
    return {text.data(), std::strftime(text.data(), text.size(), TimeFormat, &time)};
}

std::string Now() {
    const auto now = static_cast<std::time_t>(Clock::WallTime());
    std::tm local{};
    localtime_r(&now, &local);
    return TimeText(local);
}

/// Empty, and so the earliest, for a time that is missing or cannot be read.
std::string LastShown(const std::string& preferenceKey) {
    // The text is read and written out again, and counts only if both are the same. A month with
    // one digit would come back with two, and so be treated as never shown.
    const std::string stored = Preferences::Instance()->GetString(preferenceKey).value_or("");
    std::tm time{};
    std::istringstream(stored) >> std::get_time(&time, TimeFormat);
    return TimeText(time) == stored ? stored : "";
}

bool Contains(const std::vector<LocalizedText>& keys, const LocalizedText& key) {
    return std::ranges::find(keys, key) != keys.end();
}

} // namespace

void HintSettings::Describe(Fields& fields) {
    FIELD(HintKeys).NoGaps();
    FIELD(IgnoreOnTouch).NoGaps();
    FIELD(PrefPrefix);
}

void HintSettings::Finish(AssetProblems& problems) {
    for (const LocalizedText& key : IgnoreOnTouch)
        problems.Require(Contains(HintKeys, key), "ignoreOnTouch", key.Key + " is not among the hints");
}

void HintsManager::Initialize() {
    std::vector<std::pair<std::string, size_t>> timesAndIndexes;
    for (size_t index = 0; index < _settings.HintKeys.size(); ++index) {
        const LocalizedText& hint = _settings.HintKeys[index];
        if (!SettingsManager::UseTouchUI() || !Contains(_settings.IgnoreOnTouch, hint))
            timesAndIndexes.emplace_back(LastShown(_settings.PrefPrefix + hint.Key), index);
    }
    // Pairs are compared by time and then by index, so hints never shown come first, in the order
    // of the settings.
    std::ranges::sort(timesAndIndexes);
    for (const auto& [time, index] : timesAndIndexes)
        _sortedKeyIndexes.push_back(index);
}

std::string HintsManager::GetNextHint() {
    // This also keeps the modulo below from dividing by zero.
    if (_sortedKeyIndexes.empty())
        return {};
    const LocalizedText& hint = _settings.HintKeys[_sortedKeyIndexes[_index]];
    _index = (_index + 1) % _sortedKeyIndexes.size();
    Preferences::Instance()->SetString(_settings.PrefPrefix + hint.Key, Now());
    Preferences::Instance()->Save();
    return hint.Get();
}

void HintsManager::Test(int index) const {
    // An index out of range throws here.
    Log::Write(LogLevel::Info, _settings.HintKeys.at(index).Get());
}

} // namespace halvorn
