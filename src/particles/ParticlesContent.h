#pragma once

namespace halvorn {

class ContentTypes;

/// Adds the particle system's settings asset.
void RegisterParticlesContent(ContentTypes& types);

} // namespace halvorn
