/*
 * Sets captioned pictures out in a grid. Compose first finds a cell size that fits the largest
 * picture, then the columns and rows, and paints each cell on its own before pasting it into the
 * sheet. Rows of an image count from the bottom, so both the glyphs and the grid are flipped.
 */
#include "viewer/ContactSheet.h"

#include "engine/storage/Folders.h"
#include "engine/text/Font.h"

namespace halvorn {
namespace {

constexpr Pixel Ground{38, 42, 52, 255};
constexpr int Gap = 2;
constexpr int UsualWidth = 1560;
constexpr float CaptionSize = 15;
constexpr IVec2 CaptionMargin(6, 6);

void WriteCaption(Image& cell, std::string_view text, const FontFace& face) {
    float pen = CaptionMargin.x;
    for (const char letter : text) {
        const FontFace::Glyph glyph = face.Find(static_cast<unsigned char>(letter));
        // The pen keeps its fraction: at 14.75 the glyph is drawn with a shift of 0.75 and placed
        // from 14.
        const GlyphBitmap bitmap = face.Draw(glyph.Index, CaptionSize, pen - std::floor(pen), false);
        Image ink(IVec2(bitmap.Width, bitmap.Height));
        for (int row = 0; row < bitmap.Height; ++row) {
            for (int x = 0; x < bitmap.Width; ++x) {
                ink.Set(x, bitmap.Height - 1 - row, {255, 255, 255, bitmap.Pixels[row * bitmap.Pitch + x]});
            }
        }
        cell.Blend(ink, IVec2(FloorToInt(pen) + bitmap.Left, CaptionMargin.y + bitmap.Top - bitmap.Height));
        pen += glyph.Advance * CaptionSize;
    }
}

} // namespace

void ContactSheet::Add(Image picture, std::string caption) {
    _cells.push_back({std::move(picture), std::move(caption)});
}

Image ContactSheet::Compose(int columns) const {
    IVec2 size(1);
    for (const Cell& cell : _cells) {
        size = glm::max(size, cell.Picture.Size());
    }
    const int count = static_cast<int>(_cells.size());
    // Cells 400 wide give 1560 / 400 = 3 columns; cells 2000 wide give 0, which is raised to 1.
    columns = ClampInt(columns > 0 ? columns : UsualWidth / size.x, 1, count);
    // Rounds up, so 7 cells in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;

    const FontLibrary fonts(ResourceFolder() + "/fonts");
    Image sheet(IVec2(columns, rows) * (size + Gap) - Gap, {0, 0, 0, 255});
    for (int i = 0; i < count; ++i) {
        Image cell(size, Ground);
        cell.Blend(_cells[i].Picture, (size - _cells[i].Picture.Size()) / 2);
        WriteCaption(cell, _cells[i].Caption, fonts.Default().Face(false));
        sheet.Paste(cell, IVec2(i % columns, rows - 1 - i / columns) * (size + Gap));
    }
    return sheet;
}

} // namespace halvorn
