#pragma once

#include "engine/assets/Asset.h"
#include "engine/behaviour/Task.h"

#include <memory>

namespace halvorn {

/// A node of a behaviour tree as it is authored. Every node is an asset, so a tree is its root, children stand inline,
/// and a branch that several trees share is simply named.
class BehaviourNode : public Asset {
public:
    /// A fresh task for one tree, not yet attached.
    virtual std::unique_ptr<Task> Instantiate() const = 0;
};

/// The node of the task type T. Register it to let content use that task: `types.AddAsset<TaskNode<T>>("Name")`.
template <class T>
class TaskNode : public BehaviourNode {
public:
    void Describe(Fields& fields) override { _prototype.Describe(fields); }
    std::unique_ptr<Task> Instantiate() const override { return std::make_unique<T>(_prototype); }

private:
    T _prototype;
};

} // namespace halvorn
