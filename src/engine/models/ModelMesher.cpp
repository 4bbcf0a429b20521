#include "engine/models/ModelMesher.h"

#include "engine/models/ModelPiece.h"
#include "engine/models/Palette.h"
#include "engine/models/Skeleton.h"

#include <algorithm>

namespace halvorn {
namespace {

/// Positions lie on a grid this fine, so two of them are either exactly equal or clearly apart. Welding needs that.
constexpr float GridStepsPerUnit = 8192;
/// How far to either side of a joint a chain's weights blend.
constexpr float JointSoftness = 0.05f;
/// Every shape darkens towards its foot, as if shaded by its neighbours; shapes this tall get the whole effect.
constexpr float FootShade = 0.24f;
constexpr float FullyShadedHeight = 0.25f;
constexpr float BevelShine = 1.14f;

/// The corners of a face that remain once repeated points are dropped.
struct Polygon {
    std::array<int, 4> Corners{};
    int Count = 0;
    /// As long as twice the area.
    Vec3 Normal{0};
};

Polygon Simplify(const Solid::Face& face, std::span<const Vec3> points) {
    const auto at = [&](size_t corner) { return points[face.Corners[corner % 4]]; };
    Polygon polygon{.Normal = Cross(at(2) - at(0), at(3) - at(1))};
    if (at(0) == at(2) || at(1) == at(3)) {
        return polygon;
    }
    for (size_t corner = 0; corner < 4; ++corner) {
        if (at(corner) != at(corner + 1)) {
            polygon.Corners[polygon.Count++] = face.Corners[corner];
        }
    }
    return polygon;
}

/// The faces of small shapes are too small for Normalized.
Vec3 Direction(Vec3 normal) {
    const float length = Length(normal);
    return length > 0 ? normal / length : Axis::Up;
}

std::vector<Vec3> SmoothNormals(const Solid& shape, std::span<const Vec3> points) {
    std::vector<Vec3> normals(points.size());
    for (const Solid::Face& face : shape.Faces) {
        const Polygon polygon = Simplify(face, points);
        for (size_t point = 0; point < points.size(); ++point) {
            const auto isHere = [&](int corner) { return points[corner] == points[point]; };
            if (std::ranges::any_of(face.Corners, isHere)) {
                normals[point] += polygon.Normal;
            }
        }
    }
    return normals;
}

float Brightness(Vec3 point, const Bounds& shape, bool isBevel) {
    const float depth = FootShade * Clamp01(shape.Size().y / FullyShadedHeight);
    return (1 - depth * InverseLerp(shape.Max.y, shape.Min.y, point.y)) * (isBevel ? BevelShine : 1);
}

} // namespace

ModelMesher::ModelMesher(const Skeleton& skeleton) : _skeleton(skeleton) {
    for (const Bone& bone : skeleton.Bones()) {
        _mesh.BindPoses.push_back(ComposeMatrix(-bone.Position, NoRotation));
    }
}

void ModelMesher::Add(const ModelPiece& piece, const Swatch& swatch) {
    const bool isSkinned = _skeleton.Count() > 0;
    std::vector<int> chain;
    for (size_t link = 0; isSkinned && link < piece.Bones.size(); ++link) {
        chain.push_back(_skeleton.Require(piece.Bones[link]));
    }
    std::vector<Vec3> points;
    Bounds bounds;
    for (const Vec3 point : piece.Shape.Points) {
        bounds.Include(points.emplace_back(glm::round(point * GridStepsPerUnit) / GridStepsPerUnit + 0.0f));
    }
    const std::vector<Vec3> smoothNormals = piece.IsSmooth ? SmoothNormals(piece.Shape, points) : std::vector<Vec3>();
    Surface surface = swatch.Finish;
    surface.Glow = Clamp01(surface.Glow + piece.Glow);

    for (const Solid::Face& face : piece.Shape.Faces) {
        const Polygon polygon = Simplify(face, points);
        if (polygon.Count < 3) {
            continue;
        }
        const int first = _mesh.VertexCount();
        for (const int corner : std::span(polygon.Corners).first(polygon.Count)) {
            const float brightness = Lerp(Brightness(points[corner], bounds, face.IsBevel), 1.0f, surface.Glow);
            _mesh.Positions.push_back(points[corner]);
            _mesh.Normals.push_back(Direction(piece.IsSmooth ? smoothNormals[corner] : polygon.Normal));
            _mesh.Colors.emplace_back(Vec4(glm::min(swatch.Tint.Rgb() * brightness, 1.0f), 1));
            _mesh.Surfaces.push_back(surface);
            if (isSkinned) {
                _mesh.BoneWeights.push_back(Weigh(points[corner], chain));
            }
        }
        for (int corner = 2; corner < polygon.Count; ++corner) {
            _mesh.Triangles.insert(_mesh.Triangles.end(), {first, first + corner - 1, first + corner});
        }
    }
}

BoneWeight ModelMesher::Weigh(Vec3 point, const std::vector<int>& chain) const {
    // The point belongs to the last bone whose joint it has passed, and is shared around the first that it has not.
    for (size_t link = 1; link < chain.size(); ++link) {
        const Vec3 joint = _skeleton[chain[link]].Position;
        const Vec3 onward = Normalized(joint - _skeleton[chain[link - 1]].Position);
        const float passed = SmoothStep(InverseLerp(-JointSoftness, JointSoftness, Dot(point - joint, onward)));
        if (passed < 1) {
            return passed < 0.5f ? BoneWeight{{chain[link - 1], chain[link], 0, 0}, {1 - passed, passed, 0, 0}}
                                 : BoneWeight{{chain[link], chain[link - 1], 0, 0}, {passed, 1 - passed, 0, 0}};
        }
    }
    return BoneWeight::Rigid(chain.empty() ? 0 : chain.back());
}

} // namespace halvorn
