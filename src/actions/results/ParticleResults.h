#pragma once

#include "actions/results/ResultUse.h"
#include "actions/results/TargetLedger.h"

namespace halvorn {

class AbstractPlayerController;

/// The results that create particles: effects, shots, throws, floor impacts and markers. It keeps the particles that
/// stay attached to a target until their result is undone. None does anything for a creator without a record.
class ParticleResults {
public:
    void Reset(int recordCount) { _attached.Reset(recordCount); }
    /// Lets go of whatever is still attached to the character.
    void Forget(int entityIndex);

    /// A single, random, attached, emitted or shot result: once at its origin, or at every barrel of the drones.
    void CreateAtOrigins(const ResultApplication& use);
    /// Fades an attached particle out.
    void Detach(const ResultApplication& use);

    static void Throw(const ResultApplication& use);
    static void HitFloor(const ResultApplication& use);
    static void MarkDamageArea(const ResultApplication& use);

private:
    /// One particle is kept for each action, result and target.
    struct Attachment {
        int ActionIndex = -1;
        int ResultIndex = 0;
        int Target = NoCharacter;
        const ParticleConfiguration* Kind = nullptr;
        int Slot = -1;

        /// False once the particle has died, after which the slot may be another's.
        bool IsAlive() const;
    };

    static constexpr int NoDrone = -1;

    void CreateAtDrones(const ResultApplication& use, const AbstractPlayerController& robot);
    void CreateAt(const ResultApplication& use, ResultPose pose, int drone);
    void Attach(const ResultApplication& use, ResultPose pose, int drone);
    /// Takes the result's attachment off the books; its Kind is null when there was none.
    Attachment Take(const ResultApplication& use);

    TargetLedger<Attachment> _attached;
};

/// Gives the action's icon a place above the character: its own, or the first that is free or fading.
void SetStatusIconId(EntityInstanceData& target, int actionIndex);
/// Marks the place as fading. The icon still finds it until another takes it.
void ClearStatusIconId(EntityInstanceData& target, int actionIndex);

} // namespace halvorn
