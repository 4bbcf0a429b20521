#include "engine/graphics/MeshSimplifier.h"

#include <meshoptimizer.h>

namespace halvorn {
namespace {

/// How far a surface may move, as a share of the mesh's size.
constexpr float ShapeKeepingError = 0.02f;
constexpr float FreeError = 0.2f;
constexpr float ErrorDivisorPerDetailBoost = 0.1f;

template <class T>
void AddStream(std::vector<meshopt_Stream>& streams, const std::vector<T>& list) {
    if (!list.empty())
        streams.push_back({list.data(), sizeof(T), sizeof(T)});
}

/// The triangles, over vertices that are shared wherever they agree. Flat shading gives every face vertices of its
/// own, and none of those could be collapsed.
std::vector<unsigned> WeldedTriangles(const Mesh& mesh, bool keepHardEdges) {
    std::vector<meshopt_Stream> streams;
    AddStream(streams, mesh.Positions);
    AddStream(streams, mesh.Uvs);
    AddStream(streams, mesh.Colors);
    AddStream(streams, mesh.Surfaces);
    AddStream(streams, mesh.BoneWeights);
    if (keepHardEdges)
        AddStream(streams, mesh.Normals);
    const std::vector<unsigned> triangles(mesh.Triangles.begin(), mesh.Triangles.end());
    std::vector<unsigned> welded(triangles.size());
    meshopt_generateShadowIndexBufferMulti(welded.data(), triangles.data(), triangles.size(), mesh.Positions.size(),
                                           streams.data(), streams.size());
    return welded;
}

float AllowedError(const SimplifyOptions& options) {
    const float boost = options.ProtectDetail ? static_cast<float>(std::max(options.DetailBoost, 0)) : 0;
    return (options.ProtectShape ? ShapeKeepingError : FreeError) / (1 + boost * ErrorDivisorPerDetailBoost);
}

/// Gives every triangle vertices of its own again, so that recalculated normals shade it flat.
void Unweld(Mesh& mesh) {
    const auto spread = [&](auto& list) {
        const auto shared = std::exchange(list, {});
        for (size_t i = 0; i < mesh.Triangles.size() && !shared.empty(); ++i)
            list.push_back(shared[mesh.Triangles[i]]);
    };
    spread(mesh.Positions);
    spread(mesh.Uvs);
    spread(mesh.Colors);
    spread(mesh.Surfaces);
    spread(mesh.BoneWeights);
    for (size_t i = 0; i < mesh.Triangles.size(); ++i)
        mesh.Triangles[i] = static_cast<int>(i);
    mesh.RecalculateNormals();
}

} // namespace

Mesh SimplifyMesh(const Mesh& mesh, float quality, const SimplifyOptions& options) {
    mesh.Validate();
    Mesh result = mesh;
    if (quality >= 1 || mesh.Triangles.empty())
        return result;

    // The library takes vertices that nothing uses for seams, so they go first.
    std::vector<unsigned> triangles = WeldedTriangles(mesh, options.ProtectNormal);
    result.Triangles.assign(triangles.begin(), triangles.end());
    result.RemoveUnusedVertices();
    triangles.assign(result.Triangles.begin(), result.Triangles.end());

    const auto wanted = static_cast<size_t>(CeilToInt(static_cast<float>(mesh.TriangleCount()) * Clamp01(quality)));
    triangles.resize(meshopt_simplify(triangles.data(), triangles.data(), triangles.size(), &result.Positions[0].x,
                                      result.Positions.size(), sizeof(Vec3), wanted * 3, AllowedError(options),
                                      options.ProtectBoundary ? meshopt_SimplifyLockBorder : 0, nullptr));
    result.Triangles.assign(triangles.begin(), triangles.end());
    Unweld(result);
    return result;
}

} // namespace halvorn
