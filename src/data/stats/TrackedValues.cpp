/*
 * Applies changes to stat values and files them in the inherited change history. A tracked change
 * hands the old value to Record first and alters the value afterwards; swapped, the history would
 * hold the new value as the old one. When Record returns false, the value still changes.
 */
#include "data/stats/TrackedValues.h"

#include "engine/assets/Fields.h"
#include "engine/base/Log.h"

#include <functional>

namespace halvorn {
namespace {

constexpr std::size_t ValueHashFactor = 17;
constexpr std::size_t ModifierHashFactor = 23;

void ReportLostEvent(std::string_view kind, std::string_view ending = "") {
    Log::Error("{} Value was changed more than 3 times in one frame. At least one event in the event history will get "
               "lost!{}",
               kind, ending);
}

template <typename T>
std::string HistoryText(const ChangeHistory<T>& history) {
    return fmt::format("frame: {} | {} : {} | {} : {})", history.ValueFrame(), history.PreviousValue(),
                       history.PreviousValueFrame(), history.PrepreviousValue(), history.PrepreviousValueFrame());
}

} // namespace

template <typename T>
void TrackedValue<T>::Change(T amount, int frameNumber, float frameTime, T upgradeModifier) requires IsNumber {
    Stamp(frameNumber, frameTime);
    if constexpr (std::same_as<T, int>) // Unsigned, so that an overflow wraps.
        _value = static_cast<int>(static_cast<unsigned>(_value) +
                                  static_cast<unsigned>(amount) * static_cast<unsigned>(upgradeModifier));
    else
        _value += amount * upgradeModifier;
}

template <typename T>
void TrackedValue<T>::Change(T newValue, int frameNumber, float frameTime) requires(!IsNumber) {
    Stamp(frameNumber, frameTime);
    _value = newValue;
}

template <typename T>
void TrackedValue<T>::Stamp(int frameNumber, float frameTime) {
    // The `||` skips Record for UntrackedFrame, so such a change alters the value without a
    // history entry.
    if (frameNumber == UntrackedFrame || this->Record(_value, frameNumber, frameTime))
        return;
    if constexpr (std::same_as<T, int>)
        ReportLostEvent("Int");
    else if constexpr (std::same_as<T, bool>)
        ReportLostEvent("Bool", " ");
}

template <typename T>
std::size_t TrackedValue<T>::GetHashCode() const {
    return std::hash<T>{}(_value)*ValueHashFactor;
}

template <typename T>
std::string TrackedValue<T>::ToString() const {
    return fmt::format("{} ({}", _value, HistoryText(*this));
}

// The member templates are defined in this file, so other files can link against them only for the
// types instantiated here.
template class TrackedValue<float>;
template class TrackedValue<int>;
template class TrackedValue<bool>;

void ModBaseValue::Change(const ModBaseValue& change, int frameNumber, float frameTime, float upgradeModifier) {
    // The history gets the effective value, so it must be taken before either part moves.
    if (frameNumber != UntrackedFrame && !Record(Value(), frameNumber, frameTime))
        ReportLostEvent("Mod Base");
    // The parts scale separately: base 10 and modifier 0.5 (worth 15), changed by base 5 and
    // modifier 0.1 at upgradeModifier 2, become 20 and 0.7, worth 34.
    _modifier += change._modifier * upgradeModifier;
    _base += change._base * upgradeModifier;
}

std::size_t ModBaseValue::GetHashCode() const {
    // Agrees with Equals, not with `==`: base 0 with modifiers 0 and 0.5 is equal under `==` but
    // may hash differently.
    return std::hash<float>{}(_base)*ValueHashFactor + std::hash<float>{}(_modifier)*ModifierHashFactor;
}

std::string ModBaseValue::ToString() const {
    return fmt::format("{} (base: {} modifier: {}  {}", Value(), _base, _modifier, HistoryText(*this));
}

void ModBaseValue::Describe(Fields& fields) {
    FIELD(_base);
    FIELD(_modifier);
}

} // namespace halvorn
