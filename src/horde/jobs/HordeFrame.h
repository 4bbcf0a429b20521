#pragma once

#include "engine/jobs/AppendList.h"
#include "horde/HordeRecords.h"
#include "horde/HordeState.h"
#include "horde/Vitals.h"
#include "horde/jobs/LineOfSight.h"
#include "horde/jobs/Neighbourhood.h"

#include <array>
#include <atomic>

namespace halvorn {

/// A player, boss or summon as entities see it when they choose whom to fight or follow.
struct TargetCandidate {
    Vec3 Position{0};
    Vec3 Velocity{0};
    /// What a record's `_targetId` becomes.
    int Id = EntityInstanceData::NoTarget;
};

/// An alerted entity's call to the idle enemies around it.
struct AlertCall {
    IVec2 Cell{0};
    Vec3 Position{0};
};

/// Random numbers for the jobs of one frame: a few from the main thread, stretched as far as they are needed.
class RandomBlock {
public:
    static constexpr int Size = 10;

    /// Main thread only.
    void Refill();
    /// 0 to 1, on any thread.
    float GetRandomFloat();

private:
    std::array<float, Size> _randomFloats{};
    std::atomic<int> _randomFloatIndex = 0;
};

/// What the work items of a frame's entity jobs share. The main thread fills it in before they start; after that
/// they write only to the parts marked mutable, which are safe for that.
struct HordeFrame {
    explicit HordeFrame(const HordeState& state);

    /// Sets the state and notes when that starts or ends the entity's walk.
    void SetNewEntityState(EntityInstanceData& entity, EntityState newState) const {
        const bool moves = EntityInstanceData::IsStateWithMovement(newState);
        if (moves != entity.IsMoving()) {
            (moves ? entity._movementStartedThisFrame : entity._movementStoppedThisFrame) = true;
            entity._standStillStartTime = moves ? -1 : Time;
        }
        entity.SetState(newState);
    }

    const HordeState& State;

    float Time = 0;
    float DeltaTime = 0;
    int FrameCount = 0;
    /// The clip variant of whoever starts to approach or attack in this frame.
    int RandomAnimationIndex = 0;
    LooseHealthFeedback Feedback;
    /// The share of a push that outlasts this frame.
    float PushLeft = 1;
    /// The cosine and sine of the furthest that a heading turns in this frame.
    Vec2 MaximumTurn{1, 0};
    /// The chance that a gore chunk at rest begins to dissolve.
    float GoreRandomDissolveChance = 0;

    /// Those that are alive and can be reached.
    std::vector<TargetCandidate> Players;
    std::vector<TargetCandidate> Bosses;
    std::vector<TargetCandidate> Summons;
    Neighbourhood Neighbours;
    LineOfSight Sight;

    mutable RandomBlock Dice;
    mutable AppendList<GoreHitData> GoreHits;
    mutable AppendList<AlertCall> Alerts;
};

} // namespace halvorn
