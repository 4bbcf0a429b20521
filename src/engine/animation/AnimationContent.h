#pragma once

namespace halvorn {

class ContentTypes;

/// Adds clips, controllers and crowd templates, and the components that play them.
void RegisterAnimationContent(ContentTypes& types);

} // namespace halvorn
