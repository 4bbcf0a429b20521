/*
 * Turns numbers into text with a language's own marks. Percentages and patterned numbers first
 * become the digits of a rounded whole number, scaled by a power of ten; sign, grouping and
 * decimal mark are then added as text. Those two drop the minus when the digits round to zero.
 * Infinities and NaN are sorted out before digits are made.
 */
#include "engine/text/NumberFormat.h"

#include "engine/text/Localization.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace halvorn {
namespace {

constexpr std::size_t GroupLength = 3;

// Expects a value that is not finite; a finite one would come out as an infinity.
std::string NameOfNonFinite(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-∞" : "∞";
}

/// The digits of |value| × 10^decimals, rounded. Works on the shortest decimal form, so that 0.15f is the half that
/// its author meant and not the binary fraction just below or above it.
std::string ScaledDigits(float value, std::size_t decimals) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.begin(), buffer.end(), std::abs(value), std::chars_format::scientific).ptr;
    const std::string_view text(buffer.data(), end);
    const std::size_t e = text.find('e');
    // Raising the exponent scales the number in its decimal form: 0.125 with two decimals goes
    // from 1.25e-01 to 1.25e1, which is 12.5.
    const int exponent = std::stoi(std::string(text.substr(e + 1))) + static_cast<int>(decimals);
    const std::string shifted = fmt::format("{}e{}", text.substr(0, e), exponent);
    double scaled = 0;
    std::from_chars(shifted.data(), shifted.data() + shifted.size(), scaled);
    // Rounded before it is formatted, because the formatter alone would take the half 12.5 to the
    // even 12.
    return fmt::format("{:.0f}", std::round(scaled));
}

std::string Grouped(std::string digits, bool negative, NumberStyle style) {
    // Works from the right, so an insertion does not move the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (std::size_t at = digits.size(); at > GroupLength;) {
        at -= GroupLength;
        digits.insert(at, 1, style.Group);
    }
    return negative && digits != "0" ? "-" + digits : digits;
}

std::size_t CountForced(std::string_view pattern) {
    return static_cast<std::size_t>(std::ranges::count(pattern, '0'));
}

} // namespace

NumberStyle NumberStyle::Current() {
    const Locale* locale = Localization::Instance() ? Localization::Instance()->SelectedLocale() : nullptr;
    return locale ? locale->Numbers() : NumberStyle{};
}

std::string FormatGrouped(std::int64_t value, NumberStyle style) {
    // Negating as unsigned also gives the right magnitude for the smallest 64-bit value, which has
    // no positive counterpart.
    const auto bits = static_cast<std::uint64_t>(value);
    return Grouped(std::to_string(value < 0 ? 0 - bits : bits), value < 0, style);
}

std::string FormatPercent(float share, NumberStyle style) {
    std::string text =
        std::isfinite(share) ? Grouped(ScaledDigits(share, 2), share < 0, style) : NameOfNonFinite(share);
    std::erase(text, ' ');
    return text + "%";
}

std::string FormatShortest(float value, NumberStyle style) {
    if (!std::isfinite(value)) {
        return NameOfNonFinite(value);
    }
    // Negative zero would otherwise be written with its sign.
    std::string text = fmt::format("{}", value == 0 ? 0.0f : value);
    std::ranges::replace(text, '.', style.Decimal);
    return text;
}

std::string FormatNumber(float value, std::string_view pattern, NumberStyle style) {
    if (!std::isfinite(value)) {
        return NameOfNonFinite(value);
    }
    const std::size_t point = pattern.find('.');
    const std::string_view fractionPattern = point == std::string_view::npos ? "" : pattern.substr(point + 1);
    const std::size_t decimals = fractionPattern.size();

    std::string digits = ScaledDigits(value, decimals);
    const bool isZero = digits == "0";
    // Pads to at least the number of decimals, so that the split below has enough digits. With
    // "0.00", 0.05 gives 5, which is padded to 005 and split into 0 and 05.
    digits = fmt::format("{:0>{}}", isZero ? "" : digits, decimals + CountForced(pattern.substr(0, point)));

    std::string text = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(text.size());
    // With "#.#", 2 gives the digits 20; the optional 0 is dropped, and the decimal mark with it.
    while (fraction.size() > CountForced(fractionPattern) && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += style.Decimal + fraction;
    }
    return value < 0 && !isZero ? "-" + text : text;
}

} // namespace halvorn
