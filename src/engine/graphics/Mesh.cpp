/*
 * Builds, checks and edits triangle meshes in main memory. The optional vertex lists are handled
 * through one visitor, so that they keep step with the positions. The editing methods use indexes
 * unchecked, so a mesh of doubtful origin should pass Validate first. Each of them ends in
 * MarkChanged, which drops the cached box and marks the GPU copy as stale.
 */
#include "engine/graphics/Mesh.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace halvorn {
namespace {

/// Calls `visit` with a pointer to each of a mesh's optional vertex lists, and the value that stands for a missing one.
template <class Visitor>
void ForEachOptionalList(Visitor visit) {
    // A new optional list must be added here, or Validate, Append and RemoveUnusedVertices will
    // pass it by.
    visit(&Mesh::Normals, Axis::Up);
    visit(&Mesh::Uvs, Vec2(0));
    visit(&Mesh::Colors, halvorn::Colors::White);
    visit(&Mesh::Surfaces, Surface{});
    visit(&Mesh::BoneWeights, BoneWeight::Rigid(0));
}

/// Unlike Normalized, it keeps the direction of a very short vector: the normal of a tiny triangle.
Vec3 Direction(Vec3 vector) {
    const float length = Length(vector);
    // A zero vector, as from a triangle without area, stays zero instead of being divided by zero.
    return length > 0 ? vector / length : Vec3(0);
}

} // namespace

Mesh Mesh::Quad() {
    Mesh quad;
    quad.Name = "Quad";
    quad.Positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    quad.Normals.assign(4, Axis::Back);
    quad.Uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // For 0, 1, 2 the edges are (0, 1, 0) and (1, 1, 0), whose cross product is (0, 0, -1): the
    // front faces -z.
    quad.Triangles = {0, 1, 2, 0, 2, 3};
    return quad;
}

const Bounds& Mesh::LocalBounds() const {
    // Measured at the first call and kept until MarkChanged; after an edit without that call the
    // old box is returned.
    if (!_hasBounds) {
        _bounds = {};
        for (const Vec3 position : Positions)
            _bounds.Include(position);
        _hasBounds = true;
    }
    return _bounds;
}

void Mesh::Validate() const {
    const auto require = [&](bool holds, std::string_view fault) {
        if (!holds)
            throw std::invalid_argument(fmt::format("Mesh \"{}\" has {}", Name, fault));
    };
    ForEachOptionalList([&](auto list, auto) {
        require((this->*list).empty() || (this->*list).size() == Positions.size(), "vertex lists of unequal length");
    });
    require(Triangles.size() % 3 == 0, "an unfinished triangle");
    for (const int index : Triangles)
        require(index >= 0 && index < VertexCount(), "a triangle without a vertex");
    require(BindPoses.size() <= MaxBones, "too many bones");
    // At least one, so that a mesh without bind poses may still carry weights on bone 0, the
    // default that Append fills in.
    const int boneCount = std::max(static_cast<int>(BindPoses.size()), 1);
    for (const BoneWeight& weight : BoneWeights)
        for (size_t i = 0; i < weight.Bones.size(); ++i)
            require(weight.Weights[i] == 0 || (weight.Bones[i] >= 0 && weight.Bones[i] < boneCount),
                    "a weight on a bone without a bind pose");
}

void Mesh::RecalculateNormals() {
    Normals.assign(Positions.size(), Vec3(0));
    for (size_t i = 0; i + 2 < Triangles.size(); i += 3) {
        const Vec3 first = Positions[Triangles[i]];
        // Left at its full length, which is twice the triangle's area, so that larger triangles
        // count for more in the sum.
        const Vec3 normal = Cross(Positions[Triangles[i + 1]] - first, Positions[Triangles[i + 2]] - first);
        for (size_t corner = i; corner < i + 3; ++corner)
            Normals[Triangles[corner]] += normal;
    }
    for (Vec3& normal : Normals)
        normal = Direction(normal);
    MarkChanged();
}

void Mesh::Transform(const Mat4& matrix) {
    const Vec3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
    // The columns are the images of the axes, and a negative determinant means a mirror. Scaling x
    // by -1 gives -1 here; the cofactors then need their sign turned, so that a normal along +x
    // ends up along -x.
    const bool mirrors = Dot(Cross(x, y), z) < 0;
    // The cofactors turn normals as the inverse transpose does, and exist for a flattened matrix too.
    const glm::mat3 normalMatrix = glm::mat3(Cross(y, z), Cross(z, x), Cross(x, y)) * (mirrors ? -1.f : 1.f);
    for (Vec3& position : Positions)
        position = TransformPoint(matrix, position);
    for (Vec3& normal : Normals)
        normal = Direction(normalMatrix * normal);
    // Mirroring reverses the winding, and swapping two corners turns it back.
    for (size_t i = 0; mirrors && i + 2 < Triangles.size(); i += 3)
        std::swap(Triangles[i + 1], Triangles[i + 2]);
    MarkChanged();
}

void Mesh::Append(const Mesh& other) {
    // Both counts are taken before anything is added, as they are the offsets for the other mesh's
    // indexes. The other mesh must not be this one, since its lists are read while ours grow.
    const int firstVertex = VertexCount();
    const int firstBone = static_cast<int>(BindPoses.size());
    Positions.insert(Positions.end(), other.Positions.begin(), other.Positions.end());
    ForEachOptionalList([&](auto list, auto missing) {
        auto& ours = this->*list;
        const auto& theirs = other.*list;
        if (ours.empty() && theirs.empty())
            return;
        // Pads our part, adds theirs, then pads their part. If we have 4 vertices without colours
        // and they have 3 with, the list gets 4 whites and then their 3.
        ours.resize(firstVertex, missing);
        ours.insert(ours.end(), theirs.begin(), theirs.end());
        ours.resize(Positions.size(), missing);
    });
    // With 3 bones of ours, their bone 2 becomes bone 5. Slots of zero weight move too, which
    // Validate allows.
    for (size_t i = 0; i < other.BoneWeights.size() && !other.BindPoses.empty(); ++i)
        for (int& bone : BoneWeights[firstVertex + i].Bones)
            bone += firstBone;
    BindPoses.insert(BindPoses.end(), other.BindPoses.begin(), other.BindPoses.end());
    for (const int index : other.Triangles)
        Triangles.push_back(firstVertex + index);
    MarkChanged();
}

void Mesh::RemoveUnusedVertices() {
    std::vector<int> newIndexes(Positions.size(), -1);
    std::vector<int> kept;
    for (int& index : Triangles) {
        // The first use of a vertex gives it the next free number: triangles {5, 2, 7} become {0,
        // 1, 2}, and kept holds {5, 2, 7} to find the old entries.
        if (newIndexes[index] < 0) {
            newIndexes[index] = static_cast<int>(kept.size());
            kept.push_back(index);
        }
        index = newIndexes[index];
    }
    const auto keep = [&](auto list, auto) {
        const auto all = std::exchange(this->*list, {});
        // An empty optional list stays empty.
        for (size_t i = 0; i < kept.size() && !all.empty(); ++i)
            (this->*list).push_back(all[kept[i]]);
    };
    keep(&Mesh::Positions, Vec3(0));
    ForEachOptionalList(keep);
    MarkChanged();
}

void Mesh::MarkChanged() {
    _gpu.IsStale = true;
    _hasBounds = false;
}

} // namespace halvorn
