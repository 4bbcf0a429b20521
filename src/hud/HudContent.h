#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the assets and components of the overlay, the panels of a level and the tutorial.
void RegisterHudContent(ContentTypes& types);

} // namespace halvorn
