#pragma once

#include "engine/math/Vector.h"

#include <optional>

namespace halvorn {

class SceneObject;

/// How one play of a sound goes. With neither a position nor an object to follow it is heard in the middle.
struct PlayOptions {
    float Volume = 1;
    float Pitch = 1;
    /// Seconds before it starts.
    float Delay = 0;
    std::optional<Vec3> Position;
    /// When this object is destroyed a loop ends, and any other sound plays on where it was.
    SceneObject* Follow = nullptr;
};

} // namespace halvorn
