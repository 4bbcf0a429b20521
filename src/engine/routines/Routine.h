#pragma once

#include "engine/base/Handle.h"

#include <coroutine>
#include <exception>
#include <utility>

namespace halvorn {

/// The four places in a frame where routines go on.
enum class FramePoint { EarlyUpdate, Update, PostLateUpdate, LastPostLateUpdate };

struct RoutineTask;

/// A main-thread coroutine. It does nothing until it is given to StartRoutine or awaited by another routine, which
/// then also receives its exception. Take its parameters by value, and never write one as a capturing lambda.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* Task = nullptr;
        Frame Caller;
        std::exception_ptr Failure;

        static void* operator new(size_t size);
        static void operator delete(void* frame, size_t size);

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Failure = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine() {
        if (_frame)
            _frame.destroy();
    }

    bool await_ready() const { return !_frame; }
    void await_suspend(Frame caller);
    void await_resume() const;

private:
    friend class RoutineScheduler;

    explicit Routine(Frame frame) : _frame(frame) {}

    Frame _frame;
};

/// Something to `co_await`: the first pass of `Point` at or after both a frame number and an engine time.
struct [[nodiscard]] Wait {
    FramePoint Point = FramePoint::Update;
    int Frame = 0;
    double Time = 0;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame) const;
    void await_resume() const {}
};

/// Until the frame point next comes round, which may be later in this frame.
Wait Until(FramePoint point);

Wait WaitFrames(int count, FramePoint point = FramePoint::Update);

inline Wait NextFrame(FramePoint point = FramePoint::Update) {
    return WaitFrames(1, point);
}

/// Seconds of engine time, which goes on while the game is paused.
Wait Delay(float seconds, FramePoint point = FramePoint::Update);

/// Names a started routine, safely for ever.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(ObjectId task) : _task(task) {}

    bool IsRunning() const;

    /// Ends the routine where it waits. One that stops itself runs on until its next wait.
    void Stop() const;

private:
    ObjectId _task;
};

/// Runs the routine until its first wait. It ends with its owner; an exception ends it alone, and is logged.
RoutineHandle StartRoutine(const Object* owner, Routine routine);

/// Stops every routine of this owner.
void StopRoutines(const Object* owner);

} // namespace halvorn
