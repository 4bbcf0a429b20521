#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the settings assets of levels and the components that prop templates may name.
void RegisterLevelsContent(ContentTypes& types);

} // namespace halvorn
