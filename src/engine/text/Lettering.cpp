#include "engine/text/Lettering.h"

#include "engine/graphics/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace halvorn {
namespace {

/// The size, in pixels an em, at which the letters' height is measured.
constexpr float MeasuringSize = 64;
/// How much narrower than the font a long word may be set.
constexpr float NarrowestSetting = 0.75f;

struct Piece {
    std::uint32_t Glyph = 0;
    const Texture* Shape = nullptr;
    /// In ems, kerning included.
    float Advance = 0;
};

/// Coverage in the ink's colour.
Image Inked(IVec2 size, Color ink, const auto& coverageAt) {
    Image inked(size);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            inked.Set(x, y, Pixel::From({ink.r, ink.g, ink.b, ink.a * coverageAt(x, y)}));
    return inked;
}

const Texture* FindSymbol(std::span<const LetteringSymbol> symbols, char32_t code) {
    const auto found = std::ranges::find(symbols, code, &LetteringSymbol::Code);
    return found == symbols.end() ? nullptr : found->Shape;
}

} // namespace

void WriteOnto(Image& picture, const Rect& box, std::string_view word, const FontFace& face, Color ink,
               std::span<const LetteringSymbol> symbols) {
    std::vector<StyledCharacter> characters;
    ParseRichText(word, {}, characters);
    std::vector<Piece> pieces;
    float width = 0;
    // The extent of the ink above and below the baseline, in ems.
    float top = 0;
    float bottom = 0;
    for (const StyledCharacter& character : characters) {
        const FontFace::Glyph glyph = face.Find(character.Code);
        if (glyph.Index != 0) {
            if (!pieces.empty() && pieces.back().Glyph != 0)
                pieces.back().Advance += face.Kerning(pieces.back().Glyph, glyph.Index);
            pieces.push_back({glyph.Index, nullptr, glyph.Advance});
            const GlyphBitmap drawn = face.Draw(glyph.Index, MeasuringSize, 0, false);
            if (drawn.Height > 0) {
                top = std::max(top, static_cast<float>(drawn.Top) / MeasuringSize);
                bottom = std::min(bottom, static_cast<float>(drawn.Top - drawn.Height) / MeasuringSize);
            }
        } else if (const Texture* shape = FindSymbol(symbols, character.Code)) {
            pieces.push_back({0, shape, 0});
        }
    }
    // A symbol is as high as the letters reach above the baseline, and as wide, with a little room on each side.
    const float symbolHeight = top > 0 ? top : 0.7f;
    for (Piece& piece : pieces)
        if (piece.Shape)
            piece.Advance = symbolHeight * 1.2f;
    for (const Piece& piece : pieces)
        width += piece.Advance;
    top = std::max(top, symbolHeight);
    if (width <= 0 || box.Size().x < 1 || box.Size().y < 1)
        return;

    // A long word is set narrower rather than smaller, as the names on keys are.
    const float size = std::min(box.Size().x / (width * NarrowestSetting), box.Size().y / (top - bottom));
    Image line({static_cast<int>(std::ceil(width * size)) + 2, static_cast<int>(std::ceil(box.Size().y))});
    const float baseline = std::round((static_cast<float>(line.Height()) - (top + bottom) * size) / 2);
    float pen = 1;
    for (const Piece& piece : pieces) {
        if (piece.Shape) {
            const int side = std::max(1, static_cast<int>(std::lround(symbolHeight * size)));
            const Image shape = piece.Shape->Paint({side, side});
            const Image inked =
                Inked(shape.Size(), ink, [&](int x, int y) { return static_cast<float>(shape.Get(x, y).a) / 255; });
            const float margin = (piece.Advance * size - static_cast<float>(side)) / 2;
            line.Blend(inked, {static_cast<int>(std::lround(pen + margin)), static_cast<int>(baseline)});
        } else {
            const float start = std::floor(pen);
            const GlyphBitmap drawn = face.Draw(piece.Glyph, size, pen - start, false);
            // The bitmap's rows run from the top.
            const Image inked = Inked({drawn.Width, drawn.Height}, ink, [&](int x, int y) {
                return static_cast<float>(drawn.Pixels[(drawn.Height - 1 - y) * drawn.Pitch + x]) / 255;
            });
            line.Blend(inked,
                       {static_cast<int>(start) + drawn.Left, static_cast<int>(baseline) + drawn.Top - drawn.Height});
        }
        pen += piece.Advance * size;
    }
    if (static_cast<float>(line.Width()) > box.Size().x)
        line = line.Resized({static_cast<int>(box.Size().x), line.Height()});
    const Vec2 corner = box.Center() - Vec2(line.Size()) / 2.f;
    picture.Blend(line, {static_cast<int>(std::lround(corner.x)), static_cast<int>(std::lround(corner.y))});
}

} // namespace halvorn
