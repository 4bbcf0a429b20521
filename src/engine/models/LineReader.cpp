/*
 * Cuts a line into words once, on construction, and hands them out through a cursor that only
 * moves forward. Word and Number test the next word before they step past it, so a failure throws
 * a LineError that quotes that word. The words are views into the caller's text.
 */
#include "engine/models/LineReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace halvorn {
namespace {

std::optional<float> ParseNumber(std::string_view word) {
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up, so "2x" is no number. "inf" and "nan", which from_chars
    // does parse, are refused too. An empty word fails as well, which makes AtNumber false at the
    // end.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

LineReader::LineReader(std::string_view line) {
    for (size_t start = line.find_first_not_of(' '); start < line.size();) {
        // A comma or colon is a word of its own even without blanks: "1 2,3" gives 1, 2, a comma
        // and 3. The max takes that one character; without it the word would be empty and the loop
        // would never advance.
        const size_t end = std::max(start + 1, std::min(line.find_first_of(" ,:", start), line.size()));
        _words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(' ', end);
    }
}

bool LineReader::AtNumber() const {
    return ParseNumber(Peek()).has_value();
}

bool LineReader::Accept(std::string_view word) {
    if (Peek() != word) {
        return false;
    }
    ++_next;
    return true;
}

std::string_view LineReader::Word(std::string_view what) {
    if (AtEnd()) {
        Expected(what);
    }
    return _words[_next++];
}

float LineReader::Number() {
    const std::optional<float> number = ParseNumber(Peek());
    if (!number) {
        Expected("a number");
    }
    ++_next;
    return *number;
}

float LineReader::NumberOr(float fallback) {
    return AtNumber() ? Number() : fallback;
}

int LineReader::Count(int minimum, int maximum) {
    const float number = Number();
    if (number != std::floor(number) || number < static_cast<float>(minimum) || number > static_cast<float>(maximum)) {
        throw LineError(fmt::format("{} is not a whole number from {} to {}", number, minimum, maximum));
    }
    return ToInt(number);
}

Vec3 LineReader::Vector() {
    // Braces evaluate from left to right, which keeps x, y and z in the order of the line.
    return Vec3{Number(), Number(), Number()};
}

Vec3 LineReader::Size() {
    const float first = Number();
    return AtNumber() ? Vec3{first, Number(), Number()} : Vec3(first);
}

std::vector<std::vector<float>> LineReader::Rows(size_t minimum, size_t maximum) {
    std::vector<std::vector<float>> rows;
    do {
        std::vector<float>& row = rows.emplace_back();
        // Up to the minimum a missing number throws; beyond it the row just ends.
        while (row.size() < minimum || (row.size() < maximum && AtNumber())) {
            row.push_back(Number());
        }
    } while (Accept(","));
    return rows;
}

void LineReader::ExpectEnd() const {
    if (!AtEnd()) {
        Expected("the end of the line");
    }
}

void LineReader::Expected(std::string_view what) const {
    throw LineError(AtEnd() ? fmt::format("expected {} at the end", what)
                            : fmt::format("expected {} but found \"{}\"", what, Peek()));
}

} // namespace halvorn
