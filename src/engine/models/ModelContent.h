#pragma once

namespace halvorn {

class ContentTypes;

/// Adds models, their palette and pictures, and the component that shows them.
void RegisterModelContent(ContentTypes& types);

} // namespace halvorn
