#pragma once

#include "engine/behaviour/BehaviourNode.h"
#include "engine/math/Vector.h"

#include <vector>

namespace halvorn {

/// A task that runs others. Ending it aborts whichever of them is running.
class ParentTask : public Task {
public:
    ParentTask() = default;
    /// The copy makes its own children when it wakes.
    ParentTask(const ParentTask& other) : Task(other), _nodes(other._nodes) {}

protected:
    void DescribeChildren(Fields& fields);
    void DescribeOnlyChild(Fields& fields);
    void OnWake() override;
    void OnEnd() override;

    std::vector<std::unique_ptr<Task>> _children;

private:
    std::vector<const BehaviourNode*> _nodes;
};

/// Runs its children one after the other for as long as they give one result, and ends with the first that differs.
///
/// With "recheck", the conditions of the children it has passed are asked again in every frame. When one answers
/// differently, the running child is aborted and the run goes on from the one that changed.
class SerialTask : public ParentTask {
public:
    void Describe(Fields& fields) override;

protected:
    explicit SerialTask(TaskStatus goesOnAfter) : _goesOnAfter(goesOnAfter) {}

    void OnStart() override { _current = 0; }
    TaskStatus OnUpdate() override;

private:
    void RecheckPassedChildren();

    TaskStatus _goesOnAfter;
    bool _recheck = false;
    size_t _current = 0;
};

/// Succeeds when all its children have. The conditions at its head guard it.
class SequenceTask : public SerialTask {
public:
    SequenceTask() : SerialTask(TaskStatus::Success) {}

    std::optional<bool> CheckConditions() override;
};

/// Succeeds with the first child that does. It counts as a condition when all its children are guarded.
class SelectorTask : public SerialTask {
public:
    SelectorTask() : SerialTask(TaskStatus::Failure) {}

    std::optional<bool> CheckConditions() override;
};

/// Runs all its children in every frame, in order. It fails as soon as one does, and succeeds when all have.
class ParallelTask : public ParentTask {
public:
    void Describe(Fields& fields) override { DescribeChildren(fields); }

protected:
    /// Sizes the children's results with the children, so that starting never asks the heap for memory.
    void OnWake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    std::vector<bool> _hasSucceeded;
};

/// Runs its child again in the frame after it ended, whatever its result: "count" times, or for ever when that is 0.
class RepeatTask : public ParentTask {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override { _runs = 0; }
    TaskStatus OnUpdate() override;

private:
    int _count = 0;
    int _runs = 0;
};

/// Swaps its child's success and failure.
class InverterTask : public ParentTask {
public:
    void Describe(Fields& fields) override { DescribeOnlyChild(fields); }
    std::optional<bool> CheckConditions() override;

protected:
    TaskStatus OnUpdate() override;
};

/// Succeeds after a time between the two "seconds", counting only the frames in which its tree runs.
class WaitTask : public Task {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    Vec2 _seconds{};
    float _remaining = 0;
};

} // namespace halvorn
