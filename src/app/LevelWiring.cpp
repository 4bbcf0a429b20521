/*
 * Assembles the parts of a map in the game scene. Only the drawer and the weather join the frame
 * loop, in that order; the generator, props and marker paths are just added as components.
 */
#include "app/LevelWiring.h"

#include "core/shell/UpdateManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/graphics/Light.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "levels/MarkerPathsController.h"
#include "levels/floor/MapDrawer.h"
#include "levels/floor/MapGenerator.h"
#include "levels/floor/MapGeneratorSettings.h"
#include "levels/props/PropBaker.h"
#include "levels/props/PropsManager.h"
#include "levels/weather/WeatherManager.h"

namespace halvorn {

void AddLevel(SceneObject& managers, UpdateManager& loop) {
    // Comes before the generator, which keeps to this drawer through the pointer it is given.
    auto& drawer = managers.AddComponent<MapDrawer>(GetAsset<MapDrawerSettings>("scenes/levels/drawer"));
    const auto& generator =
        managers.AddComponent<MapGenerator>(GetAsset<MapGeneratorSettings>("scenes/levels/generator"), &drawer);
    loop.Add(drawer);
    // The loop receives a test that is true only while no map is being generated. It holds the
    // generator by reference, so the generator must live as long as the loop may ask.
    loop.SetMapDrawer(drawer, [&generator] { return !generator.IsGeneratingMap(); });

    // The template must have a `Light` on its root, as the pointer is dereferenced unchecked.
    Light& sun = *GetAsset<ObjectTemplate>("templates/sun").Instantiate().GetComponent<Light>();
    loop.Add(managers.AddComponent<WeatherManager>(GetAsset<WeatherManagerSettings>("scenes/levels/weather"), sun));

    managers.CreateChild("Props").AddComponent<PropsManager>(GetAsset<PropsSettings>("scenes/levels/props"));
    managers.AddComponent<MarkerPathsController>();
}

} // namespace halvorn
