#pragma once

#include "engine/graphics/Image.h"
#include "particles/ParticleSettings.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace halvorn {

class Texture;

/// Packs the images of one pool's kinds on a grid of square cells, and paints them into one texture.
class ParticleAtlas {
public:
    ParticleAtlas(std::string name, const ParticleAtlasSettings& settings)
        : _name(std::move(name)), _settings(settings), _height(settings.Height) {}

    /// Enters or replaces the image of an id. A negative colour shift paints it grey.
    void AddTexture(int id, const Texture& texture, float colorShift, bool flipX, IVec2 textureSheetTiling);
    int TextureCount() const { return static_cast<int>(_images.size()); }

    /// Packs and paints the images, and forgets them. The texture has 1 / `divisor` of the full resolution. The area
    /// doubles in height until all fit, or the texture would be higher than `maximumTextureSize`.
    std::shared_ptr<const Texture> GenerateAtlas(int divisor, int maximumTextureSize);

    /// x is the cells of one frame as width + height × GridWidth + 0.5, y and z the image's left and bottom edge in
    /// texture coordinates, w is 1. All zero for an id that was not placed.
    Vec4 GetUVData(int id) const;
    /// The size in texture coordinates of one frame of such an image.
    Vec2 FrameSize(const Texture& texture, IVec2 textureSheetTiling) const;

    int GridWidth() const { return _settings.Width / _settings.GridSize; }
    int GridHeight() const { return _height / _settings.GridSize; }

private:
    struct Source {
        int Id;
        const Texture* Picture;
        float ColorShift;
        bool FlipX;
        IVec2 Tiling{};
    };

    /// An area of the grid, whose rows count from the top.
    struct Placement {
        const Source* Image;
        IVec2 Cell{};
    };

    IVec2 CellsOf(const Texture& texture) const;
    void DropTooWide();
    /// Places every image that fits, or stops at the first that does not; gives those that were left out.
    std::vector<const Source*> Pack(bool stopsEarly);
    std::optional<IVec2> TakeCells(IVec2 size);
    Vec4 EntryOf(const Placement& placement) const;
    Image Paint(int divisor) const;

    std::string _name;
    ParticleAtlasSettings _settings;
    int _height;
    std::vector<Source> _images;
    std::vector<Placement> _placements;
    std::vector<bool> _isTaken;
    std::unordered_map<int, Vec4> _uvs;
};

} // namespace halvorn
