#pragma once

#include "engine/base/Singleton.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <vector>

namespace halvorn {

/// Owns the started routines and resumes them, in the order they were started, at the points they wait for.
class RoutineScheduler : public Singleton<RoutineScheduler> {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(const Object* owner, Routine routine);

    /// Stops the owner's routines, so that their locals are destroyed while the owner still exists.
    void StopAllOf(const Object* owner);

    /// Resumes every routine that is due here. One that waits for the same point again goes on in the next pass.
    void Run(FramePoint point);

    size_t RunningCount() const;

private:
    void Resume(RoutineTask& task);

    std::vector<std::unique_ptr<RoutineTask>> _tasks;
};

} // namespace halvorn
