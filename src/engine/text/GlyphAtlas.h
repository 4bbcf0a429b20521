#pragma once

#include "engine/graphics/Texture.h"

#include <cstdint>
#include <map>
#include <memory>

namespace halvorn {

class FontFace;

/// Keeps the glyphs in use in one coverage picture, each drawn at exactly the size it has on the screen.
class GlyphAtlas {
public:
    /// Letters start on thirds of a pixel, which keeps small text evenly spaced.
    static constexpr int ShiftsPerPixel = 3;

    struct Key {
        const FontFace* Face = nullptr;
        std::uint32_t Glyph = 0;
        int HalfPixelSize = 0;
        int Shift = 0;
        bool Slanted = false;

        auto operator<=>(const Key&) const = default;
    };

    /// A glyph's place in the picture (row 0 at the bottom), and the step from the pen to its bottom left corner.
    struct Slot {
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
        int Left = 0;
        int Bottom = 0;
    };

    explicit GlyphAtlas(int side);
    ~GlyphAtlas();

    /// Draws the glyph when it is new. When there is no room the slot is empty, and `IsFull` holds until `Clear`.
    Slot Find(const Key& key);
    bool IsFull() const { return _isFull; }
    void Clear(int side);

    const Texture& Picture() const { return _picture; }

private:
    struct Packer;

    Slot Add(const Key& key);

    Texture _picture;
    std::unique_ptr<Packer> _packer;
    std::map<Key, Slot> _slots;
    bool _isFull = false;
};

} // namespace halvorn
