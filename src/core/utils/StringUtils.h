#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

/// Numbers, times and identifiers as text. Numbers follow the selected locale.
namespace halvorn::StringUtils {

/// The amount's digits and group marks, without sign or symbol: -1234 gives "1,234".
std::string ToCurrencyString(int currency);

/// Like ToCurrencyString, but a locale that groups digits with spaces keeps them.
std::string GetFormattedPrice(std::int64_t price);

/// "1d01h 01 01"; the days only when there is at least one.
std::string GetTimeString(std::int64_t milliseconds);

/// "01:02:03"; whole days are dropped.
std::string GetTimeString(float seconds);

/// "1.5KB", in powers of 1024 and to one decimal.
std::string BytesToString(std::int64_t byteCount);

/// "1.5k" for thousands and "2.5M" for millions; any other value as it is.
std::string ToEngineeringNotation(int value);
std::string ToEngineeringNotation(float value);
std::string ToEngineeringNotation(double value);

/// The MD5 digest as 32 lower-case hexadecimal digits. A checksum: it protects nothing.
std::string Md5Sum(std::string_view text);

/// `size` random letters and digits.
std::string RandomString(int size);

/// 5 to 14 random letters and digits.
std::string RandomString();

/// Replaces the first `depth` occurrences of `target`. The scan resumes at the second character of what it inserted.
std::string Replace(std::string text, char target, std::string_view replacement, int depth);

/// The text without its rich-text tags.
std::string RemoveTags(std::string_view text);

/// Turns an identifier into a label: "_maximumSpeed" gives "Maximum Speed".
std::string AddSpaceInFrontOfUpperCase(std::string_view identifier);

/// True for a null pointer too.
bool IsNullOrEmpty(const char* text);
inline bool IsNullOrEmpty(std::string_view text) {
    return text.empty();
}

/// True for a null pointer too.
bool IsNullOrWhiteSpace(const char* text);
bool IsNullOrWhiteSpace(std::string_view text);

/// A grid indexed [x][y] as debug text, the highest row first. Columns may differ in length.
template <class T>
std::string GetFormattedTwoDimensionalArray(const std::vector<std::vector<T>>& columns) {
    std::size_t height = 0;
    for (const std::vector<T>& column : columns)
        height = column.size() > height ? column.size() : height;

    std::string text;
    for (std::size_t y = height; y-- > 0;) {
        for (std::size_t x = 0; x < columns.size(); ++x) {
            if (y < columns[x].size())
                text += fmt::format("[{0},{1}] {2}  ", x, y, columns[x][y]);
        }
        text += '\n';
    }
    return text;
}

} // namespace halvorn::StringUtils
