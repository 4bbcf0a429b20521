#pragma once

namespace halvorn {

class ContentTypes;

/// Adds sound recipes, instruments and songs. It stands apart so that the song renderer links with little else.
void RegisterSynthContent(ContentTypes& types);

} // namespace halvorn
