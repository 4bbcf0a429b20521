/*
 * Shows a floor marker as a held particle whose look depends on whether the action is ready. Show
 * picks the look once, and Update swaps a cooldown marker for a ready one by hiding and showing it
 * again.
 */
#include "control/GroundMarker.h"

#include "actions/ActionManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"
#include "players/AbstractPlayerData.h"

namespace halvorn {

void GroundMarker::Show(const AbstractPlayerController& robot) {
    if (!CanShow || IsShown())
        return;
    ParticleManager& particles = *ParticleManager::Instance();
    _showsCooldown = !IsActionReady();
    const ParticleConfiguration& kind =
        _showsCooldown
            ? *particles.Settings().AimMarkerGroundOnCooldownParticleConfiguration
            : *particles.Settings().AimMarkerGroundParticleConfigurations[robot.AbstractPlayerData().Index()];
    _particle.Hold(kind, particles.CreateParticle(kind, Team::Player, robot.EntityIndex(), Vec3{}, Vec3{}));
}

void GroundMarker::Hide() {
    _particle.Delete();
    _showsCooldown = false;
}

void GroundMarker::Update(const AbstractPlayerController& robot) {
    // Only this direction is handled; a ready marker keeps its look. Hide has to come first, since
    // Show returns early while a particle exists.
    if (_showsCooldown && IsActionReady()) {
        Hide();
        Show(robot);
    }
}

bool GroundMarker::IsActionReady() const {
    return ActionManager::Instance()->IsActionReady(ActionIndex);
}

} // namespace halvorn
