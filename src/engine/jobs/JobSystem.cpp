/*
 * Keeps scheduled jobs in a ring of slots and runs them on whichever thread looks for work.
 * Workers and the main thread share one loop, WorkUntil, which takes the oldest ready job, claims
 * its batches from an atomic counter, and waits for news when nothing is ready. Serials start at 1
 * and a slot is reused only after `_oldest` has passed it, so a handle with a smaller serial, 0
 * included, reads as done. Without workers, jobs bypass the ring and run at once.
 */
#include "engine/jobs/JobSystem.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace halvorn {
namespace {

constexpr uint64_t RingSize = 256;
constexpr int MaximumDefaultWorkers = 7;

/// How often a thread with nothing to do looks again before it sleeps. The jobs of a frame follow each other within
/// microseconds, far sooner than a sleeping thread wakes.
constexpr int SpinsBeforeSleep = 200;

} // namespace

/// A ring of jobs in the order they were scheduled. The lock guards the ring; batches are claimed without it.
class JobSystem::Scheduler {
public:
    explicit Scheduler(int workerCount) {
        for (int i = 0; i < workerCount; ++i)
            _workers.emplace_back([this] { WorkUntil([this] { return _isStopping; }); });
    }

    ~Scheduler() {
        CompleteAll();
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
        Announce();
    }

    int WorkerCount() const { return static_cast<int>(_workers.size()); }

    JobHandle Add(void* data, Body body, int count, int batchSize, JobHandle after, JobHandle alsoAfter) {
        // A full ring makes the caller run jobs until the oldest slot is free. The lock is dropped
        // before it is taken again below, but only one thread schedules, so the room found cannot
        // shrink.
        WorkUntil([this] { return _next - _oldest < RingSize; });
        const std::scoped_lock lock(_mutex);
        Job& job = _ring[_next % RingSize];
        job.Data = data;
        job.Run = body;
        job.Count = count;
        job.BatchSize = std::max(batchSize, 1);
        job.After = {after, alsoAfter};
        job.NextIndex = 0;
        job.IsClaimed = job.IsDone = false;
        Announce();
        return {_next++};
    }

    void Complete(JobHandle job) {
        WorkUntil([&] { return IsDone(job); });
    }

    void CompleteAll() {
        WorkUntil([this] { return _oldest == _next; });
    }

    bool IsCompleted(JobHandle job) {
        const std::scoped_lock lock(_mutex);
        return IsDone(job);
    }

private:
    struct alignas(64) Job {
        void* Data = nullptr;
        Body Run = nullptr;
        int Count = 0;
        int BatchSize = 1;
        std::array<JobHandle, 2> After;
        std::atomic<int> NextIndex = 0;
        /// Threads that are inside it.
        int Runners = 0;
        /// Every batch has been handed out.
        bool IsClaimed = false;
        bool IsDone = false;
    };

    bool IsDone(JobHandle job) const { return job.Serial < _oldest || _ring[job.Serial % RingSize].IsDone; }

    template <class Condition>
    void WorkUntil(Condition isMet) {
        std::unique_lock lock(_mutex);
        while (!isMet()) {
            if (Job* job = FindReady())
                Work(*job, lock);
            else
                WaitForNews(lock);
        }
    }

    Job* FindReady() {
        for (uint64_t serial = _oldest; serial < _next; ++serial)
            if (Job& job = _ring[serial % RingSize]; !job.IsClaimed && IsDone(job.After[0]) && IsDone(job.After[1]))
                return &job;
        return nullptr;
    }

    void Work(Job& job, std::unique_lock<std::mutex>& lock) {
        ++job.Runners;
        // A single batch needs one thread, so others are kept out from the start. A count of 0
        // never reaches the null body of a combined job.
        job.IsClaimed = job.Count <= job.BatchSize;
        lock.unlock();
        // Ten indexes in batches of 4 are claimed at 0, 4 and 8, the last one cut to 8..10; a
        // claim of 12 ends the loop.
        for (int first; (first = job.NextIndex.fetch_add(job.BatchSize, std::memory_order_relaxed)) < job.Count;)
            job.Run(job.Data, first, std::min(first + job.BatchSize, job.Count));
        lock.lock();
        job.IsClaimed = true;
        // Others may still be inside their last batches. Only the last thread out marks the job
        // done, since that lets its slot be reused.
        if (--job.Runners > 0)
            return;
        job.IsDone = true;
        // A finished job behind an unfinished one keeps its slot: if 6 ends before 5, `_oldest`
        // stays at 5, then moves to 7.
        while (_oldest < _next && _ring[_oldest % RingSize].IsDone)
            ++_oldest;
        Announce();
    }

    void Announce() {
        ++_news;
        _wakeUp.notify_all();
    }

    void WaitForNews(std::unique_lock<std::mutex>& lock) {
        // Read under the lock, so news announced during the unlocked spin differs from it and the
        // wait below returns at once.
        const uint64_t seen = _news;
        if (_oldest != _next) {
            lock.unlock();
            for (int spin = 0; spin < SpinsBeforeSleep && _news.load(std::memory_order_relaxed) == seen; ++spin)
                std::this_thread::yield();
            lock.lock();
        }
        _wakeUp.wait(lock, [&] { return _news != seen; });
    }

    std::mutex _mutex;
    std::condition_variable _wakeUp;
    std::array<Job, RingSize> _ring;
    /// Jobs before `_oldest` are done; `_next` is the serial of the next to be scheduled.
    uint64_t _oldest = 1;
    uint64_t _next = 1;
    /// Counts whatever may give a waiting thread something to do.
    std::atomic<uint64_t> _news = 0;
    bool _isStopping = false;
    // Declared last to be destroyed first: the threads are joined while the mutex, the ring and
    // the flag they use still exist.
    std::vector<std::jthread> _workers;
};

void JobHandle::Complete() const {
    if (Serial != 0)
        JobSystem::Instance()->Complete(*this);
}

bool JobHandle::IsCompleted() const {
    return Serial == 0 || JobSystem::Instance()->IsCompleted(*this);
}

JobSystem::JobSystem(int workerCount) : _scheduler(std::make_unique<Scheduler>(workerCount)) {}

JobSystem::~JobSystem() = default;

int JobSystem::DefaultWorkerCount() {
    // An unknown core count is reported as 0 and gives no workers; 4 cores give 3, and 16 give 7.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, MaximumDefaultWorkers);
}

int JobSystem::WorkerCount() const {
    return _scheduler->WorkerCount();
}

JobHandle JobSystem::Add(void* data, Body body, int count, int batchSize, JobHandle after, JobHandle alsoAfter) {
    if (WorkerCount() > 0)
        return _scheduler->Add(data, body, count, batchSize, after, alsoAfter);
    // Earlier jobs have already run in their own calls, so the dependencies need no check.
    if (count > 0)
        body(data, 0, count);
    return {};
}

void JobSystem::Complete(JobHandle job) {
    _scheduler->Complete(job);
}

bool JobSystem::IsCompleted(JobHandle job) const {
    return _scheduler->IsCompleted(job);
}

void JobSystem::CompleteAll() {
    _scheduler->CompleteAll();
}

} // namespace halvorn
