#pragma once

namespace halvorn {

class ContentTypes;

/// The shared colours, the ambient tints, and the small components of this folder.
void RegisterRenderContent(ContentTypes& types);

} // namespace halvorn
