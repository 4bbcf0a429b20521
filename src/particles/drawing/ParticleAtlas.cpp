/*
 * Packs images into a grid of square cells and paints them into one texture. AddTexture collects
 * the images, and GenerateAtlas sorts them, packs them, doubles the height until they fit or the
 * limit is reached, and then paints. Packing works at full resolution; the divisor matters only
 * for the height limit and for painting. GetUVData and FrameSize describe the result, so they are
 * to be asked after GenerateAtlas.
 */
#include "particles/drawing/ParticleAtlas.h"

#include "engine/base/Log.h"
#include "engine/graphics/Texture.h"

#include <algorithm>

namespace halvorn {

// Only a pointer to the texture is kept, so it must live until GenerateAtlas. A picture smaller
// than a cell in width or height is still listed, but takes no cells and is skipped by Paint.
void ParticleAtlas::AddTexture(int id, const Texture& texture, float colorShift, bool flipX, IVec2 textureSheetTiling) {
    if (const IVec2 cells = CellsOf(texture); cells.x == 0 || cells.y == 0)
        Log::Error("Texture {} ({}x{}) is to small to fit into the grid size {} of atlas {} and will be ignored!",
                   texture.AssetName(), texture.Width(), texture.Height(), _settings.GridSize, _name);
    std::erase_if(_images, [id](const Source& image) { return image.Id == id; });
    _images.push_back({id, &texture, colorShift, flipX, textureSheetTiling});
}

std::shared_ptr<const Texture> ParticleAtlas::GenerateAtlas(int divisor, int maximumTextureSize) {
    // More height never helps an image that is too wide; left in, it would drive the doubling up
    // to the limit.
    DropTooWide();
    // Large images go first, while there are still wide gaps; small ones fill what remains.
    std::ranges::stable_sort(_images, std::greater(),
                             [](const Source& image) { return image.Picture->Width() * image.Picture->Height(); });
    for (;; _height *= 2) {
        // With a height of 2048, a divisor of 1 and a limit of 4096 the atlas may double once. At
        // 4096 the last pass places whatever fits and reports the rest.
        const bool canGrow = 2 * _height / divisor <= maximumTextureSize;
        const std::vector<const Source*> leftOut = Pack(canGrow);
        if (leftOut.empty() || !canGrow) {
            for (const Source* image : leftOut)
                Log::Error("Texture {} does not fit on particle atlas {}, which cannot grow beyond {}x{}",
                           image->Picture->AssetName(), _name, _settings.Width, _height);
            break;
        }
        Log::Warning("<color=#ff7e00>Unable to place texture '{}' on grid, no free space on particle atlas {} with "
                     "size {}x{}! Doubling height!</color>",
                     leftOut[0]->Picture->AssetName(), _name, _settings.Width, _height);
    }

    auto texture = std::make_shared<const Texture>(Paint(divisor));
    // The placements point into the images, so both go together, and only after painting.
    _placements.clear();
    _images.clear();
    return texture;
}

Vec4 ParticleAtlas::GetUVData(int id) const {
    // The last component tells the cases apart: it is 1 in a real entry and 0 for an unknown id.
    const auto entry = _uvs.find(id);
    return entry == _uvs.end() ? Vec4(0) : entry->second;
}

Vec2 ParticleAtlas::FrameSize(const Texture& texture, IVec2 textureSheetTiling) const {
    return Vec2(CellsOf(texture)) / Vec2(GridWidth(), GridHeight()) / Vec2(textureSheetTiling);
}

IVec2 ParticleAtlas::CellsOf(const Texture& texture) const {
    // Rounds down: 200x130 texels on a grid of 64 make 3x2 cells, and Paint scales the picture to
    // fit them.
    return texture.Size() / _settings.GridSize;
}

void ParticleAtlas::DropTooWide() {
    std::erase_if(_images, [this](const Source& image) {
        const bool isTooWide = CellsOf(*image.Picture).x > GridWidth();
        if (isTooWide)
            Log::Error("Texture {} is wider than particle atlas {}", image.Picture->AssetName(), _name);
        return isTooWide;
    });
}

std::vector<const ParticleAtlas::Source*> ParticleAtlas::Pack(bool stopsEarly) {
    _uvs.clear();
    _placements.clear();
    _isTaken.assign(static_cast<size_t>(GridWidth()) * GridHeight(), false);
    std::vector<const Source*> leftOut;
    for (const Source& image : _images) {
        const auto twin = std::ranges::find_if(_placements, [&](const Placement& placed) {
            return placed.Image->Picture == image.Picture && placed.Image->ColorShift == image.ColorShift &&
                   placed.Image->FlipX == image.FlipX;
        });
        // Equal images share their cells. The entry is still computed for each id, because the
        // tiling may differ.
        if (twin != _placements.end()) {
            _uvs[image.Id] = EntryOf({&image, twin->Cell});
        } else if (const std::optional<IVec2> cell = TakeCells(CellsOf(*image.Picture))) {
            _uvs[image.Id] = EntryOf(_placements.emplace_back(Placement{&image, *cell}));
        } else {
            leftOut.push_back(&image);
            // The caller will double the height and pack anew, so one failure is enough.
            if (stopsEarly)
                break;
        }
    }
    return leftOut;
}

// Takes the first free place, row by row from cell (0, 0). In a block of 3x2 cells, number 4 is
// column 1 of row 1. A size without cells fits at once and marks nothing.
std::optional<IVec2> ParticleAtlas::TakeCells(IVec2 size) {
    const auto cellOf = [&](IVec2 corner, int nth) {
        return _isTaken[corner.x + nth % size.x + GridWidth() * (corner.y + nth / size.x)];
    };
    const int count = size.x * size.y;
    for (IVec2 corner(0, 0); corner.y + size.y <= GridHeight(); ++corner.y) {
        for (corner.x = 0; corner.x + size.x <= GridWidth(); ++corner.x) {
            int free = 0;
            while (free < count && !cellOf(corner, free))
                ++free;
            if (free < count)
                continue;
            for (int nth = 0; nth < count; ++nth)
                cellOf(corner, nth) = true;
            return corner;
        }
    }
    return std::nullopt;
}

Vec4 ParticleAtlas::EntryOf(const Placement& placement) const {
    const IVec2 cells = CellsOf(*placement.Image->Picture);
    const IVec2 frame = cells / placement.Image->Tiling;
    const Vec2 corner = Vec2(placement.Cell.x, placement.Cell.y + cells.y) / Vec2(GridWidth(), GridHeight());
    // The first number holds the frame's size in cells. For 8x4 cells with a tiling of 4x2 on a
    // grid 32 wide, a frame is 2x2, giving 2 + 2 * 32 + 0.5 = 66.5.
    return {static_cast<float>(frame.x + frame.y * GridWidth()) + 0.5f, corner.x, 1 - corner.y, 1};
}

Image ParticleAtlas::Paint(int divisor) const {
    const Color ground = _settings.IsAdditive         ? Colors::Black
                         : _settings.IsMultiplicative ? Colors::White
                                                      : Colors::Clear;
    Image atlas(IVec2(_settings.Width, _height) / divisor, Pixel::From(ground));
    for (const auto& [source, cell] : _placements) {
        const IVec2 cells = CellsOf(*source->Picture);
        if (cells.x == 0 || cells.y == 0)
            continue;
        Image picture = source->Picture->Paint(cells * _settings.GridSize / divisor);
        // A shift of −10 is passed on as 0 and 0, one of 0.3 as 0.3 and 1.
        picture.ShiftHue(std::max(source->ColorShift, 0.f), source->ColorShift < 0 ? 0 : 1);
        if (source->FlipX)
            picture.MirrorX();
        // Rows are flipped as in EntryOf: 4 cells high at row 0 of 32 lands at row 28, and 28 / 32
        // equals 1 − 4 / 32.
        atlas.Blend(picture, IVec2(cell.x, GridHeight() - cell.y - cells.y) * _settings.GridSize / divisor);
    }
    return atlas;
}

} // namespace halvorn
