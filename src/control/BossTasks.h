#pragma once

#include "data/enums/ActionEnums.h"
#include "data/enums/CharacterEnums.h"
#include "engine/behaviour/Task.h"
#include "engine/math/Vector.h"

namespace halvorn {

class BossController;
class BossInputController;
class CombatController;

/// The leaves of a boss's behaviour tree. Content names each by its class.
namespace BossTasks {

/// The parts of the boss that a task works with.
class Boss {
public:
    void Find(SceneObject& object);

    BossController& Robot() const { return *_robot; }
    BossInputController& Input() const;
    CombatController& Combat() const;
    Vec3 Position() const;

    bool HasTarget() const;
    /// That of the target's entity record; there must be a target.
    Vec3 TargetPosition() const;
    /// Both are false without a target.
    bool IsTargetWithin(float range) const;
    bool SeesTarget() const;

private:
    BossController* _robot = nullptr;
};

/// Gives a task its boss.
template <class Base>
class BossTask : public Base {
protected:
    void OnWake() override { _boss.Find(this->Owner()); }

    Boss _boss;
};

using Condition = BossTask<ConditionTask>;
using Action = BossTask<Task>;

/// Picks the nearest player or ally of the players and aims at it; it fails when there is none. Nothing else aims, so
/// a tree has to run it in every frame.
class DetectTarget : public Condition {
    bool Holds() override;
};

class HasTarget : public Condition {
    bool Holds() override { return _boss.HasTarget(); }
};

/// There is a target, the chosen action's warning has run out, and shooting is not blocked.
class IsActionReady : public Condition {
    bool Holds() override;
};

class IsFreeSight : public Condition {
    bool Holds() override { return _boss.SeesTarget(); }
};

/// The chosen action would reach the target.
class IsInCurrentActionCombatRange : public Condition {
public:
    void Describe(Fields& fields) override;

private:
    bool Holds() override;

    bool _actionFreeOfSightCheck = true;
};

class IsInMinimumCombatRange : public Condition {
    bool Holds() override;
};

class IsInOptimalCombatRange : public Condition {
    bool Holds() override;
};

class IsLowHealth : public Condition {
public:
    void Describe(Fields& fields) override;

private:
    bool Holds() override;

    float _lowHealthNormalized = 0.3f;
};

/// Holds while a reload runs, and starts one when neither hand can afford a shot. An empty hand always can.
class IsReload : public Condition {
    bool Holds() override;
};

/// The boss has joined the fight.
class WasVisibleByPlayer : public Condition {
    bool Holds() override;
};

/// Marks the boss for the players.
class BossHighlight : public Action {
    TaskStatus OnUpdate() override;
};

class SetCurrentActionUsageType : public Action {
public:
    void Describe(Fields& fields) override;

private:
    TaskStatus OnUpdate() override;

    ActionUsageType _actionUsageType = ActionUsageType::Attack;
};

class SetNextAction : public Action {
    TaskStatus OnUpdate() override;
};

class TriggerAction : public Action {
    TaskStatus OnUpdate() override;
};

/// Presses one module's button, without a warning.
class UseAction : public Action {
public:
    void Describe(Fields& fields) override;

private:
    TaskStatus OnUpdate() override;

    EquipmentType _type = EquipmentType::Head;
};

/// Takes aim for a moment and then fires in bursts, which lengthen as the run goes on. It never ends by itself.
class Shoot : public Action {
public:
    void Describe(Fields& fields) override;

private:
    void OnWake() override;
    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnEnd() override { HoldTriggers(false); }

    bool IsInBurst() const;
    void HoldTriggers(bool isFiring);

    /// The bursts' cycle, in radians a second.
    float _interval = 5;
    /// How much of each cycle is a burst: none at 0, half at 1.
    float _strength = 0;
    /// By the game clock.
    float _aimEndTime = 0;
};

/// Walks the boss with its path agent, slower while it aims. It runs for as long as there is a target.
class Movement : public Action {
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

    virtual void Steer() = 0;
    /// Sets the destination, unless that has moved by less than the tolerance.
    bool HeadFor(Vec3 destination, float tolerance);
    /// Stops once the boss has come this near to where it was last sent.
    bool StopWithin(float distance);
    /// Takes a point as the one where the boss was last sent.
    void Remember(Vec3 destination) { _lastTargetPosition = destination; }

private:
    TaskStatus OnUpdate() final;

    float _aimSwitchLerp = 10;
    float _aimLerper = 0;
    std::optional<Vec3> _lastTargetPosition;
    bool _hasMoved = false;
};

class MoveToTarget : public Movement {
    void Steer() override;
};

/// Circles the target, and turns round at walls.
class MoveInOptimalCombatRange : public Movement {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void Steer() override;
    void MaybeTurnRound();
    Vec3 NextStep() const;

    float _moveDistance = 3;
    bool _turnLeftOrRight = false;
};

} // namespace BossTasks
} // namespace halvorn
