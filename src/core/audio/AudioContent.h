#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the asset and component types of the game's sound and music.
void RegisterAudioContent(ContentTypes& types);

} // namespace halvorn
