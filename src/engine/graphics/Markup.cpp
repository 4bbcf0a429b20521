/*
 * Turns XML text into a tree of elements by recursive descent, and picks the numbers out of loose
 * text. A reader holds the unread rest of the text and the current line, and consumes both only
 * through Take, so errors can name the right line. Accept tries a token and Expect insists on it.
 * The tree owns its strings, so the text is needed only during the parse.
 */
#include "engine/graphics/Markup.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace halvorn {
namespace {

constexpr std::string_view Blanks = " \t\r\n";
constexpr std::string_view NameEnds = " \t\r\n=/<>\"'";

[[noreturn]] void FailOnLine(int line, std::string_view reason) {
    throw std::runtime_error(fmt::format("line {}: {}", line, reason));
}

class Reader {
public:
    explicit Reader(std::string_view text) : _rest(text) {}

    MarkupElement ReadDocument() {
        // Text between tags is passed over, so only a further tag after the root counts as
        // something that follows.
        SkipToTag();
        MarkupElement root = ReadElement();
        SkipToTag();
        if (!_rest.empty())
            FailOnLine(_line, fmt::format("something follows the end of <{}>", root.Name));
        return root;
    }

private:
    MarkupElement ReadElement() {
        Expect("<");
        MarkupElement element{.Name = ReadName(), .Line = _line};
        // A failed Accept has still skipped the blanks, which ReadName does not do itself. At the
        // end of the text ReadName finds nothing and throws, so the loop ends.
        while (!Accept(">")) {
            if (Accept("/>"))
                return element;
            ReadAttribute(element);
        }
        for (SkipToTag(); !Accept("</"); SkipToTag()) {
            if (_rest.empty())
                element.Fail(fmt::format("<{}> is never closed", element.Name));
            element.Children.push_back(ReadElement());
        }
        if (const std::string closed = ReadName(); closed != element.Name)
            FailOnLine(_line, fmt::format("</{}> closes <{}> of line {}", closed, element.Name, element.Line));
        Expect(">");
        return element;
    }

    void ReadAttribute(MarkupElement& element) {
        std::string name = ReadName();
        Expect("=");
        const std::string_view quote = Accept("'") ? "'" : (Expect("\""), "\"");
        // Stops at a raw "<" too, which XML forbids in a value; the Expect below then fails near
        // the mistake instead of swallowing later tags.
        const std::string_view value = Take(std::min(_rest.find(quote), _rest.find('<')));
        Expect(quote);
        element.Attributes.emplace_back(std::move(name), value);
    }

    std::string ReadName() {
        const std::string_view name = Take(_rest.find_first_of(NameEnds));
        if (name.empty())
            FailOnLine(_line, "expected a name");
        return std::string(name);
    }

    /// Passes over text, comments and declarations.
    void SkipToTag() {
        for (Take(_rest.find('<')); _rest.starts_with("<!") || _rest.starts_with("<?"); Take(_rest.find('<'))) {
            // A comment may contain ">", so only "-->" ends it.
            const std::string_view end = _rest.starts_with("<!--") ? "-->" : ">";
            Take(_rest.find(end));
            Expect(end);
        }
    }

    // Skips blanks even when the token does not follow. The token must not be empty, as the result
    // of Take doubles as the success flag.
    bool Accept(std::string_view token) {
        Take(_rest.find_first_not_of(Blanks));
        return _rest.starts_with(token) && !Take(token.size()).empty();
    }

    void Expect(std::string_view token) {
        if (!Accept(token))
            FailOnLine(_line, fmt::format("expected {}", token));
    }

    // A length past the end takes all that is left, so callers can pass on the npos of a failed
    // find.
    std::string_view Take(size_t length) {
        const std::string_view taken = _rest.substr(0, length);
        _rest.remove_prefix(taken.size());
        _line += static_cast<int>(std::ranges::count(taken, '\n'));
        return taken;
    }

    std::string_view _rest;
    int _line = 1;
};

} // namespace

std::vector<float> ReadNumbers(std::string_view text) {
    std::vector<float> numbers;
    for (const char *at = text.data(), *end = at + text.size(); at < end;) {
        float number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error == std::errc())
            numbers.push_back(number);
        // Steps on by at least one character, as a failed read may not move. "M10-5,3" gives 10,
        // -5 and 3: "M" and "," are skipped, and the minus ends the 10.
        at = std::max(next, at + 1);
    }
    return numbers;
}

MarkupElement MarkupElement::Parse(std::string_view text) {
    return Reader(text).ReadDocument();
}

// The first of several equal names wins. The view points into this element, and a missing
// attribute looks the same as an empty one.
std::string_view MarkupElement::Attribute(std::string_view name) const {
    const auto found = std::ranges::find_if(Attributes, [&](const auto& entry) { return entry.first == name; });
    return found == Attributes.end() ? std::string_view() : found->second;
}

void MarkupElement::Fail(std::string_view reason) const {
    FailOnLine(Line, reason);
}

} // namespace halvorn
