#pragma once

#include "engine/jobs/JobSystem.h"
#include "horde/jobs/EntityJobs.h"

namespace halvorn {

/// The chain of jobs that advances a horde by one frame: copy the neighbourhood, update the entities, refile them and
/// list those in view. From Schedule until the chain is complete, the jobs own the state.
class HordeSimulation {
public:
    /// What the outside world is like in a frame.
    struct Input {
        float Time = 0;
        float DeltaTime = 0;
        int FrameCount = 0;
        FloorView View;
        /// The camera's projection times its view.
        Mat4 ToViewpointMatrix{1};
        LooseHealthFeedback Feedback;
        /// The living players and bosses, in the order of their slots.
        std::span<const TargetCandidate> Players;
        std::span<const TargetCandidate> Bosses;
    };

    explicit HordeSimulation(HordeState& state);

    /// Returns once every record is cleared.
    void ResetPerFrameValues();
    void Schedule(const Input& input);

    JobHandle FirstJob() const { return _firstJob; }
    JobHandle LastJob() const { return _lastJob; }

    /// The bounces of the latest complete frame.
    std::span<const GoreHitData> GoreHits() const { return _frame.GoreHits.Items(); }
    const LineOfSight& Sight() const { return _frame.Sight; }

private:
    void BeginFrame(const Input& input);
    void GatherTargets(const Input& input);
    float GoreRandomDissolveChance() const;

    HordeState& _state;
    HordeFrame _frame;
    UpdateEntityBucketStatesJob _gather;
    UpdateEntitiesJob _update;
    ChangeBucketMembershipJob _membership;
    UpdateVisibleEntitiesJob _visible;
    JobHandle _firstJob;
    JobHandle _lastJob;
};

} // namespace halvorn
