/*
 * Finds the robot's controller on first use and keeps the pointer, and derives from the shared
 * managers whether play is running and how sounds are heard.
 */
#include "control/RobotComponent.h"

#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/scene/SceneObject.h"
#include "players/AbstractPlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {

AbstractPlayerController& RobotComponent::Robot() const {
    if (!_robot)
        _robot = Owner().GetComponentInParent<AbstractPlayerController>();
    // A failed search leaves the pointer null, so the next call searches again.
    if (!_robot)
        throw std::logic_error(Owner().Name() + " has no player or boss controller");
    return *_robot;
}

bool RobotComponent::IsLevelRunning() {
    return LoadingManager::InGameScene() && !LoadingManager::IsLoading() && UpdateManager::Instance() &&
           !UpdateManager::IsPaused();
}

bool RobotComponent::IsHeardDirectly() const {
    return Robot().IsPlayer() && PlayerManager::Instance()->ActivePlayers().size() == 1;
}

} // namespace halvorn
