/*
 * Turns a layout image into one mesh for each tile, and keeps the heights and normals by pixel for
 * later queries. The constructor does all the building: TileShaper makes a tile's mesh,
 * StoreHeightsAndNormals copies it into arrays that span the whole layout, and SmoothSeams, if
 * wanted, then blends the normals where tiles meet. HeightAt and PaintHeightMap read only the
 * stored heights, so they need no mesh.
 */
#include "levels/floor/FloorTerrain.h"

#include <algorithm>
#include <array>

#include "engine/math/Noise.h"
#include "levels/floor/MapGeneratorSettings.h"

namespace halvorn {
namespace {

/// The more of these are wall, the higher a wall pixel rises, which rounds the walls off towards the floor.
constexpr std::array<IVec2, 12> Surroundings{IVec2(0, 1), IVec2(0, -1), IVec2(1, 0),  IVec2(-1, 0),
                                             IVec2(1, 1), IVec2(-1, 1), IVec2(1, -1), IVec2(-1, -1),
                                             IVec2(2, 0), IVec2(-2, 0), IVec2(0, 2),  IVec2(0, -2)};

/// Turns a piece of a layout into a mesh with one vertex for each pixel.
class TileShaper {
public:
    // The sign is applied to the finished height, so an inverted terrain has the same shape with
    // its walls going down from the floor.
    TileShaper(const Image& layout, bool invertHeight, const MapGeneratorSettings& settings)
        : _layout(layout), _upwards(invertHeight ? -1 : 1), _settings(settings) {}

    Mesh GenerateMesh(IVec2 firstPixel, IVec2 size) const {
        Mesh mesh;
        // Both loops include the far edge, so neighbouring tiles have their border pixels in
        // common and leave no gap. A tile of 64 by 64 pixels gets 65 by 65 vertices and 64 by 64
        // quads.
        for (int y = 0; y <= size.y; ++y) {
            for (int x = 0; x <= size.x; ++x) {
                const float height = _upwards * ShapedHeight(firstPixel + IVec2(x, y));
                mesh.Positions.push_back(FromXZ(Vec2(x, y), height) * _settings.Scale);
                mesh.Uvs.push_back(Vec2(x, y) / Vec2(size));
            }
        }
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // A row holds size.x + 1 vertices. With a width of 4, the quad at (1, 2) has its
                // lower left vertex at 1 + 2 * 5 = 11 and its upper left one at 16.
                const int bottom = x + y * (size.x + 1);
                const int top = bottom + size.x + 1;
                // The pixel passed is the quad's upper left corner. The first split runs from
                // lower left to upper right, the second from upper left to lower right. Both list
                // their corners in the same turning direction, so the faces look the same way.
                if (IsRisingEdge(firstPixel + IVec2(x, y + 1)))
                    mesh.Triangles.insert(mesh.Triangles.end(), {bottom + 1, bottom, top + 1, top + 1, bottom, top});
                else
                    mesh.Triangles.insert(mesh.Triangles.end(), {bottom, top, bottom + 1, bottom + 1, top, top + 1});
            }
        }
        mesh.RecalculateNormals();
        return mesh;
    }

private:
    bool IsWall(IVec2 pixel) const {
        // Everything outside the layout is wall, which closes the level at its borders and lets
        // the callers ask about neighbours without a range test.
        const bool isInside = pixel.x >= 0 && pixel.y >= 0 && pixel.x < _layout.Width() && pixel.y < _layout.Height();
        return !isInside || _layout.Get(pixel.x, pixel.y).r <= _settings.Threshold;
    }

    float ShapedHeight(IVec2 pixel) const {
        if (!IsWall(pixel))
            return 0;
        // With a BaseHeightScale of 2, a pixel with 12 walls around it averages 2 and one with 6
        // averages 1. The average is squared below, so half the walls give a quarter of the
        // factor.
        const auto walls = std::ranges::count_if(Surroundings, [&](IVec2 offset) { return IsWall(pixel + offset); });
        const float average = _settings.BaseHeightScale * static_cast<float>(walls) / Surroundings.size();

        float height = _settings.BaseHeightScale;
        for (const PerlinHeightModifier& layer : _settings.PerlinHeightModifiers) {
            const Vec2 point = Vec2(pixel) * layer.Scale;
            const float bump = (Noise(point.x, point.y) + layer.Offset) * layer.Power;
            // Each layer works on the height that the previous one left, so the order of the
            // layers matters. The lower limit is applied after every layer, not just at the end.
            height = std::max(_settings.MinHeight, _settings.FinalHeightMultiplier * Square(average) * (height + bump));
        }
        return height;
    }

    /// Whether a wall's edge runs up and to the right past this pixel. The quad below and right of it is then split
    /// along that edge, so that the edge is a line and not a row of teeth.
    bool IsRisingEdge(IVec2 pixel) const {
        const bool upperLeft = IsWall(pixel + IVec2(-1, 1));
        // The pixels above, to the upper left and to the left must be alike, and the one to the
        // lower right must differ. The pixel itself is not asked.
        return IsWall(pixel + IVec2(0, 1)) == upperLeft && IsWall(pixel + IVec2(-1, 0)) == upperLeft &&
               IsWall(pixel + IVec2(1, -1)) != upperLeft;
    }

    const Image& _layout;
    float _upwards;
    const MapGeneratorSettings& _settings;
};

} // namespace

// The tile size is a whole-number division, so the layout should be a multiple of the tile count:
// 128 pixels in 4 tiles give 32 each.
FloorTerrain::FloorTerrain(const Image& layout, IVec2 tileCount, bool invertHeight,
                           const MapGeneratorSettings& settings, bool smoothSeams)
    : _size(layout.Size()), _tileCount(tileCount), _tilePixels(layout.Size() / tileCount), _scale(settings.Scale),
      _tiles(tileCount.x * tileCount.y), _heights(_size.x * _size.y), _normals(_size.x * _size.y) {
    const TileShaper shaper(layout, invertHeight, settings);
    for (int column = 0; column < tileCount.x; ++column) {
        for (int row = 0; row < tileCount.y; ++row) {
            const IVec2 firstPixel = IVec2(column, row) * _tilePixels;
            Mesh& mesh = _tiles[column + row * tileCount.x];
            mesh = shaper.GenerateMesh(firstPixel, _tilePixels);
            StoreHeightsAndNormals(mesh, firstPixel);
        }
    }
    if (smoothSeams)
        SmoothSeams();
}

float FloorTerrain::HeightAt(const Vec3& position) const {
    if (_heights.empty())
        return 0;
    const Vec2 point = XZ(position) / _scale;
    const Vec2 low = glm::floor(point);
    const Vec2 high = glm::ceil(point);
    const auto height = [this](float x, float y) {
        // The row offset is computed in 64 bits so that a far position cannot overflow it, and the
        // clamp keeps the index within the array.
        const int64_t index = ToInt(x) + int64_t{ToInt(y)} * _size.x;
        return _heights[std::clamp<int64_t>(index, 0, std::ssize(_heights) - 1)];
    };
    const Vec2 share = point - low;
    return Lerp(Lerp(height(low.x, low.y), height(high.x, low.y), share.x),
                Lerp(height(low.x, high.y), height(high.x, high.y), share.x), share.y);
}

Image FloorTerrain::PaintHeightMap() const {
    Image heightMap(_size, {}, PixelFormat::Gray);
    std::ranges::transform(_heights, heightMap.Bytes().begin(), [this](float height) {
        // Heights from 0 to the highest one are spread over 0 to 255: with a maximum of 4, a
        // height of 1 becomes 64.
        return static_cast<uint8_t>(RoundToInt(255 * InverseLerp(0, _maxHeight, height)));
    });
    return heightMap;
}

void FloorTerrain::StoreHeightsAndNormals(const Mesh& mesh, IVec2 firstPixel) {
    // The last tiles' outer vertices lie beyond the layout.
    const IVec2 last = glm::min(_tilePixels, _size - 1 - firstPixel);
    for (int y = 0; y <= last.y; ++y) {
        for (int x = 0; x <= last.x; ++x) {
            const int pixel = firstPixel.x + x + (firstPixel.y + y) * _size.x;
            _heights[pixel] = mesh.Positions[VertexIndex({x, y})].y;
            _normals[pixel] = mesh.Normals[VertexIndex({x, y})];
            _maxHeight = std::max(_maxHeight, _heights[pixel]);
        }
    }
}

// Adds the normal of the same point in the neighbouring tile and brings the sum back to unit
// length. Vertices inside a tile or on the terrain's outer edge keep their own. Where seams of
// both directions meet, x is tried first and decides.
Vec3 FloorTerrain::SeamNormal(IVec2 tile, IVec2 vertex) const {
    const Vec3 own = Tile(tile).Normals[VertexIndex(vertex)];
    for (const int axis : {0, 1}) {
        IVec2 step(0);
        if (vertex[axis] == 0 && tile[axis] > 0)
            step[axis] = -1;
        else if (vertex[axis] == _tilePixels[axis] && tile[axis] < _tileCount[axis] - 1)
            step[axis] = 1;
        else
            continue;
        // Subtracting the step moves the vertex to the opposite edge: with tiles of 32, vertex
        // (32, 5) is (0, 5) in the tile to the right.
        return Normalized(own + Tile(tile + step).Normals[VertexIndex(vertex - step * _tilePixels)]);
    }
    return own;
}

void FloorTerrain::SmoothSeams() {
    // Both sides of a seam must see the other's normal as it was, so nothing is written until all are known.
    std::vector<std::vector<Vec3>> smoothed(_tiles.size());
    for (int index = 0; index < std::ssize(_tiles); ++index) {
        // The normals are appended row by row, as GenerateMesh appends its vertices, so the new
        // list fits the mesh without any reordering.
        for (int y = 0; y <= _tilePixels.y; ++y) {
            for (int x = 0; x <= _tilePixels.x; ++x)
                smoothed[index].push_back(SeamNormal({index % _tileCount.x, index / _tileCount.x}, {x, y}));
        }
    }
    for (size_t index = 0; index < _tiles.size(); ++index)
        _tiles[index].Normals = std::move(smoothed[index]);
}

} // namespace halvorn
