#pragma once

namespace halvorn {

class ContentTypes;

/// Makes the horde's assets known to the content loader.
void RegisterHordeContent(ContentTypes& types);

} // namespace halvorn
