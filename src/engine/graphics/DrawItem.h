#pragma once

#include "engine/math/Vector.h"

#include <span>

namespace halvorn {

class CrowdModel;
class Material;
class Mesh;

/// One quad of a particle pool, as the vertex shader reads it.
struct QuadInstance {
    Mat4 Transform{1};
    Vec4 Value{};
};

/// One figure of a crowd, as the vertex shader reads it.
struct CrowdInstance {
    Mat4 Transform{1};
    /// Four places among the baked frames, and how much each counts, heaviest first.
    Vec4 Frames{};
    Vec4 Weights{};
    /// Hit, freeze and dissolve.
    Vec4 Effects{};
};

/// One draw call. It only points at its data, which must last until the picture has been drawn.
struct DrawItem {
    const Mesh* Geometry = nullptr;
    const Material* Look = nullptr;
    /// Places a mesh without bones; for the others, its position sorts the item.
    Mat4 Transform{1};
    /// For a skinned mesh: each bone's world matrix times its bind pose.
    std::span<const Mat4> Bones = {};
    std::span<const QuadInstance> Quads = {};
    /// For a crowd: the model whose baked frames the figures play.
    const CrowdModel* Crowd = nullptr;
    std::span<const CrowdInstance> Figures = {};
};

} // namespace halvorn
