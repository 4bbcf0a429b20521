/*
 * Feeds two rendering components through callbacks rather than stored pointers. Each call looks
 * the camera, map or players up again, so a camera rig or map that comes or goes later needs no
 * new wiring.
 */
#include "app/RenderWiring.h"

#include "control/CameraController.h"
#include "core/render/GlobalShaderSettings.h"
#include "core/render/RenderSettingsManager.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityInstanceData.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {

void AddShaderGlobals(SceneObject& managers, std::string_view colors) {
    auto& globals = managers.AddComponent<GlobalShaderSettings>(GetAsset<ShaderColors>(colors));
    globals.CameraPosition = [] {
        // Without a camera rig the origin is reported, so the callback can be called at any time.
        return CameraController::Instance() ? CameraController::Instance()->Position() : Vec3{};
    };
    globals.MapUsesBlackBlood = [] {
        return LevelManager::CurrentMap() && LevelManager::CurrentMap()->UseBlackBlood();
    };
}

Component& AddAmbientTints(SceneObject& managers) {
    auto& tints = managers.AddComponent<RenderSettingsManager>(GetAsset<AmbientTintSettings>("scenes/ambient-tints"));
    tints.ReadPlayerVitals = [](std::vector<PlayerVitals>& vitals) {
        for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
            // A player without a current instance has no record and adds no entry, so a position
            // in the vector is not a player index. Entries are appended; nothing is cleared first.
            if (!player->CurrentInstance())
                continue;
            const EntityInstanceData& record = player->CurrentInstance()->EntityInstanceData();
            vitals.push_back({record._normalizedHealth, record._normalizedShield,
                              record._maximumNormalizedHealthDamageTakenThisFrame,
                              record._maximumNormalizedShieldDamageTakenThisFrame});
        }
    };
    return tints;
}

} // namespace halvorn
