#pragma once

#include "engine/graphics/Mesh.h"

namespace halvorn {

/// What a simplified mesh must keep, even if that leaves it with more triangles than were asked for.
struct SimplifyOptions {
    /// The open borders.
    bool ProtectBoundary = true;
    /// The silhouette: no surface moves by more than a small share of the mesh's size.
    bool ProtectShape = true;
    /// Small features: the allowed error is divided by one plus a tenth of DetailBoost.
    bool ProtectDetail = false;
    int DetailBoost = 10;
    /// Hard edges.
    bool ProtectNormal = false;
};

/// A flat-shaded mesh with about `quality` (0 to 1) of the triangles. Colours and the borders between them are kept.
/// Throws std::invalid_argument for a mesh that is not valid.
Mesh SimplifyMesh(const Mesh& mesh, float quality, const SimplifyOptions& options = {});

} // namespace halvorn
