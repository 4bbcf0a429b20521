#pragma once

#include "engine/math/Vector.h"

#include <span>
#include <vector>

namespace halvorn {

class ParticleUIElement;
struct Touch;

/// Gives each new finger to the control nearest to where it came down, and keeps the two together until it lifts. A
/// finger that comes down on no control holds none for as long as it stays.
class TouchRouter {
public:
    /// Takes one frame's fingers. Only controls that are shown, have an action and are at rest can be taken.
    void UpdateTouchInput(std::span<const Touch> touches, std::span<ParticleUIElement> controls);
    /// Lets go of every control. The fingers that held them take no other.
    void EndRunningTouches();

private:
    struct Finger {
        int Id = 0;
        /// May be null.
        ParticleUIElement* Control = nullptr;
        bool IsStillDown = true;
    };

    /// In the order they came down.
    std::vector<Finger> _fingers;
};

} // namespace halvorn
