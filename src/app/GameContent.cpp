#include "app/Application.h"

#include "core/CoreContent.h"
#include "data/DataContent.h"

namespace halvorn {

void RegisterGameContent(ContentTypes& types) {
    RegisterCoreContent(types);

    RegisterDataContent(types);

    // horde

    // particles

    // actions

    // characters

    // control

    // players

    // levels

    // hud

    // menus
}

} // namespace halvorn
