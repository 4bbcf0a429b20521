#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the components that the menus' layouts may name.
void RegisterMenusContent(ContentTypes& types);

} // namespace halvorn
