#include "levels/props/ReviveController.h"

#include "control/AnimationController.h"
#include "core/loading/LoadingManager.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/props/PropsManager.h"
#include "players/PlayerController.h"

namespace halvorn {
namespace {

/// The share of health that a revived player has.
constexpr float RevivedHealth = 0.1f;

} // namespace

void ReviveController::Start() {
    _playerController = Owner().GetComponentInParent<PlayerController>();
    if (!LoadingManager::InGameScene())
        return;
    if (LoadingManager::IsLoading())
        LoadingManager::Instance()->OnGameSceneFinalization.Subscribe(this,
                                                                      &ReviveController::HandleOnGameSceneFinalization);
    else
        HandleOnGameSceneFinalization();
}

void ReviveController::LateUpdate() {
    // A player who leaves in the menu falls too, but nobody can be revived there.
    if (_playerController && _playerController->IsDead() && PropsManager::Instance())
        AbstractInteractableController::LateUpdate();
}

void ReviveController::OnOpened() {
    _playerController->Revive();
    _playerController->AnimationController()->SetIsDeadParameter(false);
    StartRoutine(this, RestoreHealthEndOfFrame());
}

int ReviveController::ParentEntityIndex() const {
    return _playerController->EntityIndex();
}

void ReviveController::HandleOnGameSceneFinalization() {
    LoadingManager::Instance()->OnGameSceneFinalization.Unsubscribe(this);
    StartRoutine(this, RegisterEndOfFrame());
}

Routine ReviveController::RegisterEndOfFrame() {
    co_await Until(FramePoint::PostLateUpdate);
    // The progress bar finds its place and its fill through the prop index in its entity's record.
    EntityInstanceData record = _playerController->EntityInstanceData();
    record._propId = PropsManager::Instance()->AddReviveController(*this);
    EntityManager::Instance()->UpdateEntityInstanceData(record, ParentEntityIndex());
}

Routine ReviveController::RestoreHealthEndOfFrame() {
    co_await Until(FramePoint::PostLateUpdate);
    EntityInstanceData record = _playerController->EntityInstanceData();
    record._normalizedHealth = RevivedHealth;
    EntityManager::Instance()->UpdateEntityInstanceData(record, ParentEntityIndex());
    SetWasOpen(false);
    _progress = 0;
}

} // namespace halvorn
