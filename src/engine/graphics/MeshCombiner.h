#pragma once

#include "engine/graphics/MeshRenderer.h"

namespace halvorn {

class Texture;

/// Renderers merged into one, which draws the same picture in one call.
struct CombinedMesh {
    std::shared_ptr<Mesh> Geometry;
    /// For a skinned result, one object for each bind pose.
    std::vector<Handle<SceneObject>> Bones;
    /// A copy of the given material, with the atlases as its "_AlbedoMap" and "_MaskMap".
    std::shared_ptr<Material> Look;
};

/// Merges renderers as they stand now into one mesh without bones, in the space that `worldToResult` leads to.
/// Each material's "_Color" goes into the vertex colours; textures are not touched. The sources stay as they are.
Mesh CombineMeshes(std::span<MeshRenderer* const> sources, const Mat4& worldToResult);

/// Merges renderers into one skinned mesh, and their "_AlbedoMap" and "_MaskMap" into one atlas each. Skinned
/// sources keep their bones; a rigid one is bound to its own object, so it goes on moving with it. The sources stay
/// as they are. Throws std::invalid_argument for more than Mesh::MaxBones bones.
CombinedMesh CombineSkinned(std::span<MeshRenderer* const> sources, const Material& material);

} // namespace halvorn
