#pragma once

#include "players/HeldParticle.h"

namespace halvorn {

class AbstractPlayerController;

/// The mark on the floor that shows where one arm's action will land while its button is held. It has another look
/// while the action cools down. The particle system keeps it on the aimed point.
class GroundMarker {
public:
    /// Whether the arm's action is aimed with a marker.
    bool CanShow = false;
    /// The slot of the arm's action; -1 for none.
    int ActionIndex = -1;

    bool IsShown() const { return _particle.Exists(); }
    /// Does nothing when it cannot be shown, or already is.
    void Show(const AbstractPlayerController& robot);
    void Hide();
    /// Changes to the ready look once the action is.
    void Update(const AbstractPlayerController& robot);

private:
    bool IsActionReady() const;

    HeldParticle _particle;
    bool _showsCooldown = false;
};

} // namespace halvorn
