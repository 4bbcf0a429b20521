/*
 * Turns UTF-8 text with simple tags into a flat list of characters, each carrying its complete
 * style. The loop first tries to take a tag off the front of the remaining text and otherwise
 * takes one character, so a tag that is unknown, malformed or nested too deep shows as it was
 * written. Each kind of tag has a stack of its own, so bold and italic stretches may overlap
 * without being nested.
 */
#include "engine/text/RichText.h"

#include <array>
#include <bit>
#include <charconv>

namespace halvorn {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;
constexpr int LargestTagSize = 500;

/// Takes one character off the front of a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits of the first byte give the length of the sequence. None means ASCII,
    // and a single one marks a continuation byte, which cannot begin a character.
    const int length = std::countl_one(lead);
    if (length == 0) {
        return lead;
    }
    if (length == 1 || length > 4) {
        return ReplacementCharacter;
    }
    // Keeps the lead byte's share of the code. For the bytes C3 A9 the length is 2 and the share
    // 3; shifted by six bits and joined with 29 it gives E9, the letter é.
    char32_t code = lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks the sequence stays in the text, as it may begin the next character.
        if (text.empty() || (static_cast<unsigned char>(text.front()) & 0xC0u) != 0x80u) {
            return ReplacementCharacter;
        }
        code = code << 6 | (static_cast<unsigned char>(text.front()) & 0x3Fu);
        text.remove_prefix(1);
    }
    return code;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text, int base) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The number has to fill the whole text, so "12px" is refused, as is a value too large for the
    // type.
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

/// The values that open tags of one kind have replaced. Deeper nesting than this holds is shown as text.
template <typename T>
class TagStack {
public:
    explicit TagStack(T& current) : _current(current) {}

    bool Open(const T& value) {
        if (_count == _replaced.size()) {
            return false;
        }
        _replaced[_count++] = _current;
        _current = value;
        return true;
    }

    bool Close() {
        // With nothing open a closing tag fails, so it cannot take away what the base style sets.
        if (_count == 0) {
            return false;
        }
        _current = _replaced[--_count];
        return true;
    }

private:
    T& _current;
    std::array<T, 8> _replaced{};
    std::size_t _count = 0;
};

class TagReader {
public:
    explicit TagReader(const TextStyle& base) : _style(base) {}

    const TextStyle& Style() const { return _style; }

    /// Applies and removes the tag at the front of the text, if there is one.
    bool TakeTag(std::string_view& text) {
        const std::size_t end = text.starts_with('<') ? text.find('>') : std::string_view::npos;
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view tag = text.substr(1, end - 1);
        // A refused tag leaves the text untouched, and its opening bracket is then read as an
        // ordinary character.
        if (!(tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag))) {
            return false;
        }
        text.remove_prefix(end + 1);
        return true;
    }

private:
    bool Open(std::string_view tag) {
        constexpr std::string_view ColorTag = "color=#";
        constexpr std::string_view SizeTag = "size=";
        if (tag.starts_with(ColorTag)) {
            const std::string_view digits = tag.substr(ColorTag.size());
            const auto value = ParseWhole<std::uint32_t>(digits, 16);
            // Six digits get a full alpha byte: FF8000 becomes FF8000FF. Opening comes last, so a
            // refused value changes no style.
            return value && (digits.size() == 6 || digits.size() == 8) &&
                   _colors.Open(digits.size() == 6 ? *value << 8 | 0xFFu : *value);
        }
        if (tag.starts_with(SizeTag)) {
            const auto size = ParseWhole<int>(tag.substr(SizeTag.size()), 10);
            return size && *size > 0 && *size <= LargestTagSize && _sizes.Open(static_cast<float>(*size));
        }
        return (tag == "b" && _bolds.Open(true)) || (tag == "i" && _italics.Open(true));
    }

    bool Close(std::string_view tag) {
        return (tag == "b" && _bolds.Close()) || (tag == "i" && _italics.Close()) ||
               (tag == "color" && _colors.Close()) || (tag == "size" && _sizes.Close());
    }

    // Has to be declared before the stacks, which hold references to its fields. A copied reader
    // would still change the style of the original.
    TextStyle _style;
    TagStack<bool> _bolds{_style.Bold};
    TagStack<bool> _italics{_style.Italic};
    TagStack<float> _sizes{_style.Size};
    TagStack<std::optional<std::uint32_t>> _colors{_style.Rgba};
};

} // namespace

void ParseRichText(std::string_view text, const TextStyle& base, std::vector<StyledCharacter>& characters) {
    characters.clear();
    TagReader tags(base);
    while (!text.empty()) {
        if (tags.TakeTag(text)) {
            continue;
        }
        const char32_t code = TakeCharacter(text);
        // A carriage return right before a line feed is dropped and a lone one becomes a line
        // feed, so either way of ending a line gives one character.
        if (code != '\r' || !text.starts_with('\n')) {
            characters.push_back({code == '\r' ? U'\n' : code, tags.Style()});
        }
    }
}

// Tags are not recognised here, so their characters count too, and both halves of a two-character
// line ending count.
int CountCharacters(std::string_view text) {
    int count = 0;
    for (; !text.empty(); ++count) {
        TakeCharacter(text);
    }
    return count;
}

} // namespace halvorn
