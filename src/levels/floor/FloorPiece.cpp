/*
 * Shares ownership of its mesh, so several pieces can show the same one.
 */
#include "levels/floor/FloorPiece.h"

#include "engine/scene/SceneObject.h"

namespace halvorn {

void FloorPiece::Initialize(std::shared_ptr<const Mesh> mesh, int layer) {
    SetMesh(std::move(mesh));
    Owner().SetLayerRecursively(layer);
}

} // namespace halvorn
