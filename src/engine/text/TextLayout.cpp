/*
 * Measures rich text once, then breaks it into lines for a width and a scale. SetText makes one
 * glyph for each character, so both lists share an index, and ends with an unbounded break, so the
 * lines are never those of an earlier text. Break calls BreakLine until the text is used up, and
 * AddLine turns each range into a width and a baseline while it grows the totals. The font is kept
 * by pointer and has to outlive the layout's use.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Font.h"

#include <algorithm>

namespace halvorn {
namespace {

/// Lets a text that is given exactly its own width stay on one line despite rounding.
constexpr float FitTolerance = 0.05f;
constexpr int FitSearchRounds = 5;
constexpr float BlanksPerTab = 4;

bool IsBlank(char32_t code) {
    return code == ' ' || code == '\t';
}

/// Covers the Latin-1 letters, which is what the game's languages use.
void MakeUpperCase(std::vector<StyledCharacter>& characters) {
    constexpr char32_t CaseDistance = 'a' - 'A';
    for (auto character = characters.begin(); character != characters.end(); ++character) {
        const char32_t code = character->Code;
        if (code == U'ß') {
            character->Code = 'S';
            // The insert returns the first S, and the loop's step then lands on the second, which
            // is no lower-case letter.
            character = characters.insert(character, StyledCharacter(*character));
        } else if ((code >= 'a' && code <= 'z') || (code >= U'à' && code <= U'þ' && code != U'÷')) {
            character->Code -= CaseDistance;
        }
    }
}

} // namespace

void TextLayout::SetText(std::string_view text, const Font& font, const TextFormat& format) {
    _font = &font;
    _format = format;
    ParseRichText(text, format.Style, _characters);
    if (format.UpperCase) {
        MakeUpperCase(_characters);
    }

    _glyphs.clear();
    for (const auto& [code, style] : _characters) {
        const FontFace& face = font.Face(style.Bold);
        const FontFace::Glyph glyph = face.Find(IsBlank(code) || code == '\n' ? U' ' : code);
        if (!_glyphs.empty() && _glyphs.back().Face == &face) {
            _glyphs.back().Advance += face.Kerning(_glyphs.back().Index, glyph.Index) * style.Size;
        }
        const float advance = glyph.Advance * (code == '\t' ? BlanksPerTab : 1) + format.LetterSpacing;
        _glyphs.push_back({&face, glyph.Index, advance * style.Size});
    }
    Break(Unbounded);
}

void TextLayout::Break(float width, float scale) {
    _lines.clear();
    _width = 0;
    _height = 0;
    _scale = scale;
    _splitsWord = false;
    for (std::size_t begin = 0; begin < _characters.size();) {
        // Advances are unscaled, so the width is divided instead: 100 at scale 0.5 leaves room for
        // 200.1.
        begin = BreakLine(begin, (width + FitTolerance) / scale);
    }
}

void TextLayout::BreakToFit(float width, float height, bool wraps, float smallestScale) {
    const auto fitsAt = [&](float scale) {
        Break(wraps ? width : Unbounded, scale);
        return !_splitsWord && _width <= width + FitTolerance && _height <= height + FitTolerance;
    };
    if (fitsAt(1)) {
        return;
    }
    // Bisects: with 0.5 as the smallest, 0.75 is tried first, and five rounds leave a gap of 1/64.
    float fitting = smallestScale;
    float tooLarge = 1;
    for (int round = 0; round < FitSearchRounds; ++round) {
        const float middle = (fitting + tooLarge) / 2;
        (fitsAt(middle) ? fitting : tooLarge) = middle;
    }
    // The last round may have tried a scale that was too large, so the lines are broken again. If
    // no round fitted, this is the smallest scale, and the text may overflow.
    fitsAt(fitting);
}

std::size_t TextLayout::BreakLine(std::size_t begin, float width) {
    std::size_t wordStart = begin;
    bool hasInk = false;
    float pen = 0;
    for (std::size_t i = begin; i < _characters.size(); ++i) {
        const char32_t code = _characters[i].Code;
        if (code == '\n') {
            AddLine(begin, i);
            return i + 1;
        }
        pen += _glyphs[i].Advance;
        if (IsBlank(code)) {
            wordStart = hasInk ? i + 1 : begin;
            continue;
        }
        // Blanks never end a line by themselves, so they may hang over the edge. The first inked
        // character is taken however wide it is, so each call moves on.
        if (pen > width && hasInk) {
            _splitsWord |= wordStart == begin;
            const std::size_t next = wordStart == begin ? i : wordStart;
            std::size_t end = next;
            // Stops at the line's ink at the latest, which hasInk vouches for.
            while (IsBlank(_characters[end - 1].Code)) {
                --end;
            }
            AddLine(begin, end);
            return next;
        }
        // A hyphen that starts a word is a minus sign and stays with its number.
        if (code == '-' && hasInk && i > wordStart) {
            wordStart = i + 1;
        }
        hasInk = true;
    }
    AddLine(begin, _characters.size());
    return _characters.size();
}

void TextLayout::AddLine(std::size_t begin, std::size_t end) {
    float width = 0;
    // An empty line takes its height from the newline at begin.
    float size = _characters[begin].Style.Size;
    for (std::size_t i = begin; i < end; ++i) {
        width += _glyphs[i].Advance * _scale;
        size = std::max(size, _characters[i].Style.Size);
    }
    size *= _scale;

    const FontFace& face = _font->Face(false);
    const float leading = _lines.empty() ? 0 : (_format.LineSpacing - 1) * (face.Ascent() + face.Descent()) * size;
    const float baseline = _height + leading + face.Ascent() * size;
    _lines.push_back({begin, end, width, baseline});
    _width = std::max(_width, width);
    _height = baseline + face.Descent() * size;
}

} // namespace halvorn
