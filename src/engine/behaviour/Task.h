#pragma once

#include <optional>

namespace halvorn {

class Fields;
class SceneObject;

enum class TaskStatus { Success, Failure, Running };

/// One node of a running behaviour tree.
///
/// Every tree has its own copy of each task, made from the one that was read from content. A task is woken once,
/// started whenever its branch is entered, updated once a frame while it runs, and ended when it finishes or its branch
/// is aborted.
class Task {
public:
    virtual ~Task() = default;

    /// Lists what a tree asset may set on this task.
    virtual void Describe(Fields&) {}

    /// Gives the task the object that its tree is on.
    void Attach(SceneObject& owner);
    /// Starts the task unless it is running, updates it, and ends it unless it goes on.
    TaskStatus Tick();
    /// Ends the task if it is running.
    void Abort();

    /// Whether the conditions that guard this task hold now; nothing for a task that has none.
    virtual std::optional<bool> CheckConditions() { return std::nullopt; }

protected:
    SceneObject& Owner() const { return *_owner; }

    virtual void OnWake() {}
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;
    virtual void OnEnd() {}

private:
    SceneObject* _owner = nullptr;
    bool _isRunning = false;
};

/// A task that answers a question at once. A composite may ask it again while a later task runs.
class ConditionTask : public Task {
public:
    std::optional<bool> CheckConditions() final { return Holds(); }

protected:
    virtual bool Holds() = 0;

private:
    TaskStatus OnUpdate() final { return Holds() ? TaskStatus::Success : TaskStatus::Failure; }
};

} // namespace halvorn
