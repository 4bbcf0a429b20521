#pragma once

#include "data/enums/EntityEnums.h"
#include "data/stats/TrackedValues.h"
#include "engine/math/Rotation.h"

#include <array>
#include <string>

namespace halvorn {

/// Where an attack is with its volleys. The update job marks one as due, and the visible pass fires it.
NAMED_ENUM(EntitySpawnAttackState, WaitForSpawnAttack, SpawnAttackThisFrame, DoneAttackSpawning);

/// What a fighter did and suffered in this frame. Hits raise these values and action conditions read them.
struct EntityFrameValues {
    int _getHitCountPerFrame = 0;
    int _getCriticalHitCountPerFrame = 0;
    int _getWeakpointHitCountPerFrame = 0;
    int _getCriticalWeakpointHitCountPerFrame = 0;
    int _hitOtherCountPerFrame = 0;
    int _criticalHitOtherCountPerFrame = 0;
    int _weakpointHitOtherCountPerFrame = 0;
    int _criticalWeakpointHitOtherCountPerFrame = 0;
    int _scrapChanged = 0;
    int _killsPerFrame = 0;

    bool _movementStartedThisFrame = false;
    bool _movementStoppedThisFrame = false;
    bool _reloadStartedThisFrame = false;
    bool _reloadEndedThisFrame = false;

    float _maximumNormalizedHealthDamageTakenThisFrame = 0;
    float _maximumNormalizedShieldDamageTakenThisFrame = 0;
    float _maximumPhysicalDamageTakenThisFrame = 0;
    float _maximumChemicalDamageTakenThisFrame = 0;
    float _maximumFrostDamageTakenThisFrame = 0;
    float _maximumEnergyDamageTakenThisFrame = 0;
    float _maximumNormalizedHealingReceivedThisFrame = 0;
    float _maximumHealthDamageDealtThisFrame = 0;
    float _maximumShieldDamageDealtThisFrame = 0;
    float _maximumPhysicalDamageDealtThisFrame = 0;
    float _maximumChemicalDamageDealtThisFrame = 0;
    float _maximumFrostDamageDealtThisFrame = 0;
    float _maximumEnergyDamageDealtThisFrame = 0;
};

/// The arc that a gore chunk flies along.
struct GoreArc {
    Vec3 StartPosition{0};
    /// Only its heading counts.
    Vec3 StartDirection{0};
    float StartTime = 0;
    /// 0 for a chunk that lies still.
    float StartSpeed = 0;
    /// Of the launch angle above the horizontal.
    float ShootingAngleSin = 0;
    float ShootingAngleCos = 0;
};

/// The record of one slot: an enemy, summon, prop, chest, piece of litter, gore chunk, player or boss. It is a plain
/// value that jobs change in place. Times are those of the game clock, and -1 stands for "none" unless stated.
struct EntityInstanceData : EntityFrameValues {
    static constexpr int NoTarget = IntMin;
    static constexpr int NoStatusIcon = IntMin;
    static constexpr float MaximumExternalForce = 5;

    /// What an unused slot holds.
    static const EntityInstanceData Empty;

    EntityInstanceData() = default;
    EntityInstanceData(int id, int groupId, Team team, Vec3 position, Quat rotation, Vec3 scale, int prototyp,
                       int animationIndex, float health, float shield, float createTime, float expirationTime,
                       int mainWeaponIndex);

    bool IsEmpty() const { return _id < 0; }
    bool IsFilled() const { return _id >= 0; }
    bool IsInCombat() const {
        return _state == EntityState::Alerted || _state == EntityState::Approaching ||
               _state == EntityState::Attacking || _attackTime > 0;
    }
    bool IsMoving() const { return IsStateWithMovement(_state); }
    /// Whether it has health left and is neither gone nor a corpse.
    bool IsAlive() const {
        return _normalizedHealth > 0 && _state != EntityState::Disabled && _state != EntityState::Dead;
    }
    static constexpr bool IsStateWithMovement(EntityState state) {
        return state == EntityState::Wandering || state == EntityState::Approaching ||
               state == EntityState::MoveForNextAttack;
    }

    /// A change of state makes the visible pass choose the animation anew.
    void SetState(EntityState state) {
        _forceAnimationUpdate |= state != _state;
        _state = state;
    }
    /// Keeps the direction and limits the length.
    void SetExternalForce(Vec3 force);
    void ResetPerFrameValues() { static_cast<EntityFrameValues&>(*this) = {}; }

    /// A gore chunk has no use for the fields of walking, and keeps its arc in them.
    GoreArc Arc() const;
    void SetArc(const GoreArc& arc);

    /// The same slot and the same kind.
    bool operator==(const EntityInstanceData& other) const { return _id == other._id && _prototyp == other._prototyp; }
    int GetHashCode() const;
    std::string ToString() const;

    // What neighbours and shots ask about comes first, so that it shares a cache line.

    /// Its own slot; negative in an empty record.
    int _id = -1;
    /// Its kind; -1 for players and bosses.
    int _prototyp = 0;
    Team _team = Team::NeutralFriendly;
    /// Write it through SetState.
    EntityState _state = EntityState::Disabled;
    Vec3 _position{0};
    Vec3 _velocity{0};
    /// A share of the maximum; 0 or below is dead.
    float _normalizedHealth = 1;
    /// Inside the visible window in the latest frame.
    bool _isVisible = false;
    bool _forceAnimationUpdate = false;
    bool _hasEnteredBucketLastFrame = false;
    bool _canAttack = true;
    Quat _rotation = NoRotation;
    Vec3 _scale{0};

    /// The state at the start of the latest update.
    EntityState _previousState = EntityState::Idle;
    Vec3 _previousPosition{0};
    Vec3 _wanderingPosition{0};
    /// A push on top of its own movement. Write it through SetExternalForce.
    Vec3 _externalForce{0};
    /// 0, or ±1 while it turns.
    float _rotationPower = 0;
    /// A slot, -1 - i for player i, -5 - j for boss j, or NoTarget.
    int _targetId = -1;
    /// The bucket that files it, and the one that did before.
    int _bucketIndex = -1;
    int _previousBucketIndex = -1;
    int _firstFailedToMoveFrame = -1;
    int _lastApproachAfterWaitForAttackFrame = -1;
    float _standStillStartTime = -1;

    float _alertedTime = -1;
    /// When the latest attack began.
    float _attackTime = -1;
    /// 0 between attacks, 1 at the start of one, and one more with each volley.
    int _isAttacking = 0;
    EntitySpawnAttackState _spawnAttackState = EntitySpawnAttackState::WaitForSpawnAttack;
    /// Its place among the registered weapons. It never changes.
    int _mainWeaponIndex = -1;
    int _randomAnimationIndex = -1;
    int _previousAnimationIndex = -1;

    float _creationTime = -1;
    /// When it dies by itself; never at 0 or below.
    float _expirationTime = -1;
    float _dissolveTime = -1;
    float _freezeEndTime = -1;
    float _normalizedShield = 0;
    float _lastHitTime = -1;
    /// The points that the latest hit took, and how many of them the bars still show as recently lost.
    float _lastHealthDamageTaken = 0;
    float _lastHealthDamageFeedback = 0;
    float _lastShieldDamageTaken = 0;
    float _lastShieldDamageFeedback = 0;
    /// The health points that the next poison tick takes.
    float _poisoned = -1;
    float _nextPoisonTime = FloatMax;

    /// The engine frame of its death, and the slot of whoever caused it.
    int _killFrame = -1;
    int _killerId = -1;
    int _groupId = -1;
    /// What the props manager knows its scene object by.
    int _propId = -1;
    /// How high above its position a prop's shadow lies.
    float _propShadowOffset = 0;
    /// Of the magazine of a player or boss.
    float _normalizedAmmunition = -1;
    ExtraShieldState _extraShieldState = ExtraShieldState::NoShield;
    int _shieldParticleIndex = -1;
    float _shieldParticleCreatedTime = -1;
    /// The equipment slot of the active action used last.
    IntValue _equipmentTypeOfActiveActionUsed = IntValue::minus;
    /// The actions whose icons are shown above it.
    std::array<int, 4> _statusIconActionIds{NoStatusIcon, NoStatusIcon, NoStatusIcon, NoStatusIcon};
};

inline const EntityInstanceData EntityInstanceData::Empty{};

} // namespace halvorn
