/*
 * Turns one due attack into shots, muzzle flashes and sounds. SpawnAttack scales the kind's muzzle
 * offset, lets AimDirection find one direction from the middle of the volley, and fires along it
 * from each position that MuzzlePattern lays out. Aiming looks up the target by its id, either in
 * the entity slots or among the robots, and falls back to a level shot when no aim point is found.
 * The shooter's record is only read.
 */
#include "horde/combat/EnemyAttacks.h"

#include "control/WeaponController.h"
#include "core/audio/AudioData.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "engine/base/Profiler.h"
#include "horde/combat/RobotRecords.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

/// Where shots at a player or boss are to arrive.
constexpr float RobotChestHeight = 1.3f;

struct AimPoint {
    Vec3 Feet{};
    float Height;
};

// Averages the scaled heights of the active hit spheres. Spheres at 0.5 and 1.5 on a target of
// scale 2 give (1 + 3) / 2 = 2. With no active sphere there is no average, and so no aim point.
std::optional<AimPoint> AimPointOfEntity(const HordeState& state, const EntityInstanceData& target) {
    if (target.IsEmpty())
        return std::nullopt;
    float heights = 0;
    float count = 0;
    for (const HitSphereData& sphere : state.Kinds.SpheresOf(target._prototyp)) {
        if (sphere.IsActive) {
            heights += sphere.Position.y * target._scale.y;
            ++count;
        }
    }
    return count > 0 ? std::optional(AimPoint{target._position, heights / count}) : std::nullopt;
}

std::optional<AimPoint> AimPointOf(const HordeState& state, int targetId) {
    // Ids from zero up are entity slots, and negative ones are translated into the index of a
    // player or boss.
    if (targetId >= 0)
        return AimPointOfEntity(state, state.Slots[targetId]);
    const AbstractPlayerController* robot = FindRobot(RobotIndexOfTarget(targetId));
    return robot ? std::optional(AimPoint{robot->Position(), RobotChestHeight}) : std::nullopt;
}

/// The shooter's body does the aiming to the sides; only the pitch is worked out here.
Vec3 AimDirection(const HordeState& state, const EntityInstanceData& shooter, float muzzleHeight) {
    const ShootDirectionType mode = state.Kinds[shooter._prototyp].ShootDirection();
    if (mode == ShootDirectionType::Up)
        return Axis::Up;
    // Stays zero, a level shot, for the remaining modes and for a target without an aim point.
    float pitch = 0;
    if (mode == ShootDirectionType::TargetCenter)
        if (const std::optional<AimPoint> target = AimPointOf(state, shooter._targetId))
            pitch = std::atan2(muzzleHeight - target->Height, Distance(target->Feet, shooter._position));
    // A positive pitch points down. A muzzle at 2.3 and a chest at 1.3, one unit apart, give 45
    // degrees and a local direction of about (0, -0.71, 0.71), which the shooter's rotation then
    // turns towards its front.
    return shooter._rotation * Vec3(0, -std::sin(pitch), std::cos(pitch));
}

void Fire(const WeaponConfiguration& weapon, const EntityInstanceData& shooter, Vec3 muzzle, Vec3 direction) {
    WeaponController::CreateParticleShot(weapon, direction, muzzle, shooter._team, shooter._id,
                                         shooter._mainWeaponIndex, shooter._id);
    for (const ParticleConfiguration* flash : weapon.MuzzleParticleConfigurations())
        ParticleManager::Instance()->CreateParticle(*flash, shooter._team, shooter._id, muzzle, direction);
}

} // namespace

// The wielding's numeric value is used as the number of muzzles, so the enum's values must match
// that, and the largest must fit the array.
MuzzlePattern::MuzzlePattern(EntityWieldingType wielding, Vec3 offset) {
    const auto count = static_cast<size_t>(wielding);
    // An odd muzzle goes in the middle, and the loop then adds one pair. Without a middle one, an
    // x of 0.5 and a z of 1 give z values of 1, 1, 0.5, 0, -0.5 and -1, with x changing sign each
    // time.
    if (wielding == EntityWieldingType::Triple)
        _offsets[_count++] = {0, offset.y, offset.z};
    // Right and left in turn. After the first pair each lies further back than the one before.
    for (int i = 0; _count < count && _count < _offsets.size(); ++i)
        _offsets[_count++] = {i % 2 == 0 ? offset.x : -offset.x, offset.y,
                              offset.z - offset.x * static_cast<float>(std::max(i - 1, 0))};
}

void SpawnAttack(const HordeState& state, const EntityInstanceData& shooter) {
    const ProfileScope profile("EntityManager.UpdateVisibleEntities.Attack");
    const EntityConfiguration& kind = state.Kinds[shooter._prototyp];
    const Vec3 offset = kind.BulletSpawnOffset() * shooter._scale;
    const auto toWorld = [&](Vec3 local) { return shooter._position + shooter._rotation * local; };
    // A single muzzle sits at the offset itself, while more of them are spread around the body's
    // centre line. Aim height and sounds use this point.
    const Vec3 middle = toWorld({kind.Wielding() == EntityWieldingType::Single ? offset.x : 0, offset.y, offset.z});

    if (const WeaponConfiguration* weapon = kind.WeaponConfiguration()) {
        // Worked out once, so the shots of a volley fly parallel instead of meeting at the target.
        const Vec3 direction = AimDirection(state, shooter, middle.y);
        const MuzzlePattern muzzles(kind.Wielding(), offset);
        for (const Vec3 muzzle : muzzles.Offsets())
            Fire(*weapon, shooter, toWorld(muzzle), direction);
        if (weapon->SoundShoot())
            weapon->SoundShoot()->PlaySound3DAtVector3AndForget(middle);
    }
    // Outside the weapon branch, so a kind with both a weapon and an attack sound plays the two
    // together.
    if (kind.AttackSound())
        kind.AttackSound()->PlaySound3DAtVector3AndForget(middle);
}

} // namespace halvorn
