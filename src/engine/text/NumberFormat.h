#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvorn {

/// The marks a language writes its numbers with.
struct NumberStyle {
    char Group = ',';
    char Decimal = '.';

    /// The selected locale's style; English when there is no localisation.
    static NumberStyle Current();
};

/// A whole number with its thousands set apart: "-12,345".
std::string FormatGrouped(std::int64_t value, NumberStyle style = NumberStyle::Current());

/// A share as a whole percentage, halves rounded away from zero: 0.125 gives "13%", 12.5 "1,250%". No space is
/// written, not even where a language sets its thousands apart by one.
std::string FormatPercent(float share, NumberStyle style = NumberStyle::Current());

/// The fewest digits that read back as the same float: "0.1", "3", "∞".
std::string FormatShortest(float value, NumberStyle style = NumberStyle::Current());

/// Writes a number by a pattern in which '0' is a digit that always shows and '#' one that shows when it is needed.
/// "0.0" turns 2 into "2.0"; "#.#" turns 0.5 into ".5", 2 into "2" and 0 into "". Halves round away from zero.
std::string FormatNumber(float value, std::string_view pattern, NumberStyle style = NumberStyle::Current());

} // namespace halvorn
