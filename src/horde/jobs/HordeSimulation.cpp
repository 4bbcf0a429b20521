/*
 * Prepares the shared frame on the calling thread and schedules the entity jobs as a chain. The
 * neighbourhood is copied first, then rows are updated in parallel, then entities change buckets,
 * and the visible lists come last. All the jobs work on the same state and frame by reference, so
 * neither may be changed from outside while the chain runs.
 */
#include "horde/jobs/HordeSimulation.h"

#include "engine/math/Random.h"

namespace halvorn {
namespace {

/// Clearing a record is so quick that smaller batches cost more to hand out than to do.
constexpr int ResetBatchSize = 2048;
constexpr int GatherBatchSize = 4;
/// A robot this high above the floor is out of everyone's reach.
constexpr float UnreachableHeight = 10;
/// For each frame and resting chunk, while the gore's places are running out.
constexpr float CrowdedGoreDissolveChance = 0.01f;

void CopyReachable(std::span<const TargetCandidate> robots, std::vector<TargetCandidate>& targets) {
    targets.clear();
    for (const TargetCandidate& robot : robots)
        if (robot.Position.y < UnreachableHeight)
            targets.push_back(robot);
}

} // namespace

HordeSimulation::HordeSimulation(HordeState& state)
    : _state(state), _frame(state), _gather{_frame}, _update(state, _frame),
      _membership(state, _frame, _update), _visible{state} {}

void HordeSimulation::ResetPerFrameValues() {
    ResetPerFrameValuesJob job{_state.Slots};
    // Waits until every slot is cleared, so no reset can overlap with jobs that are scheduled
    // afterwards.
    JobSystem::Instance()->ScheduleParallel(job, _state.Slots.Count(), ResetBatchSize).Complete();
}

void HordeSimulation::Schedule(const Input& input) {
    const HordeSettings& settings = _state.Settings;
    const BucketGrid& grid = _state.Grid;
    _state.Windows = HordeWindows(input.View, settings, grid.Scale());
    BeginFrame(input);
    GatherTargets(input);

    // World units become cells, rounded up: 7 units at a scale of 2 need 4 cells. The
    // neighbourhood is larger than the movement window by this much, so entities at its edge still
    // see the obstacles outside.
    const int avoidRange = CeilToInt(static_cast<float>(settings.WallAvoidRange) / grid.Scale());
    _frame.Neighbours.SetArea(_state.Windows.Movement.Grown(avoidRange).Within(grid.Bounds()));
    _update.SetArea(_state.Windows.Movement.Within(grid.Bounds()));

    JobSystem& jobs = *JobSystem::Instance();
    _firstJob = jobs.ScheduleParallel(_gather, _frame.Neighbours.Area().RowCount(), GatherBatchSize);
    // The update must wait for the whole copy, because it changes the records that the copy is
    // made from.
    const JobHandle updated = jobs.ScheduleParallel(_update, _update.Area().RowCount(), 1, _firstJob);
    _lastJob = jobs.Schedule(_visible, jobs.Schedule(_membership, updated));
}

void HordeSimulation::BeginFrame(const Input& input) {
    const HordeSettings& settings = _state.Settings;
    // Beyond half a turn the sine goes negative and would turn a heading the wrong way. At exactly
    // Pi the cosine is -1, and any wanted heading is within reach at once.
    const float maximumTurn = std::min(input.DeltaTime * settings.EntityRotationLerp, Pi);
    _frame.Time = input.Time;
    _frame.DeltaTime = input.DeltaTime;
    _frame.FrameCount = input.FrameCount;
    _frame.Feedback = input.Feedback;
    _frame.PushLeft = PushDecay(input.DeltaTime);
    _frame.MaximumTurn = {std::cos(maximumTurn), std::sin(maximumTurn)};
    _frame.GoreRandomDissolveChance = GoreRandomDissolveChance();
    _frame.Dice.Refill();
    _frame.RandomAnimationIndex = Random::Range(0, settings.AnimationRandomRange);
    // Last frame's hits and calls are lost here, so they must have been read by now.
    _frame.GoreHits.Clear();
    _frame.Alerts.Clear();
    _frame.Sight.Gather(_state, input.ToViewpointMatrix);
}

void HordeSimulation::GatherTargets(const Input& input) {
    CopyReachable(input.Players, _frame.Players);
    // Until the alarm an empty list goes in, which also clears the bosses of the frame before.
    CopyReachable(_state.IsBossAlarmed ? input.Bosses : std::span<const TargetCandidate>(), _frame.Bosses);

    _frame.Summons.clear();
    for (const int slot : _state.Slots.PlayerTeam()) {
        if (slot < 0)
            continue;
        // Copies, because the update job moves the summons while other entities are aiming at
        // them.
        if (const EntityInstanceData& summon = _state.Slots[slot]; summon._isVisible && summon.IsAlive())
            _frame.Summons.push_back({summon._position, summon._velocity, slot});
    }
}

float HordeSimulation::GoreRandomDissolveChance() const {
    const int gore = _state.Kinds.Gore();
    if (gore == EntityCatalog::NoKind)
        return 0;
    const float limit =
        _state.Settings.ProbsSpawnLimit * static_cast<float>(_state.Settings.MaximumVisibleEntitiesOfType);
    // With a spawn limit of 0.8 and a maximum of 1000, an entry of 799 gives no chance and 800
    // gives 0.01. At 60 frames a second, about 45% of the resting chunks then begin to dissolve
    // within a second.
    return limit > static_cast<float>(_state.Visible.Limits()[gore]) ? 0 : CrowdedGoreDissolveChance;
}

} // namespace halvorn
