/*
 * Registers the tooltip components by name and passes the same registry on to
 * RegisterOffersContent, so one call covers the offers as well; the hub's components are
 * registered separately.
 */
#include "menus/MenusContent.h"

#include "engine/assets/ContentTypes.h"
#include "menus/offers/OffersContent.h"
#include "menus/tooltips/TooltipController.h"
#include "menus/tooltips/TooltipTriggers.h"

namespace halvorn {

void RegisterMenusContent(ContentTypes& types) {
    RegisterOffersContent(types);
    types.AddComponent<SelectableTooltipTrigger>("SelectableTooltipTrigger");
    types.AddComponent<SimpleTooltipTrigger>("SimpleTooltipTrigger");
    types.AddComponent<TooltipController>("TooltipController");
}

} // namespace halvorn
