#pragma once

#include "core/shell/UpdateInterfaces.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/scene/Component.h"

namespace halvorn {

/// Forwards the engine's own frame callbacks to one IUpdate and one ILateUpdate. Unlike UpdateManager it also runs
/// while a scene loads and while the game is paused.
class UpdateCaller : public Component {
public:
    /// Either may be null. One that lacks its interface is reported when the caller starts.
    UpdateCaller(Component* updateBehaviour, Component* lateUpdateBehaviour)
        : _updateBehaviour(updateBehaviour), _lateUpdateBehaviour(lateUpdateBehaviour) {}

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    Handle<Component> _updateBehaviour;
    Handle<Component> _lateUpdateBehaviour;
    IUpdate* _iUpdateBehaviour = nullptr;
    ILateUpdate* _iLateUpdateBehaviour = nullptr;
};

/// Ticks the scene's behaviour trees from the late list, so that bosses stop thinking while the game stands still.
class BehaviorManagerUpdateCaller : public Component, public ILateUpdate {
public:
    BehaviorManagerUpdateCaller() : Component(UpdateStage::Never, LateStage::Never) {}

    void LateUpdateComponent(float) override { _trees.Tick(); }

private:
    BehaviourManager _trees;
};

} // namespace halvorn
