/*
 * Turns authored nodes into child tasks when a parent wakes, and decides in each OnUpdate which
 * children to tick and what their results add up to. However a parent ends, OnEnd aborts its
 * children, so none is left running without it. CheckConditions asks the same children for an
 * answer without ticking them.
 */
#include "engine/behaviour/Composites.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace halvorn {

void ParentTask::DescribeChildren(Fields& fields) {
    fields("children", _nodes).Required();
}

void ParentTask::DescribeOnlyChild(Fields& fields) {
    // The one slot must exist before front() can be bound to the field.
    _nodes.resize(1);
    fields("child", _nodes.front()).Required();
}

void ParentTask::OnWake() {
    _children.reserve(_nodes.size());
    for (const BehaviourNode* node : _nodes)
        _children.emplace_back(node->Instantiate())->Attach(Owner());
}

void ParentTask::OnEnd() {
    // Abort does nothing to a child that is not running, so all can be told.
    for (const auto& child : _children)
        child->Abort();
}

void SerialTask::Describe(Fields& fields) {
    FIELD(_recheck);
    DescribeChildren(fields);
}

TaskStatus SerialTask::OnUpdate() {
    if (_recheck)
        RecheckPassedChildren();
    for (; _current < _children.size(); ++_current) {
        const TaskStatus status = _children[_current]->Tick();
        if (status != _goesOnAfter)
            return status;
    }
    return _goesOnAfter;
}

// A child without conditions answers nothing, which equals neither bool, so it never causes a step
// back. In a sequence at child 2, a false from child 0 aborts child 2 and sets _current to 0. That
// also ends this loop, and OnUpdate ticks child 0 in the same frame.
void SerialTask::RecheckPassedChildren() {
    const bool heldWhenPassed = _goesOnAfter == TaskStatus::Success;
    for (size_t index = 0; index < _current; ++index) {
        if (_children[index]->CheckConditions() == !heldWhenPassed) {
            _children[_current]->Abort();
            _current = index;
        }
    }
}

// Stops at the first child that is not true. False is the answer at once; a child without
// conditions ends the guarding head, so true then nothing gives true, while nothing at the front
// gives nothing.
std::optional<bool> SequenceTask::CheckConditions() {
    std::optional<bool> holds;
    for (const auto& child : _children) {
        const std::optional<bool> answer = child->CheckConditions();
        if (answer != true)
            return answer ? answer : holds;
        holds = true;
    }
    return holds;
}

std::optional<bool> SelectorTask::CheckConditions() {
    for (const auto& child : _children) {
        const std::optional<bool> answer = child->CheckConditions();
        if (answer != false)
            return answer;
    }
    return false;
}

void ParallelTask::OnWake() {
    ParentTask::OnWake();
    _hasSucceeded.assign(_children.size(), false);
}

void ParallelTask::OnStart() {
    std::fill(_hasSucceeded.begin(), _hasSucceeded.end(), false);
}

TaskStatus ParallelTask::OnUpdate() {
    TaskStatus result = TaskStatus::Success;
    for (size_t index = 0; index < _children.size(); ++index) {
        // A child that has succeeded is not ticked again, because Tick would start it afresh.
        const TaskStatus status = _hasSucceeded[index] ? TaskStatus::Success : _children[index]->Tick();
        if (status == TaskStatus::Failure)
            return status;
        if (status == TaskStatus::Running)
            result = status;
        _hasSucceeded[index] = status == TaskStatus::Success;
    }
    return result;
}

void RepeatTask::Describe(Fields& fields) {
    FIELD(_count).Min(0);
    DescribeOnlyChild(fields);
}

TaskStatus RepeatTask::OnUpdate() {
    const bool hasEnded = _children.front()->Tick() != TaskStatus::Running;
    // With a count of 3, _runs goes 1, 2, 3 and the third end succeeds. With 0 the test stops
    // before the increment, so _runs stays 0.
    return hasEnded && _count > 0 && ++_runs == _count ? TaskStatus::Success : TaskStatus::Running;
}

std::optional<bool> InverterTask::CheckConditions() {
    const std::optional<bool> answer = _children.front()->CheckConditions();
    return answer ? std::optional(!*answer) : std::nullopt;
}

TaskStatus InverterTask::OnUpdate() {
    const TaskStatus status = _children.front()->Tick();
    if (status == TaskStatus::Running)
        return status;
    return status == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
}

void WaitTask::Describe(Fields& fields) {
    FIELD(_seconds).Required().Min(0);
}

void WaitTask::OnStart() {
    _remaining = Random::Range(_seconds.x, _seconds.y);
}

TaskStatus WaitTask::OnUpdate() {
    // The first update follows OnStart in the same tick, so that frame's time already counts.
    _remaining -= Clock::Delta();
    return _remaining > 0 ? TaskStatus::Running : TaskStatus::Success;
}

} // namespace halvorn
