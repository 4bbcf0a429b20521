/*
 * Registers ActionSettings as an asset type, under the name given here.
 */
#include "actions/ActionsContent.h"

#include "actions/ActionSettings.h"
#include "engine/assets/ContentTypes.h"

namespace halvorn {

void RegisterActionsContent(ContentTypes& types) {
    types.AddAsset<ActionSettings>("ActionSettings");
}

} // namespace halvorn
