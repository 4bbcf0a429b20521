#pragma once

#include "actions/results/ResultUse.h"
#include "engine/base/Event.h"

namespace halvorn {

class ActionSignals;

/// A heal, or a loss when its value is negative.
struct HealthChange {
    /// Points, or a share of the maximum, or a share of what is left.
    float Value = 0;
    bool IsNormalized = false;
    bool IsRelativeToCurrent = false;
    int Creator = NoCharacter;
    int Target = NoCharacter;
    const ActionConfiguration* Action = nullptr;
    bool IsGlobal = false;
    /// Where its number appears, and the way that flies.
    ResultPose Number;
};

/// The results that heal, hurt, shield, freeze and poison. Each does nothing to a target without a record.
class VitalResults {
public:
    using HitEvent = Event<int, float, Vec3, Vec3>;

    VitalResults(const HitEvent& onPlayerHit, ActionSignals& signals) : _onPlayerHit(onPlayerHit), _signals(signals) {}

    void ChangeHealth(const HealthChange& change);
    /// `value` is in the units of the result's type.
    void ChangeHealth(const ResultApplication& use, float value);
    void ChangeShield(const ResultApplication& use, float value) const;
    /// Heals a share of the last hit.
    void AbsorbHealth(const ResultApplication& use);

    /// These two act on the creator, whoever the target is.
    static void RestoreShield(const ResultApplication& use);
    static void ShutDownShield(const ResultApplication& use);

    /// The owner's attack stats against the target's resistance, taken by the shield first.
    static void DealDamage(const ResultApplication& use);
    static void Freeze(const ResultApplication& use);
    static void Poison(const ResultApplication& use);

private:
    void RaiseHit(int target, float share) const;

    const HitEvent& _onPlayerHit;
    ActionSignals& _signals;
};

} // namespace halvorn
