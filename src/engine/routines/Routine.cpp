#include "engine/routines/Routine.h"

#include "engine/base/Capacity.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/routines/RoutineScheduler.h"

#include <memory_resource>

namespace halvorn {
namespace {

/// More than run at once in any fight.
constexpr size_t ExpectedRoutines = 1024;
/// Room for that many frames and tasks, in bytes, with the slack of the pool's blocks.
constexpr size_t FrameReserve = ExpectedRoutines * 1024;
/// Far above any routine's frame. A larger one comes from the heap and goes back to it: the pool would pass it on to
/// the reserve, which never takes memory back.
constexpr size_t LargestFrame = 64 * 1024;

/// Keeps freed frames for reuse, so that starting a routine allocates nothing once the game is warm. Its blocks come
/// from one reserve taken when the first routine starts, so that a fight with more routines at once than any before
/// still asks the heap for nothing. Under the address sanitizer frames come from the heap, where it can watch them.
std::pmr::memory_resource& FramePool() {
#ifdef __SANITIZE_ADDRESS__
    return *std::pmr::new_delete_resource();
#else
    static std::pmr::monotonic_buffer_resource reserve(FrameReserve);
    static std::pmr::unsynchronized_pool_resource pool({.largest_required_pool_block = LargestFrame}, &reserve);
    return pool;
#endif
}

void* AllocateFrame(size_t size) {
    return size > LargestFrame ? ::operator new(size) : FramePool().allocate(size);
}

void FreeFrame(void* frame, size_t size) {
    if (size > LargestFrame)
        ::operator delete(frame, size);
    else
        FramePool().deallocate(frame, size);
}

} // namespace

/// One started routine, with the chain of routines that it awaits.
struct RoutineTask final : Object {
    Handle<const Object> Owner;
    Routine Root;
    /// The innermost routine of the chain.
    Routine::Frame Current;
    std::optional<Wait> Waiting;
    bool IsDue = false;
    bool IsExecuting = false;
    bool IsStopped = false;

    static void* operator new(size_t size) { return AllocateFrame(size); }
    static void operator delete(void* task, size_t size) { FreeFrame(task, size); }

    bool IsAlive() const { return !IsStopped && Owner; }

    void Stop() {
        IsStopped = true;
        if (!IsExecuting)
            Root = {};
    }
};

void* Routine::promise_type::operator new(size_t size) {
    return AllocateFrame(size);
}

void Routine::promise_type::operator delete(void* frame, size_t size) {
    FreeFrame(frame, size);
}

void Routine::await_suspend(Frame caller) {
    auto& promise = _frame.promise();
    promise.Caller = caller;
    promise.Task = caller.promise().Task;
    promise.Task->Current = _frame;
}

void Routine::await_resume() const {
    if (_frame && _frame.promise().Failure)
        std::rethrow_exception(_frame.promise().Failure);
}

void Wait::await_suspend(Routine::Frame frame) const {
    frame.promise().Task->Waiting = *this;
}

Wait Until(FramePoint point) {
    return {point};
}

Wait WaitFrames(int count, FramePoint point) {
    return {point, Clock::Frame() + count};
}

Wait Delay(float seconds, FramePoint point) {
    return {point, 0, Clock::Now() + seconds};
}

bool RoutineHandle::IsRunning() const {
    const auto* task = static_cast<RoutineTask*>(_task.Find());
    return task && task->IsAlive();
}

void RoutineHandle::Stop() const {
    if (auto* task = static_cast<RoutineTask*>(_task.Find()))
        task->Stop();
}

RoutineHandle StartRoutine(const Object* owner, Routine routine) {
    return RoutineScheduler::Instance()->Start(owner, std::move(routine));
}

void StopRoutines(const Object* owner) {
    if (auto* scheduler = RoutineScheduler::Instance())
        scheduler->StopAllOf(owner);
}

RoutineScheduler::RoutineScheduler() {
    _tasks.reserve(ExpectedRoutines);
}

RoutineScheduler::~RoutineScheduler() {
    for (size_t i = 0; i < _tasks.size(); ++i)
        _tasks[i]->Stop();
}

RoutineHandle RoutineScheduler::Start(const Object* owner, Routine routine) {
    if (!routine._frame)
        return {};
    static bool hasPassedRoom = false;
    NoteIfFull(_tasks, hasPassedRoom, "The list of running routines");
    RoutineTask& task = *_tasks.emplace_back(std::make_unique<RoutineTask>());
    task.Owner = owner;
    task.Current = routine._frame;
    task.Current.promise().Task = &task;
    task.Root = std::move(routine);
    Resume(task);
    return RoutineHandle(task.Identity());
}

void RoutineScheduler::StopAllOf(const Object* owner) {
    for (size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->Owner.Get() == owner)
            _tasks[i]->Stop();
}

void RoutineScheduler::Run(FramePoint point) {
    for (const auto& task : _tasks) {
        const auto& wait = task->Waiting;
        task->IsDue = wait && wait->Point == point && wait->Frame <= Clock::Frame() && wait->Time <= Clock::Now();
    }
    for (size_t i = 0; i < _tasks.size(); ++i)
        if (_tasks[i]->IsDue || !_tasks[i]->IsAlive())
            Resume(*_tasks[i]);
    std::erase_if(_tasks, [](const auto& task) { return !task->Root._frame; });
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.Waiting.reset();
    task.IsExecuting = true;
    while (task.IsAlive() && !task.Waiting && !task.Root._frame.done()) {
        if (task.Current.done())
            task.Current = task.Current.promise().Caller;
        task.Current.resume();
    }
    task.IsExecuting = false;
    if (task.IsAlive() && task.Waiting)
        return;
    try {
        task.Root.await_resume();
    } catch (...) {
        Log::CurrentException("a routine");
    }
    task.Stop();
}

size_t RoutineScheduler::RunningCount() const {
    return std::ranges::count_if(_tasks, [](const auto& task) { return task->IsAlive(); });
}

} // namespace halvorn
