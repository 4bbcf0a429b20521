/*
 * Makes the live tasks from the authored root in the constructor and gives them their owner at
 * Start. From then on either a manager's event or LateUpdate ticks the root, as _isManaged
 * decides.
 */
#include "engine/behaviour/BehaviourTree.h"

#include "engine/assets/ContentTypes.h"
#include "engine/behaviour/Composites.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

void BehaviourTree::Settings::Describe(Fields& fields) {
    FIELD(Root).Required();
}

BehaviourTree::BehaviourTree(const Settings& settings)
    : Component(UpdateStage::Never, LateStage::Simulation), _root(settings.Root->Instantiate()) {}

void BehaviourTree::Start() {
    _root->Attach(Owner());
    // Settled once per tree: a manager made after this does not take over the ticking.
    _isManaged = BehaviourManager::Instance() != nullptr;
    if (_isManaged) {
        BehaviourManager::Instance()->_onTick.Subscribe(this, [this] {
            // The event is raised whatever this component's state, so the pause while disabled has
            // to be made here.
            if (IsActiveAndEnabled())
                _root->Tick();
        });
    }
}

void BehaviourTree::LateUpdate() {
    if (!_isManaged)
        _root->Tick();
}

void RegisterBehaviourContent(ContentTypes& types) {
    types.AddComponent<BehaviourTree>("BehaviourTree");
    types.AddAsset<TaskNode<SequenceTask>>("Sequence");
    types.AddAsset<TaskNode<SelectorTask>>("Selector");
    types.AddAsset<TaskNode<ParallelTask>>("Parallel");
    types.AddAsset<TaskNode<RepeatTask>>("Repeat");
    types.AddAsset<TaskNode<InverterTask>>("Inverter");
    types.AddAsset<TaskNode<WaitTask>>("Wait");
}

} // namespace halvorn
