#include "app/RenderWiring.h"

#include "control/CameraController.h"
#include "core/render/GlobalShaderSettings.h"
#include "core/render/RenderSettingsManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneObject.h"
#include "levels/run/LevelManager.h"

namespace halvorn {

void AddShaderGlobals(SceneObject& managers) {
    auto& globals = managers.AddComponent<GlobalShaderSettings>(GetAsset<ShaderColors>("scenes/shader-colors"));
    globals.CameraPosition = [] {
        return CameraController::Instance() ? CameraController::Instance()->Position() : Vec3{};
    };
    globals.MapUsesBlackBlood = [] {
        return LevelManager::CurrentMap() && LevelManager::CurrentMap()->UseBlackBlood();
    };
}

Component& AddAmbientTints(SceneObject& managers) {
    auto& tints = managers.AddComponent<RenderSettingsManager>(GetAsset<AmbientTintSettings>("scenes/ambient-tints"));
    // horde: set tints.ReadPlayerVitals from the entity record of each active player who has a robot
    return tints;
}

} // namespace halvorn
