#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Math.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

/// A fault in a line of a model, a clip or a condition. The asset that owns the line adds file and field.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Runs `read`, and reports a LineError that it throws as a problem of the field.
template <class Reader>
void ReportLineErrors(AssetProblems& problems, std::string_view field, Reader&& read) {
    try {
        read();
    } catch (const LineError& error) {
        problems.Add(field, error.what());
    }
}

/// Reads one line of the short notation that models and clips are written in: words and numbers between blanks,
/// with commas between groups. Every read throws a LineError when the line holds something else.
class LineReader {
public:
    /// The line must outlive the reader.
    explicit LineReader(std::string_view line);

    bool AtEnd() const { return _next == _words.size(); }
    bool AtNumber() const;
    /// The next word without taking it; empty at the end.
    std::string_view Peek() const { return AtEnd() ? std::string_view() : _words[_next]; }
    /// Takes the next word when it is this one.
    bool Accept(std::string_view word);
    /// Takes any word; `what` names it in the error.
    std::string_view Word(std::string_view what);
    float Number();
    /// The next number, or the fallback when a word or the end follows.
    float NumberOr(float fallback);
    /// A whole number within both limits.
    int Count(int minimum, int maximum);
    Vec3 Vector();
    /// Three numbers, or one that stands for all three.
    Vec3 Size();
    /// Groups of `minimum` to `maximum` numbers between commas.
    std::vector<std::vector<float>> Rows(size_t minimum, size_t maximum);
    void ExpectEnd() const;

private:
    [[noreturn]] void Expected(std::string_view what) const;

    std::vector<std::string_view> _words;
    size_t _next = 0;
};

} // namespace halvorn
