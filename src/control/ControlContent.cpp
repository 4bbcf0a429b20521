/*
 * Registers the control components and the boss tasks with the content types, each under a string
 * equal to its class name. The one public function adds the components directly and leaves the
 * tasks to a local helper, so a single call covers both. Nothing is created here; the calls only
 * tie names to types.
 */
#include "control/ControlContent.h"

#include "control/AnimationController.h"
#include "control/BossInputController.h"
#include "control/BossTasks.h"
#include "control/CameraController.h"
#include "control/CombatController.h"
#include "control/HitSphereController.h"
#include "control/MovementController.h"
#include "control/PlayerInputController.h"
#include "control/WeaponController.h"
#include "engine/assets/ContentTypes.h"
#include "engine/behaviour/BehaviourNode.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

// Tasks go in as assets, not as components, and each is wrapped in TaskNode, which makes a node
// for a behaviour tree out of it. A new task needs its own line here.
void RegisterBossTasks(ContentTypes& types) {
    using namespace BossTasks;
    // The string is separate from the type, so renaming a class does not change the name it is
    // registered under.
    types.AddAsset<TaskNode<DetectTarget>>("DetectTarget");
    types.AddAsset<TaskNode<HasTarget>>("HasTarget");
    types.AddAsset<TaskNode<IsActionReady>>("IsActionReady");
    types.AddAsset<TaskNode<IsFreeSight>>("IsFreeSight");
    types.AddAsset<TaskNode<IsInCurrentActionCombatRange>>("IsInCurrentActionCombatRange");
    types.AddAsset<TaskNode<IsInMinimumCombatRange>>("IsInMinimumCombatRange");
    types.AddAsset<TaskNode<IsInOptimalCombatRange>>("IsInOptimalCombatRange");
    types.AddAsset<TaskNode<IsLowHealth>>("IsLowHealth");
    types.AddAsset<TaskNode<IsReload>>("IsReload");
    types.AddAsset<TaskNode<WasVisibleByPlayer>>("WasVisibleByPlayer");
    types.AddAsset<TaskNode<BossHighlight>>("BossHighlight");
    types.AddAsset<TaskNode<SetCurrentActionUsageType>>("SetCurrentActionUsageType");
    types.AddAsset<TaskNode<SetNextAction>>("SetNextAction");
    types.AddAsset<TaskNode<Shoot>>("Shoot");
    types.AddAsset<TaskNode<TriggerAction>>("TriggerAction");
    types.AddAsset<TaskNode<UseAction>>("UseAction");
    types.AddAsset<TaskNode<MoveToTarget>>("MoveToTarget");
    types.AddAsset<TaskNode<MoveInOptimalCombatRange>>("MoveInOptimalCombatRange");
}

} // namespace

void RegisterControlContent(ContentTypes& types) {
    types.AddComponent<PlayerInputController>("PlayerInputController");
    types.AddComponent<BossInputController>("BossInputController");
    types.AddComponent<MovementController>("MovementController");
    types.AddComponent<WeaponController>("WeaponController");
    types.AddComponent<CombatController>("CombatController");
    types.AddComponent<HitSphereController>("HitSphereController");
    types.AddComponent<AnimationController>("AnimationController");
    types.AddComponent<CameraController>("CameraController");
    // The helper is local to this file, so this call is the only way the tasks get registered.
    RegisterBossTasks(types);
}

} // namespace halvorn
