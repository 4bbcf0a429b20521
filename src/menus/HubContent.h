#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the components of the hub screen, its stage and its panels, and of the settings panel.
void RegisterHubContent(ContentTypes& types);

} // namespace halvorn
