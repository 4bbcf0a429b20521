/*
 * Opens font files through FreeType, measures them in ems, so that one measure serves every size,
 * and draws single glyphs. Find turns a character into the glyph index that Kerning and Draw take.
 * Draw changes the size and the glyph slot of its face, even though it is const. FontLibrary opens
 * families on demand and falls back to its default.
 */
#include "engine/text/Font.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace halvorn {
namespace {

constexpr std::string_view DefaultFamily = "Play";
/// FreeType measures pixels in 64ths.
constexpr float UnitsPerPixel = 64;
constexpr FT_Fixed FixedOne = 0x10000;
// In 16.16 fixed point, this moves each point right by a fifth of its height: one 10 pixels above
// the baseline goes 2 pixels right, and the baseline stays put.
constexpr FT_Matrix Slant{FixedOne, FixedOne / 5, 0, FixedOne};

} // namespace

FontFace::FontFace(FT_LibraryRec_* library, const std::string& path) {
    if (FT_New_Face(library, path.c_str(), 0, &_face) != 0 || !FT_IS_SCALABLE(_face)) {
        // The destructor does not run when a constructor throws, so the face is released here.
        FT_Done_Face(_face);
        throw std::runtime_error("Cannot open the font " + path);
    }
}

FontFace::~FontFace() {
    FT_Done_Face(_face);
}

FontFace::Glyph FontFace::Find(char32_t code) const {
    const auto [entry, isNew] = _glyphs.try_emplace(code);
    if (isNew) {
        const FT_UInt index = FT_Get_Char_Index(_face, code);
        FT_Fixed advance = 0;
        // Unscaled, so the size that Draw last set has no effect: 1024 units in a 2048-unit em
        // give 0.5.
        FT_Get_Advance(_face, index, FT_LOAD_NO_SCALE, &advance);
        entry->second = {index, ToEms(advance)};
    }
    return entry->second;
}

float FontFace::Kerning(std::uint32_t left, std::uint32_t right) const {
    FT_Vector kerning{};
    FT_Get_Kerning(_face, left, right, FT_KERNING_UNSCALED, &kerning);
    return ToEms(kerning.x);
}

float FontFace::Ascent() const {
    return ToEms(_face->ascender);
}

float FontFace::Descent() const {
    // FreeType counts below the baseline as negative; the sign is turned to give a distance.
    return -ToEms(_face->descender);
}

GlyphBitmap FontFace::Draw(std::uint32_t glyph, float pixelSize, float shift, bool slanted) const {
    // Light hinting moves points only vertically, so the unhinted advances stay right.
    if (FT_Set_Char_Size(_face, 0, std::lround(pixelSize * UnitsPerPixel), 0, 0) != 0 ||
        FT_Load_Glyph(_face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    FT_GlyphSlot slot = _face->glyph;
    if (slanted) {
        FT_Outline_Transform(&slot->outline, &Slant);
    }
    // The shift must come before rendering to move the shape by part of a pixel: 0.25 becomes 16
    // units.
    FT_Outline_Translate(&slot->outline, std::lround(shift * UnitsPerPixel), 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) {
        return {};
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    // A row takes `pitch` bytes, which can be more than its width.
    return {.Pixels = {bitmap.buffer, bitmap.rows * static_cast<std::size_t>(bitmap.pitch)},
            .Width = static_cast<int>(bitmap.width),
            .Height = static_cast<int>(bitmap.rows),
            .Pitch = bitmap.pitch,
            .Left = slot->bitmap_left,
            .Top = slot->bitmap_top};
}

float FontFace::ToEms(long fontUnits) const {
    return static_cast<float>(fontUnits) / static_cast<float>(_face->units_per_EM);
}

// Both files must open, or the whole family fails.
Font::Font(FT_LibraryRec_* library, const std::string& stem)
    : _regular(library, stem + "-Regular.ttf"), _bold(library, stem + "-Bold.ttf") {}

void FontLibrary::Closer::operator()(FT_LibraryRec_* library) const {
    FT_Done_FreeType(library);
}

FontLibrary::FontLibrary(std::string folder) : _folder(std::move(folder) + "/") {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        throw std::runtime_error("Cannot start FreeType");
    }
    // Owned before the default font is opened, so FreeType is closed if that throws.
    _library.reset(library);
    _default = std::make_unique<Font>(library, _folder + std::string(DefaultFamily));
}

const Font& FontLibrary::Find(std::string_view family) {
    if (family.empty() || family == DefaultFamily) {
        return *_default;
    }
    auto entry = _others.find(family);
    if (entry == _others.end()) {
        // The empty entry goes in first and stays after a failure, so a missing family is tried
        // and logged once.
        entry = _others.emplace(family, nullptr).first;
        try {
            entry->second = std::make_unique<Font>(_library.get(), _folder + entry->first);
        } catch (const std::runtime_error& error) {
            Log::Error("{}", error.what());
        }
    }
    return entry->second ? *entry->second : *_default;
}

} // namespace halvorn
