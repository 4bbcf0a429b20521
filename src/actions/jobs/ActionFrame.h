#pragma once

#include "actions/ActionData.h"
#include "engine/jobs/AppendList.h"

#include <atomic>
#include <cstdint>
#include <span>

namespace halvorn {

class ActionSlots;
struct ActionConfigurationData;
struct EntityBucket;
struct EntityInstanceData;
struct EntityValueData;

/// A slot as it was when a job listed it. It may hold another action by the time the list is read.
struct ListedAction {
    int Index = -1;
    int Generation = 0;
};

/// What the action jobs leave for the main thread: the steps that have results, which only it may apply.
struct ActionFindings {
    /// A trigger or untrigger that does not fit is found again in the next frame; a tick is lost.
    static constexpr int Capacity = 256;

    void Clear() {
        for (auto* list : {&Triggered, &Ticked, &Untriggered, &UsedWithoutResults})
            list->Clear();
    }

    AppendList<ListedAction> Triggered{Capacity};
    AppendList<ListedAction> Ticked{Capacity};
    AppendList<ListedAction> Untriggered{Capacity};
    /// Button actions whose trigger the job completed itself.
    AppendList<ListedAction> UsedWithoutResults{Capacity};
};

/// Everything that the action jobs work on in one frame. Each work item writes the slots of its own characters; all
/// else that they change is atomic.
struct ActionFrame {
    /// The frame's next random number, from 0 to 1.
    float NextRandom() const {
        return RandomFloats[RandomFloatIndex.fetch_add(1, std::memory_order_relaxed) % RandomFloats.size()];
    }

    /// True for only one caller in a frame.
    bool ClaimExtraShield() const {
        return LastExtraShieldCheckFrame.exchange(FrameCount, std::memory_order_relaxed) < FrameCount;
    }

    ActionSlots* Slots = nullptr;
    ActionFindings* Findings = nullptr;
    std::span<const ActionConfigurationData> ActionConfigurations;
    std::span<const ActionConditionData> ActionConditions;
    std::span<const EntityInstanceData> Entities;
    std::span<const EntityValueData> EntityValues;
    std::span<const EntityBucket> Buckets;
    /// The buttons of the four players, then of each boss.
    std::span<const uint8_t> PlayerInputs;

    int MaxEntityCount = 0;
    /// The side of a bucket, and the size of the grid.
    float Scale = 1;
    int Width = 0;
    int Height = 0;
    float Time = 0;
    int FrameCount = 0;

    std::array<float, 10> RandomFloats{};
    mutable std::atomic<size_t> RandomFloatIndex = 0;
    mutable std::atomic<int> LastExtraShieldCheckFrame = 0;
};

} // namespace halvorn
