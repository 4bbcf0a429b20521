#include "app/Scenes.h"

#include "core/loading/LoadHooks.h"

namespace halvorn {

void WireLoadHooks([[maybe_unused]] LoadHooks& hooks) {
    // levels: HasUnfinishedFight, PrepareUnfinishedFight, DescribeLevel, PreloadEntityConfigurations

    // levels: ResetMapAttempts, GenerateMap, IsGeneratingMap, MapProgress, HasMapFailed, IsGeneratingNavMesh

    // levels: IsBakingProps, PropBakerCount

    // horde: SetupInitialEntities, RemoveGridGraph

    // particles: IsGeneratingAtlases

    // characters: IsBuildingCharacters

    // control: EnableMainCamera

    // players: LogBuilds, FixInput, SetPlayerInputsEnabled

    // hud: GetNextHint

    // menus: ResetOpenPanelCount
}

} // namespace halvorn
