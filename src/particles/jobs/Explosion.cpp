/*
 * Carries out a blast as one pass over the bodies around a point. CreateExplosion turns away
 * blasts without a range, then offers the robots by index and the nearby entities by bucket to a
 * Blast, which lives only for that call and keeps references to its arguments. A body goes through
 * the team test, then its spheres through Reach, the dodge roll, damage and knockback. The first
 * sphere that answers true ends that body's turn.
 */
#include "particles/jobs/Explosion.h"

#include "engine/base/Log.h"
#include "particles/jobs/Damage.h"
#include "particles/jobs/DamageRoll.h"

namespace halvorn {
namespace {

/// The order in which a body's spheres are tried: the torso first.
constexpr std::array<int, ParticleFrame::SpheresPerRobot> HitSpheresPriorityForExplosions{1, 0, 2, 3, 4, 5};
const ModBaseValue NoStat;

/// One explosion, while it goes through the bodies around it.
class Blast {
public:
    Blast(const ParticleFrame& frame, HitRecorder& recorder, const ParticleData& particle, Vec3 centre, float range)
        : _frame(frame), _recorder(recorder), _particle(particle), _config(frame.ConfigurationOf(particle)),
          _owner(frame.GetOwnerValueIndex(particle)), _centre(centre), _screenCentre(frame.ToCameraSpace(centre)),
          _range(range) {}

    // Indices count the players first and the bosses after them. MaximumEntities + robot is the
    // same body's entity slot, which dodge and damage take as the target.
    void CheckRobot(int robot) {
        const bool isPlayer = robot < ParticleFrame::PlayerSlots;
        // The blasts of props never harm a boss.
        const bool isInPlay = isPlayer ? _frame.IsPlayerActive[robot]
                                       : _owner < 0 || _frame.Entities[_owner]._team != Team::NeutralFriendly;
        if (!isInPlay || !Harms(isPlayer ? Team::Player : Team::Enemy))
            return;
        for (const int index : HitSpheresPriorityForExplosions) {
            const HitSphereData& sphere = _frame.SpheresOfRobot(robot)[index];
            if (sphere.IsActive && CheckSphere(_frame.MaximumEntities + robot, sphere.Position, sphere.Radius))
                return;
        }
    }

    void CheckEntity(int slot) {
        const EntityInstanceData& entity = _frame.Entities[slot];
        if (!Harms(entity._team) || entity._team == Team::NeutralFriendly || entity.IsEmpty() || !CanBeHit(entity))
            return;
        // A floor blast tries sphere 1 alone, so it passes over an entity whose sphere 1 is
        // inactive.
        const size_t tried = IsOnFloor() ? 1 : ParticleFrame::SpheresPerEntity;
        for (const int index : std::span(HitSpheresPriorityForExplosions).first(tried)) {
            const HitSphereData& sphere = _frame.SpheresOf(entity)[index];
            if (sphere.IsActive && CheckSphere(slot, entity._position + SphereOffset(entity, sphere), sphere.Radius))
                return;
        }
    }

private:
    bool IsOnFloor() const { return _config.ExplosionDetectionMode == ExplosionDetectionMode::FloorDistance; }
    bool Harms(Team team) const { return team != _particle.Team || _config.IsTargettingSameTeam; }

    /// From the blast to a sphere that it reaches, in the space that it measures in.
    std::optional<Vec3> Reach(Vec3 sphereCentre, float radius) const {
        if (IsOnFloor()) {
            // Neither height nor the sphere's radius counts here: with a range of 3, a sphere
            // centred 3 aside and 5 up has an offset of length 3 and is reached.
            const Vec3 offset = WithY(sphereCentre - _centre, 0);
            return Length(offset) <= _range ? std::optional(offset) : std::nullopt;
        }
        const Vec3 onScreen = _frame.ToCameraSpace(sphereCentre);
        // Measures a world length in camera space at the sphere's place, to make it comparable
        // with the offset. If radius and range come out as 1 and 4, centres up to 5 apart count as
        // touching.
        const auto projected = [&](float length) {
            return Distance(_frame.ToCameraSpace(sphereCentre + Axis::Right * length), onScreen);
        };
        const Vec3 offset = onScreen - _screenCentre;
        return Length(offset) <= projected(radius) + projected(_range) ? std::optional(offset) : std::nullopt;
    }

    /// Whether the blast reached the body through this sphere, dodged or not.
    bool CheckSphere(int target, Vec3 sphereCentre, float radius) {
        const std::optional<Vec3> offset = Reach(sphereCentre, radius);
        if (!offset)
            return false;
        // Rolled only for a sphere that is reached, and before any damage. Returning true keeps
        // the body's other spheres from rolling again.
        if (RollDodge(_frame, target)) {
            _recorder.CreateMissedImpact(sphereCentre, Normalized(*offset));
            return true;
        }
        if (_owner < 0) {
            Log::Error("{}", IsOnFloor() ? "CheckExplosionCollisionByFloorDistance critical failure!"
                                         : "CheckHitSphereExplosionCollisionByScreenDistance critical failure!");
            return false;
        }
        // The weapon can be dereferenced because CreateExplosion has already returned for a null
        // one.
        const Blow blow{.Particle = _particle,
                        .Weapon = *_frame.WeaponOf(_particle),
                        .Owner = _owner,
                        .Target = target,
                        .Strike = {sphereCentre, _centre, sphereCentre},
                        .FromExplosion = true};
        // Damage comes first, since the push needs its normal. For a strike that ends at the
        // sphere's centre, NormalOf points back at the blast, so the negated normal drives the
        // body away.
        ApplyKnockback(_frame, blow, -ApplyResistanceAndDamage(_frame, _recorder, blow).HitNormal);
        return true;
    }

    const ParticleFrame& _frame;
    HitRecorder& _recorder;
    const ParticleData& _particle;
    const ParticleConfigurationData& _config;
    const int _owner;
    const Vec3 _centre;
    const Vec3 _screenCentre;
    const float _range;
};

} // namespace

void CreateExplosion(const ParticleFrame& frame, HitRecorder& recorder, const ParticleData& particle, Vec3 centre,
                     int entityIdToIgnore) {
    const WeaponConfigurationData* weapon = frame.WeaponOf(particle);
    if (!frame.ConfigurationOf(particle).IsExploding || particle.OwnerId < 0 || !weapon)
        return;
    // An owner id that names no slot adds nothing to the range, and every body that the blast reaches reports it.
    const int owner = frame.GetOwnerValueIndex(particle);
    // A base of 2 with an upgrade multiplier of 1.5, for an owner with stat base 1 and modifier
    // 0.5, gives (3 + 1) * 1.5 = 6.
    const float range =
        WithStat(weapon->ExplosionRangeBase, *weapon, owner >= 0 ? frame.EntityValues[owner].ExplosionRange : NoStat);
    if (range <= 0)
        return;

    Blast blast(frame, recorder, particle, centre, range);
    // The spared id is an entity slot, so a robot is compared by its slot and not by its index.
    for (int robot = 0; robot < frame.RobotCount(); ++robot)
        if (frame.MaximumEntities + robot != entityIdToIgnore)
            blast.CheckRobot(robot);
    frame.ForEachEntityIn(frame.BucketsAround(centre, frame.MaxHeight + range), [&](int slot) {
        if (slot != entityIdToIgnore)
            blast.CheckEntity(slot);
    });
}

} // namespace halvorn
