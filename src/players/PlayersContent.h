#pragma once

namespace halvorn {

class ContentTypes;

/// Adds this folder's asset and component types.
void RegisterPlayersContent(ContentTypes& types);

} // namespace halvorn
