#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the settings of the catalogue and the factory, and the components that build a robot.
void RegisterCharactersContent(ContentTypes& types);

} // namespace halvorn
