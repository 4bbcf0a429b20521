/*
 * Gathers the registration functions of the game's modules into the single call that `Application`
 * hands to the engine. A module's types reach the engine through its own function, so a new module
 * needs its include and its call here, before any types the caller adds.
 */
#include "app/Application.h"

#include "actions/ActionsContent.h"
#include "characters/CharactersContent.h"
#include "control/ControlContent.h"
#include "core/CoreContent.h"
#include "data/DataContent.h"
#include "horde/HordeContent.h"
#include "hud/HudContent.h"
#include "levels/LevelsContent.h"
#include "menus/HubContent.h"
#include "menus/MenusContent.h"
#include "particles/ParticlesContent.h"
#include "players/PlayersContent.h"

namespace halvorn {

void RegisterGameContent(ContentTypes& types) {
    RegisterCoreContent(types);

    RegisterDataContent(types);

    RegisterHordeContent(types);

    RegisterParticlesContent(types);

    RegisterActionsContent(types);

    RegisterCharactersContent(types);

    RegisterControlContent(types);

    RegisterPlayersContent(types);

    RegisterLevelsContent(types);

    RegisterHudContent(types);

    RegisterMenusContent(types);
    RegisterHubContent(types);
}

} // namespace halvorn
