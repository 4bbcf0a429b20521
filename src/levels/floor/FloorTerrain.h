#pragma once

#include <span>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/graphics/Mesh.h"

namespace halvorn {

struct MapGeneratorSettings;

/// The shape of a level's ground: one mesh for each tile, with flat floor and raised walls, and the height and normal
/// of every layout pixel. It never changes once built, so jobs read it without locks.
class FloorTerrain {
public:
    FloorTerrain() = default;

    /// Shapes a layout that is `tileCount` tiles large, border included. `invertHeight` sinks the walls into pits.
    /// Without `smoothSeams` the tiles' borders stay to be smoothed by SmoothSeams.
    FloorTerrain(const Image& layout, IVec2 tileCount, bool invertHeight, const MapGeneratorSettings& settings,
                 bool smoothSeams = true);

    /// Shades the borders of neighbouring tiles alike, so that no seam shows between them. Once only.
    void SmoothSeams();

    IVec2 TileCount() const { return _tileCount; }

    /// In world units.
    Vec2 TileSize() const { return Vec2(_tilePixels) * _scale; }

    /// A tile's mesh, whose origin is its first vertex.
    const Mesh& Tile(IVec2 tile) const { return _tiles[tile.x + tile.y * _tileCount.x]; }

    /// One entry for each layout pixel, at x + y * width.
    std::span<const float> Heights() const { return _heights; }
    std::span<const Vec3> Normals() const { return _normals; }

    /// The largest height; 0 when the walls are pits.
    float MaxHeight() const { return _maxHeight; }

    /// The height under a world position, blended between the four pixels around it.
    float HeightAt(const Vec3& position) const;

    /// Each pixel's height as a share of MaxHeight.
    Image PaintHeightMap() const;

private:
    int VertexIndex(IVec2 vertex) const { return vertex.x + vertex.y * (_tilePixels.x + 1); }
    void StoreHeightsAndNormals(const Mesh& mesh, IVec2 firstPixel);
    Vec3 SeamNormal(IVec2 tile, IVec2 vertex) const;

    IVec2 _size{0};
    IVec2 _tileCount{0};
    IVec2 _tilePixels{0};
    float _scale = 1;
    float _maxHeight = 0;
    std::vector<Mesh> _tiles;
    std::vector<float> _heights;
    std::vector<Vec3> _normals;
};

} // namespace halvorn
