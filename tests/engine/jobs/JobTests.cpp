/*
 * Runs job graphs on a JobSystem and checks that dependent jobs see finished results, and that
 * parallel appends stop at a list's capacity. The handle from one schedule call orders the next,
 * and Complete has to come before the results are read.
 */
#include "engine/jobs/AppendList.h"
#include "engine/jobs/JobSystem.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

struct IncrementJob {
    std::vector<int> Values = std::vector<int>(1000);

    void Execute(int index) { ++Values[index]; }
};

struct SumJob {
    const IncrementJob& Left;
    const IncrementJob& Right;
    int64_t Total = 0;

    void Execute() {
        for (size_t i = 0; i < Left.Values.size(); ++i)
            Total += Left.Values[i] + Right.Values[i];
    }
};

TEST(Jobs, DependenciesHoldWithAnyNumberOfWorkers) {
    constexpr int Rounds = 300;
    for (const int workers : {0, 1, 4}) {
        JobSystem jobs(workers);
        IncrementJob left, right;
        SumJob sum{left, right};
        JobHandle last;
        for (int round = 0; round < Rounds; ++round) {
            const JobHandle a = jobs.ScheduleParallel(left, 1000, 16, last);
            // The job over zero items must still pass its dependency on, or the right counters of
            // two rounds could overlap.
            const JobHandle b = jobs.ScheduleParallel(right, 1000, 333, jobs.ScheduleParallel(right, 0, 1, last));
            last = jobs.Schedule(sum, jobs.Combine(a, b));
        }
        last.Complete();
        // Round r leaves every counter at r + 1 and so adds 1000 * 2 * (r + 1); 300 rounds give
        // 1000 * 300 * 301 = 90,300,000.
        EXPECT_EQ(sum.Total, 1000 * Rounds * (Rounds + 1)) << workers;
    }
}

TEST(Jobs, AnAppendListDropsWhatDoesNotFit) {
    struct AppendJob {
        AppendList<int> List{100};

        void Execute(int index) { List.Add(index + 1); }
    } job;
    JobSystem jobs(4);
    jobs.ScheduleParallel(job, 500, 4).Complete();
    EXPECT_EQ(job.List.Size(), 100u);
    // Added values start at 1, so a 0 here did not come from Add.
    EXPECT_EQ(std::ranges::count(job.List.Items(), 0), 0);
}

} // namespace
} // namespace halvorn
