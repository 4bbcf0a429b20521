#pragma once

#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/behaviour/Task.h"
#include "engine/scene/Component.h"

#include <memory>

namespace halvorn {

class BehaviourNode;
class ContentTypes;

/// Takes over the ticking of every tree that starts while it exists.
class BehaviourManager : public Singleton<BehaviourManager> {
public:
    /// Runs each enabled tree once, in the order they started.
    void Tick() { _onTick.Raise(); }

private:
    friend class BehaviourTree;

    Event<> _onTick;
};

/// Runs a tree of tasks for its object, once a frame. It pauses while it is disabled, and begins again in the frame
/// after its root has ended.
///
/// It ticks in the late pass right after the simulation, so it sees this frame's world and acts on the next. In a scene
/// with a BehaviourManager, that decides when.
class BehaviourTree : public Component {
public:
    struct Settings {
        const BehaviourNode* Root = nullptr;

        void Describe(Fields& fields);
    };

    explicit BehaviourTree(const Settings& settings);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::unique_ptr<Task> _root;
    bool _isManaged = false;
};

/// The tree component and the nodes "Sequence", "Selector", "Parallel", "Repeat", "Inverter" and "Wait".
void RegisterBehaviourContent(ContentTypes& types);

} // namespace halvorn
