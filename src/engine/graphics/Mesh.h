#pragma once

#include "engine/graphics/GpuCopy.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorn {

/// The bones that move a vertex, as indexes into the mesh's bind poses, and their weights, which sum to 1.
struct BoneWeight {
    std::array<int, 4> Bones{};
    std::array<float, 4> Weights{};

    /// All of the weight on one bone.
    static BoneWeight Rigid(int bone) { return {{bone, 0, 0, 0}, {1, 0, 0, 0}}; }
    bool operator==(const BoneWeight&) const = default;
};

/// How a vertex takes the light; each share is 0 to 1.
struct Surface {
    /// Shines in its own colour, whatever the light.
    float Glow = 0;
    /// Is tinted by the material's "_AccentColor".
    float Accent = 0;
    /// Shows highlights, as bare metal and glass do.
    float Gloss = 0;
};

/// Triangles, kept in main memory and free to edit. Every vertex list but the positions may be empty; otherwise it
/// has one entry a position. Front faces are clockwise: a triangle's normal is cross(b - a, c - a). Call
/// MarkChanged after editing a mesh that has been drawn or measured.
class Mesh {
public:
    /// The most bones that one mesh can be skinned to.
    static constexpr int MaxBones = 256;

    std::string Name;
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    /// White when empty.
    std::vector<Color> Colors;
    std::vector<Surface> Surfaces;
    std::vector<BoneWeight> BoneWeights;
    /// For each bone, the matrix from the mesh's space into the bone's.
    std::vector<Mat4> BindPoses;
    /// Three vertex indexes a triangle.
    std::vector<int> Triangles;

    /// The centred unit square in xy, facing -z.
    static Mesh Quad();

    int VertexCount() const { return static_cast<int>(Positions.size()); }
    int TriangleCount() const { return static_cast<int>(Triangles.size() / 3); }
    /// The box around the positions.
    const Bounds& LocalBounds() const;
    /// Throws std::invalid_argument when a list has the wrong length or an index is out of range.
    void Validate() const;

    /// Gives each vertex the mean normal of the triangles that use it, weighted by their area.
    void RecalculateNormals();
    /// Moves positions and normals. A mirroring matrix also turns the triangles over, so they still face outwards.
    void Transform(const Mat4& matrix);
    /// Adds another mesh's vertices and triangles, and its bones after ours. A list that only one of the two has is
    /// filled up with defaults.
    void Append(const Mesh& other);
    /// Drops the vertices that no triangle uses, and orders the rest as the triangles use them.
    void RemoveUnusedVertices();
    void MarkChanged();

    const GpuCopy& Gpu() const { return _gpu; }

private:
    GpuCopy _gpu;
    mutable Bounds _bounds;
    mutable bool _hasBounds = false;
};

} // namespace halvorn
