/*
 * Ties the type names that content uses to the C++ types behind them, settings as assets and
 * behaviours as components. The registry must have these entries before content that names the
 * types is loaded.
 */
#include "levels/LevelsContent.h"

#include "engine/assets/ContentTypes.h"
#include "engine/assets/Fields.h"
#include "engine/scene/SceneObject.h"
#include "levels/floor/MapDrawer.h"
#include "levels/floor/MapGeneratorSettings.h"
#include "levels/props/ChestController.h"
#include "levels/props/DefenseTurret.h"
#include "levels/props/GateController.h"
#include "levels/props/PropBaker.h"
#include "levels/props/ReviveController.h"
#include "levels/run/LevelSettings.h"
#include "levels/weather/WeatherManager.h"

namespace halvorn {

void RegisterLevelsContent(ContentTypes& types) {
    types.AddAsset<LevelSettings>("LevelSettings");
    types.AddAsset<MapGeneratorSettings>("MapGeneratorSettings");
    types.AddAsset<MapDrawerSettings>("MapDrawerSettings");
    types.AddAsset<PropsSettings>("PropsSettings");
    types.AddAsset<WeatherManagerSettings>("WeatherManagerSettings");

    // LevelCheck looks for these five components by the same strings, so a name that changes here
    // must change there too, or its tests stop finding the component.
    types.AddComponent<PropParticleController>("PropParticleController");
    types.AddComponent<ChestController>("ChestController");
    types.AddComponent<GateController>("GateController");
    types.AddComponent<ReviveController>("ReviveController");
    types.AddComponent<DefenseTurret>("DefenseTurret");
}

} // namespace halvorn
