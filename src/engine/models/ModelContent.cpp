/*
 * Registers the palette, models and model pictures as assets and the renderer as a component, each
 * under a string equal to its class name.
 */
#include "engine/models/ModelContent.h"

#include "engine/assets/ContentTypes.h"
#include "engine/models/Model.h"
#include "engine/models/ModelPicture.h"
#include "engine/models/ModelRenderer.h"
#include "engine/models/Palette.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void RegisterModelContent(ContentTypes& types) {
    types.AddAsset<Palette>("Palette");
    types.AddAsset<Model>("Model");
    types.AddAsset<ModelPicture>("ModelPicture");
    types.AddComponent<ModelRenderer>("ModelRenderer");
}

} // namespace halvorn
