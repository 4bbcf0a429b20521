#pragma once

#include "engine/base/Singleton.h"

#include <cstdint>
#include <memory>

namespace halvorn {

/// Names a scheduled job. The default, like the handle of any finished job, is complete.
struct JobHandle {
    uint64_t Serial = 0;

    /// Returns once the job and all it depends on are done. The main thread works on jobs meanwhile.
    void Complete() const;
    bool IsCompleted() const;
};

/// Runs jobs on worker threads, without allocating. Only the main thread schedules and completes.
///
/// A job is any object with `Execute()` or, for a parallel one, `Execute(int index)`. It is not copied: it must stay
/// where it is, unchanged, until it is complete, and all threads share it. It must not throw. With no workers a job
/// runs, in index order, inside the call that schedules it.
class JobSystem : public Singleton<JobSystem> {
public:
    explicit JobSystem(int workerCount);
    ~JobSystem();

    /// One less than the machine has cores, within reason.
    static int DefaultWorkerCount();

    int WorkerCount() const;

    template <class Job>
    JobHandle Schedule(Job& job, JobHandle after = {}) {
        return Add(&job, [](void* data, int, int) { static_cast<Job*>(data)->Execute(); }, 1, 1, after, {});
    }

    /// Calls `job.Execute(i)` for 0 <= i < count, `batchSize` indexes at a time.
    template <class Job>
    JobHandle ScheduleParallel(Job& job, int count, int batchSize, JobHandle after = {}) {
        const auto run = [](void* data, int first, int end) {
            for (int i = first; i < end; ++i)
                static_cast<Job*>(data)->Execute(i);
        };
        return Add(&job, run, count, batchSize, after, {});
    }

    /// A handle that is complete when both are.
    JobHandle Combine(JobHandle a, JobHandle b) { return Add(nullptr, nullptr, 0, 1, a, b); }

    void Complete(JobHandle job);
    bool IsCompleted(JobHandle job) const;
    void CompleteAll();

private:
    using Body = void (*)(void* data, int first, int end);
    class Scheduler;

    JobHandle Add(void* data, Body body, int count, int batchSize, JobHandle after, JobHandle alsoAfter);

    std::unique_ptr<Scheduler> _scheduler;
};

} // namespace halvorn
