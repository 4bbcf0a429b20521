#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the asset and component types of this folder.
void RegisterCoreContent(ContentTypes& types);

} // namespace halvorn
