#pragma once

#include "engine/graphics/Image.h"
#include "engine/math/Geometry.h"

#include <span>
#include <string_view>
#include <vector>

namespace halvorn {

class FontFace;
class Texture;

/// A shape that stands in for a character which the font lacks, such as an arrow.
struct LetteringSymbol {
    char32_t Code = 0;
    /// Only its coverage counts; it takes the colour of the letters. It is drawn as wide as the letters are high.
    const Texture* Shape = nullptr;
};

/// How a word is written across a picture: the room for it, its colour, and shapes for characters the font lacks.
struct LetteringStyle {
    /// Left, top, width and height of the room for the word, in units of the picture's natural size from its top left
    /// corner, as in its drawing.
    Vec4 Box{0};
    Color Ink{0, 0, 0};
    std::vector<LetteringSymbol> Symbols;
};

/// Writes a word across a box of a picture, centred and as large as it fits, in one colour: the name on a key's cap.
/// The box is in pixels from the bottom left. A character that neither the face nor the symbols have is left out.
void WriteOnto(Image& picture, const Rect& box, std::string_view word, const FontFace& face, Color ink,
               std::span<const LetteringSymbol> symbols = {});

} // namespace halvorn
