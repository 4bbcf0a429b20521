#pragma once

#include "engine/behaviour/Task.h"
#include "engine/scene/Component.h"

#include <memory>

namespace halvorn {

class BehaviourNode;
class ContentTypes;

/// Runs a tree of tasks for its object, once a frame. It pauses while it is disabled, and begins again in the frame
/// after its root has ended.
///
/// It ticks in the late pass right after the simulation, so it sees this frame's world and acts on the next.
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
};

/// The tree component and the nodes "Sequence", "Selector", "Parallel", "Repeat" and "Inverter".
void RegisterBehaviourContent(ContentTypes& types);

} // namespace halvorn
