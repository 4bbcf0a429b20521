#pragma once

#include "engine/text/RichText.h"

#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace halvorn {

class Font;
class FontFace;

/// What applies to a whole text, as far as its tags do not say otherwise.
struct TextFormat {
    TextStyle Style;
    /// Extra room after each letter, in ems.
    float LetterSpacing = 0;
    /// A factor on the font's own line height.
    float LineSpacing = 1;
    bool UpperCase = false;

    bool operator==(const TextFormat&) const = default;
};

/// Sets rich text in lines. `SetText` measures the letters once; breaking them for a width is then cheap and allocates
/// nothing more, so a widget may try several widths and sizes in a frame.
class TextLayout {
public:
    static constexpr float Unbounded = std::numeric_limits<float>::infinity();

    struct Glyph {
        const FontFace* Face = nullptr;
        std::uint32_t Index = 0;
        /// The pen's step to the next glyph, before the layout's scale.
        float Advance = 0;
    };

    struct Line {
        /// The range of characters on the line, without the blanks at which it was wrapped.
        std::size_t Begin = 0;
        std::size_t End = 0;
        float Width = 0;
        /// Downwards from the top of the text.
        float Baseline = 0;
    };

    void SetText(std::string_view text, const Font& font, const TextFormat& format);

    /// Wraps at blanks and after hyphens, and inside a word that is wider than a line. `scale` multiplies every size.
    void Break(float width, float scale = 1);

    /// Breaks at the largest scale, from 1 down to `smallestScale`, at which the text fits with every word whole.
    void BreakToFit(float width, float height, bool wraps, float smallestScale);

    std::span<const StyledCharacter> Characters() const { return _characters; }
    /// One glyph for each character.
    std::span<const Glyph> Glyphs() const { return _glyphs; }
    std::span<const Line> Lines() const { return _lines; }
    float Width() const { return _width; }
    float Height() const { return _height; }
    float Scale() const { return _scale; }

private:
    /// Adds the line that starts at a character, and returns where the next starts.
    std::size_t BreakLine(std::size_t begin, float width);
    void AddLine(std::size_t begin, std::size_t end);

    const Font* _font = nullptr;
    TextFormat _format;
    std::vector<StyledCharacter> _characters;
    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    float _width = 0;
    float _height = 0;
    float _scale = 1;
    bool _splitsWord = false;
};

} // namespace halvorn
