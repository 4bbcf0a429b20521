#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace halvorn {

/// How a stretch of text is set.
struct TextStyle {
    float Size = 18;
    bool Bold = false;
    bool Italic = false;
    /// 0xRRGGBBAA; none for the colour of the widget that shows the text.
    std::optional<std::uint32_t> Rgba;

    bool operator==(const TextStyle&) const = default;
};

struct StyledCharacter {
    char32_t Code = 0;
    TextStyle Style;
};

/// Decodes UTF-8 and applies the nesting tags <b>, <i>, <color=#RRGGBB> (also #RRGGBBAA) and <size=N>.
/// Anything that is not such a tag stays as text, damaged bytes become U+FFFD, and "\r\n" is one '\n'.
void ParseRichText(std::string_view text, const TextStyle& base, std::vector<StyledCharacter>& characters);

/// The number of characters (not bytes) in UTF-8 text, tags included.
int CountCharacters(std::string_view text);

} // namespace halvorn
