/*
 * Registers the `HordeSettings` class with the content types under the name "HordeSettings".
 */
#include "horde/HordeContent.h"

#include "engine/assets/ContentTypes.h"
#include "horde/HordeSettings.h"

namespace halvorn {

void RegisterHordeContent(ContentTypes& types) {
    types.AddAsset<HordeSettings>("HordeSettings");
}

} // namespace halvorn
