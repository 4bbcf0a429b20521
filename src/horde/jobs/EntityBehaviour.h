#pragma once

#include "horde/jobs/Targeting.h"

namespace halvorn {

/// One frame in the life of one enemy or summon: it dies, or picks a target, decides between waiting, walking and
/// attacking, and moves. It lives on the stack of the update job and writes to no record but its own.
class EntityBehaviour {
public:
    EntityBehaviour(const HordeFrame& frame, EntityInstanceData& entity, IVec2 cell);

    void Update();

private:
    void AcknowledgeVolley();
    void WaitForAPlayer();
    void Think();
    bool CanSeeTarget() const;
    void AimAhead();
    void SetAlerted();
    void Wander();

    void Fight();
    /// The seconds from the end of one attack to the start of the next.
    float AttackPause() const;
    void ContinueAttack();
    void EndAttack();
    void ChangePosition();
    void StandAlerted();
    void Decide();
    bool IsTooFar() const;
    void Approach();
    void Attack();

    template <class DrawOffset>
    bool PickGoal(DrawOffset drawOffset);
    bool HasWalkEnded() const;
    void WalkTo(Vec3 goal, float baseSpeed, EntityState state);
    void Stop(EntityState state);
    void NextAnimationVariant();
    Quat WantedRotation() const;

    const HordeFrame& _frame;
    EntityInstanceData& _entity;
    const EntityConfigurationData& _kind;
    const EntityValueData& _stats;
    const IVec2 _cell;
    const float _time;
    /// 1 unless frozen.
    const float _mobility;
    EntityTarget _target;
    bool _hasFreeSight = false;
};

} // namespace halvorn
