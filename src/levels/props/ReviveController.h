#pragma once

#include "engine/routines/Routine.h"
#include "levels/props/AbstractInteractableController.h"

namespace halvorn {

class PlayerController;

/// The spot where a downed player lies. A partner who stands there long enough brings the player back, any number of
/// times. It belongs on, or below, the object that has the PlayerController.
class ReviveController : public AbstractInteractableController {
public:
    explicit ReviveController(const Settings& settings) : AbstractInteractableController(settings) {}

protected:
    void Start() override;
    void LateUpdate() override;
    void OnOpened() override;
    int ParentEntityIndex() const override;

private:
    void HandleOnGameSceneFinalization();
    Routine RegisterEndOfFrame();
    Routine RestoreHealthEndOfFrame();

    Handle<PlayerController> _playerController;
};

} // namespace halvorn
