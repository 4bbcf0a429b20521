#pragma once

#include <memory>

#include "engine/graphics/MeshRenderer.h"

namespace halvorn {

/// One floor tile as a scene object, for showing ground outside a level. Levels themselves use MapDrawer.
class FloorPiece : public MeshRenderer {
public:
    /// Shows a mesh, and puts the object and all below it on a layer.
    void Initialize(std::shared_ptr<const Mesh> mesh, int layer);
};

} // namespace halvorn
