/*
 * Ties the asset and component types of this folder to the names they are registered under, so
 * changing a string here would break content that uses the old name.
 */
#include "core/render/RenderContent.h"

#include "core/render/GlobalShaderSettings.h"
#include "core/render/LightColorAnimator.h"
#include "core/render/RenderSettingsManager.h"
#include "core/render/TargetFrameRate.h"
#include "engine/assets/ContentTypes.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void RegisterRenderContent(ContentTypes& types) {
    types.AddAsset<ShaderColors>("ShaderColors");
    types.AddAsset<AmbientTintSettings>("AmbientTintSettings");
    types.AddComponent<LightColorAnimator>("LightColorAnimator");
    types.AddComponent<TargetFrameRate>("TargetFrameRate");
}

} // namespace halvorn
