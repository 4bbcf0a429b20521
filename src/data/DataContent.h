#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the configuration asset types, each under its class name.
void RegisterDataContent(ContentTypes& types);

} // namespace halvorn
