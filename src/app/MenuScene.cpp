#include "app/Scenes.h"

#include "app/Application.h"
#include "app/RenderWiring.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "particles/ParticleManager.h"

namespace halvorn {

void BuildMenuScene([[maybe_unused]] const ApplicationOptions& options) {
    SceneObject& managers = SceneObject::Create("Managers");
    // First, because it sets the clock that the others stamp their times with.
    [[maybe_unused]] auto& loop = managers.AddComponent<UpdateManager>();

    AddShaderGlobals(managers);

    managers.AddComponent<ParticleManager>(GetAsset<ParticleSettings>("scenes/particles"));

    // menus: the stage with its camera and lights, and the screens
    GetAsset<ObjectTemplate>("screens/offers/panel").Instantiate();
    GetAsset<ObjectTemplate>("screens/tooltip").Instantiate();
}

} // namespace halvorn
