/*
 * Registers the settings asset and both controller components by name; PlayerSettings::Finish asks
 * templates for the same component names, so they must match.
 */
#include "players/PlayersContent.h"

#include "engine/assets/ContentTypes.h"
#include "engine/scene/SceneObject.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerSettings.h"

namespace halvorn {

void RegisterPlayersContent(ContentTypes& types) {
    types.AddAsset<PlayerSettings>("PlayerSettings");
    types.AddComponent<PlayerController>("PlayerController");
    types.AddComponent<BossController>("BossController");
}

} // namespace halvorn
