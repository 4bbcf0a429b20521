/*
 * Draws glyphs on demand into one picture of a byte per pixel and remembers where each one went. A
 * lookup that misses draws the glyph, asks the packer for room and copies the pixels in. Single
 * glyphs are not evicted: once the packer refuses one, the caller has to clear the atlas, and
 * slots handed out before that no longer hold.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/Font.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <vector>

namespace halvorn {
namespace {

/// Empty pixels around each glyph, so that filtering never reads a neighbour.
constexpr int Margin = 1;

} // namespace

// The context keeps pointers into the nodes, so the two are held together and set up again
// together.
struct GlyphAtlas::Packer {
    stbrp_context Context{};
    std::vector<stbrp_node> Nodes;
};

GlyphAtlas::GlyphAtlas(int side) : _picture(Image(), TextureFilter::Bilinear), _packer(std::make_unique<Packer>()) {
    Clear(side);
}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Slot GlyphAtlas::Find(const Key& key) {
    const auto known = _slots.find(key);
    // An empty result is kept too, so a glyph that found no room stays empty until Clear.
    return known != _slots.end() ? known->second : _slots.emplace(key, Add(key)).first->second;
}

void GlyphAtlas::Clear(int side) {
    _packer->Nodes.resize(static_cast<std::size_t>(side));
    stbrp_init_target(&_packer->Context, side, side, _packer->Nodes.data(), side);
    _picture.SetPixels(Image({side, side}, {}, PixelFormat::Alpha));
    _slots.clear();
    _isFull = false;
}

GlyphAtlas::Slot GlyphAtlas::Add(const Key& key) {
    const GlyphBitmap bitmap = key.Face->Draw(key.Glyph, static_cast<float>(key.HalfPixelSize) / 2,
                                              static_cast<float>(key.Shift) / ShiftsPerPixel, key.Slanted);
    if (bitmap.Pixels.empty()) {
        return {};
    }
    stbrp_rect place{};
    place.w = bitmap.Width + 2 * Margin;
    place.h = bitmap.Height + 2 * Margin;
    if (stbrp_pack_rects(&_packer->Context, &place, 1) == 0) {
        _isFull = true;
        return {};
    }

    // With Top 10 and Height 12 the bottom edge lies at -2, below the baseline.
    const Slot slot{place.x + Margin, place.y + Margin, bitmap.Width,
                    bitmap.Height,    bitmap.Left,      bitmap.Top - bitmap.Height};
    const std::span<std::uint8_t> pixels = _picture.EditPixels().Bytes();
    // The bitmap begins with its top row and the picture with its bottom one, so the rows are
    // copied in reverse.
    for (std::ptrdiff_t row = 0; row < slot.Height; ++row) {
        std::copy_n(bitmap.Pixels.begin() + (slot.Height - 1 - row) * bitmap.Pitch, slot.Width,
                    pixels.begin() + (slot.Y + row) * _picture.Width() + slot.X);
    }
    return slot;
}

} // namespace halvorn
