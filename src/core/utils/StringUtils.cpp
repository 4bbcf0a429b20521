#include "core/utils/StringUtils.h"

#include "engine/math/Random.h"
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace halvorn::StringUtils {
namespace {

constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t SecondsPerHour = 60 * SecondsPerMinute;
constexpr std::int64_t SecondsPerDay = 24 * SecondsPerHour;

/// A duration split into the units of a clock.
struct TimeParts {
    explicit TimeParts(std::int64_t seconds)
        : Days(seconds / SecondsPerDay), Hours(seconds % SecondsPerDay / SecondsPerHour),
          Minutes(seconds % SecondsPerHour / SecondsPerMinute), Seconds(seconds % SecondsPerMinute) {}

    std::int64_t Days, Hours, Minutes, Seconds;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsDigitOrMark(char c) {
    return IsDigit(c) || c == ',' || c == '.';
}

template <class T>
std::string FormatPlain(T value) {
    std::string text = fmt::format("{}", value);
    std::ranges::replace(text, '.', NumberStyle::Current().Decimal);
    return text;
}

template <class T>
std::string FormatEngineering(T value) {
    if (value >= T(1e3) && value < T(1e6))
        return FormatPlain(value / T(1e3)) + "k";
    if (value >= T(1e6) && value < T(1e9))
        return FormatPlain(value / T(1e6)) + "M";
    return FormatPlain(value);
}

} // namespace

std::string ToCurrencyString(int currency) {
    std::string text = FormatGrouped(currency);
    std::erase_if(text, [](char c) { return !IsDigitOrMark(c); });
    return text;
}

std::string GetFormattedPrice(std::int64_t price) {
    std::string text = FormatGrouped(price);
    std::erase_if(text, [](char c) { return !IsDigitOrMark(c) && !IsSpace(c); });
    return text;
}

std::string GetTimeString(std::int64_t milliseconds) {
    const TimeParts time(milliseconds / 1000);
    const std::string days = time.Days >= 1 ? fmt::format("{}d", time.Days) : "";
    return fmt::format("{}{:02}h {:02} {:02}", days, time.Hours, time.Minutes, time.Seconds);
}

std::string GetTimeString(float seconds) {
    const double withinDay = std::isfinite(seconds) ? std::fmod(double{seconds}, double{SecondsPerDay}) : 0.0;
    const TimeParts time(static_cast<std::int64_t>(withinDay));
    return fmt::format("{:02}:{:02}:{:02}", time.Hours, time.Minutes, time.Seconds);
}

std::string BytesToString(std::int64_t byteCount) {
    static constexpr std::array Units{"B", "KB", "MB", "GB", "TB", "PB", "EB"};
    double amount = static_cast<double>(byteCount);
    std::size_t unit = 0;
    for (; std::abs(amount) >= 1024.0; ++unit)
        amount /= 1024.0;
    return FormatPlain(std::nearbyint(amount * 10.0) / 10.0) + Units[unit];
}

std::string ToEngineeringNotation(int value) {
    return FormatEngineering(static_cast<double>(value));
}
std::string ToEngineeringNotation(float value) {
    return FormatEngineering(value);
}
std::string ToEngineeringNotation(double value) {
    return FormatEngineering(value);
}

std::string RandomString(int size) {
    constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
    std::string text;
    for (int i = 0; i < size; ++i)
        text += Alphabet[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Alphabet.size())))];
    return text;
}

std::string RandomString() {
    return RandomString(Random::Range(5, 15));
}

std::string Replace(std::string text, char target, std::string_view replacement, int depth) {
    for (std::size_t at = text.find(target); depth > 0 && at != std::string::npos; --depth) {
        text.replace(at, 1, replacement);
        at = text.find(target, replacement.empty() ? at : at + 1);
    }
    return text;
}

std::string RemoveTags(std::string_view text) {
    std::string plain;
    while (true) {
        const std::size_t open = text.find('<');
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos)
            return plain.append(text);
        plain.append(text.substr(0, open));
        text.remove_prefix(close + 1);
    }
}

std::string AddSpaceInFrontOfUpperCase(std::string_view identifier) {
    constexpr std::string_view Joiners = " _/#[{(";
    if (identifier.starts_with('_'))
        identifier.remove_prefix(1);

    std::string label;
    for (const char c : identifier) {
        if (label.empty()) {
            label += ToUpper(c);
            continue;
        }
        const char previous = label.back();
        if (IsUpper(c) && !IsUpper(previous) && !IsDigit(previous) && Joiners.find(previous) == std::string_view::npos)
            label += ' ';
        label += c;
    }
    return label;
}

bool IsNullOrEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}
bool IsNullOrWhiteSpace(const char* text) {
    return text == nullptr || IsNullOrWhiteSpace(std::string_view(text));
}
bool IsNullOrWhiteSpace(std::string_view text) {
    return std::ranges::all_of(text, IsSpace);
}

} // namespace halvorn::StringUtils
