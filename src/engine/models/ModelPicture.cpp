/*
 * Paints a sprite by photographing a model in its rest pose, turned by _turn and framed to the
 * aspect of the wanted image.
 */
#include "engine/models/ModelPicture.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/models/Model.h"

namespace halvorn {
namespace {

constexpr IVec2 NaturalSize(256, 256);
/// From the front and a little above.
constexpr Vec3 Gaze(0, -0.35f, -1);

} // namespace

void ModelPicture::Describe(Fields& fields) {
    // Defaults are set before the fields are described, so that a described value can replace
    // them.
    _size = NaturalSize;
    _material = AssetCatalog::Instance()->Find<Material>("materials/robot");
    FIELD(_model).Required();
    FIELD(_material);
    FIELD(_turn);
}

Image ModelPicture::Paint(IVec2 size) const {
    // The shared mesh is const, so a copy is edited. Without weights and bind poses it needs no
    // bones, and with the turn applied to the mesh itself, the bounds below frame the turned
    // model.
    Mesh mesh = *_model->SharedMesh();
    mesh.BoneWeights.clear();
    mesh.BindPoses.clear();
    mesh.Transform(ComposeMatrix(Vec3(0), Euler(_turn)));
    const DrawItem item{.Geometry = &mesh, .Look = _material};
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    return Graphics::Instance()->Photograph({&item, 1}, View::Framing(mesh.LocalBounds(), Normalized(Gaze), aspect),
                                            size);
}

} // namespace halvorn
