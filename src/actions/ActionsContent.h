/*
 * Declares the function that registers the asset types of the actions.
 */
#pragma once

namespace halvorn {

class ContentTypes;

void RegisterActionsContent(ContentTypes& types);

} // namespace halvorn
