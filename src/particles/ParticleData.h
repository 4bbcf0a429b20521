#pragma once

#include "data/enums/EntityEnums.h"
#include "data/enums/ParticleEnums.h"
#include "engine/math/Vector.h"

#include <array>
#include <string>

namespace halvorn {

/// The parent entity of a particle that follows none. Any other value is an entity slot, or a target id: −1 − i for
/// player i and −5 − j for boss j.
inline constexpr int NoParentEntity = IntMin;

/// What a particle is given when it is created. Every index is −1 for none.
struct ParticleStart {
    int ConfigId = 0;
    ParticleType Type = ParticleType::Default;
    halvorn::Team Team = halvorn::Team::NeutralFriendly;
    int OwnerId = -1;
    Vec3 Position{0};
    Vec2 Scale{1};
    float Alpha = 1;
    Vec3 Direction{0};
    float Speed = 0;
    float Rotation = 0;
    float LifeTime = 0;
    int ParentTransformId = -1;
    int ParentEntityId = NoParentEntity;
    int WeaponIndex = -1;
    /// Below 0 for now.
    float StartTime = -1;
    int ActionId = -1;
};

/// One slot of a particle pool: a shot, effect, decal, bar, digit or overlay element. Times are on the game clock.
/// The fields that every pass reads of every slot come first.
struct ParticleData {
    /// The `KillFrame` of a living particle.
    static constexpr int Alive = -1;
    static constexpr int RememberedHits = 6;

    /// A slot that was never used.
    ParticleData() = default;
    ParticleData(int id, ParticleRenderType renderType, int configIndex, const ParticleStart& start);

    bool IsCurrentlyActive(int frameCount) const { return KillFrame == Alive || frameCount < KillFrame; }
    bool UseTransformParenting() const { return ParentTransformIndex != -1; }
    bool UseEntityParenting() const { return ParentEntityDataIndex != NoParentEntity; }

    /// The kind whose image an overlay digit shows: its own, unless another was set. −1 sets it back.
    int OverrideConfigId() const { return _overrideConfigId < 0 ? ConfigId : _overrideConfigId; }
    void SetOverrideConfigId(int configId) { _overrideConfigId = configId; }

    /// Takes the elevation of `StartDirection` for a free ballistic particle, and 0 for any other.
    void SetShootingAngle(ParticleMovementType movement);

    /// Notes a body that the particle must not hit again, in place of the oldest.
    void SetPreviousHitId(int id);
    bool HasHit(int id) const;

    /// Two records are equal when they have the same address.
    bool operator==(const ParticleData& other) const { return Id == other.Id && RenderType == other.RenderType; }
    int GetHashCode() const { return Id + 23 * static_cast<int>(RenderType); }
    std::string ToString() const;

    /// 0 in a slot that was never used, `Alive`, or the frame in which the particle died.
    int KillFrame = 0;
    /// Its slot in the pool of its render type.
    int Id = 0;
    ParticleType Type = ParticleType::Default;
    ParticleRenderType RenderType = ParticleRenderType::TransparentUI;
    int ConfigId = 0;
    /// Its kind's place among the job snapshots; −1 for a kind that was registered too late to get one.
    int ConfigIndex = 0;
    int ParentTransformIndex = -1;
    int ParentEntityDataIndex = NoParentEntity;
    halvorn::Team Team = halvorn::Team::Player;
    /// The shooter's projectile owner id, which tells a robot's two weapons apart.
    int OwnerId = -1;
    int WeaponIndex = -1;
    /// The action slot whose status icon this is.
    int ActionId = -1;

    /// Fades run from the creation; the motion runs from the start, which a bounce moves.
    float CreationTime = 0;
    float StartTime = 0;
    float KillTime = 0;
    float TraveledDistance = 0;
    float UnfadedAlpha = 0;
    float CurrentAlpha = 0;
    /// Degrees, in the quad's own plane.
    float StartRotation = 0;

    /// Whoever places a particle from outside writes its start values.
    Vec3 StartPosition{0};
    Vec3 CurrentPosition{0};
    Vec3 PreviousPosition{0};
    Vec2 StartScale{0};
    Vec2 CurrentScale{0};
    Vec3 StartDirection{0};
    Vec3 CurrentDirection{0};
    float StartSpeed = 0;
    float CurrentSpeed = 0;
    float ShootingAngleCos = 1;
    float ShootingAngleSin = 0;

    Mat4 Matrix4x4{0};
    int AnimationSheetIndex = 0;

    bool EmitSubParticleThisFrame = false;
    float SubParticleRestSpawnDelay = 0;
    float SubParticleRestSpawnDistance = 0;

    /// A missile's wobble in radians per frame, the one before it, and the time of the next draw.
    float MissileChange = 0;
    float MissileChangePrevious = 0;
    float MissileChangeTime = -1;
    /// The earliest time of a beam's next tick.
    float BeamHitTime = -1;
    /// Its damage in units of its weapon's minimum, which scales its impact and kill emissions.
    float RealtiveToMinimumDamage = 1;

    int PreviousHitIndex = 0;
    std::array<int, RememberedHits> PreviousHitIds{IntMin, IntMin, IntMin, IntMin, IntMin, IntMin};

private:
    int _overrideConfigId = -1;
};

/// One contact of a particle, which the late pass turns into numbers, sounds and sprays. Ids are −1 for none.
struct ParticleHitData {
    Vec3 HitPoint{0};
    Vec3 HitNormal = Axis::Up;
    int EntityPrototyp = -1;
    float HealthDamage = 0;
    /// Shares of the target's maximum health and shield.
    float HealthDamageRelative = 0;
    float ShieldDamage = 0;
    float ShieldDamageRelative = 0;
    halvorn::DamageNumberType DamageNumberType = halvorn::DamageNumberType::Default;
    /// Entity indexes.
    int TargetId = -1;
    int CreatorId = -1;
    int ParticleId = -1;
    halvorn::ParticleRenderType ParticleRenderType = halvorn::ParticleRenderType::TransparentCutout;
    int WeaponIndex = -1;
    halvorn::Team Team = halvorn::Team::NeutralFriendly;
    bool NoSound = false;
    bool FromExplosion = false;
    bool WasFatal = false;
};

/// One impact on the floor or on a wall.
struct ParticleGoundImpactData {
    Vec3 HitPoint{0};
    int BucketIndex = 0;
    /// The kind whose sounds and floor spray are played; −1 for none.
    int ParticleConfigId = -1;
    halvorn::BucketFloorBurnParticleSize BucketFloorBurnParticleSize = halvorn::BucketFloorBurnParticleSize::None;
    bool IsBounce = false;
};

/// "(1, 2, 3)", for the log.
std::string PointText(Vec3 point);

} // namespace halvorn
