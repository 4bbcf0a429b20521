#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

class AbstractPlayerController;

/// A component of a player's or a boss's robot. It reaches the others through the robot's controller.
class RobotComponent : public Component {
public:
    /// The controller on this object or above it. A robot's template always has one.
    AbstractPlayerController& Robot() const;

protected:
    using Component::Component;

    /// Whether a level is being played: loaded, and not paused.
    static bool IsLevelRunning();
    /// Whether this robot's own sounds are played in 2D, because it is the only player's.
    bool IsHeardDirectly() const;

private:
    mutable AbstractPlayerController* _robot = nullptr;
};

} // namespace halvorn
