/*
 * Implements what an entity record does beyond plain field access: its creation, the limit on its
 * external push, the arc of a gore chunk, and its hash and text. The arc is stored in fields that
 * walking uses, so a record can hold only one of the two at a time, and `Arc` and `SetArc` must
 * agree field by field.
 */
#include "horde/EntityInstanceData.h"

#include <fmt/core.h>

namespace halvorn {
namespace {

std::string Text(Vec3 v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

std::string Text(Quat q) {
    return fmt::format("({}, {}, {}, {})", q.x, q.y, q.z, q.w);
}

} // namespace

// Previous and wandering positions start at the given position, so a new record shows no movement.
// The state keeps its default, `Disabled`, and `IsAlive` is therefore false until another state is
// set.
EntityInstanceData::EntityInstanceData(int id, int groupId, Team team, Vec3 position, Quat rotation, Vec3 scale,
                                       int prototyp, int animationIndex, float health, float shield, float createTime,
                                       float expirationTime, int mainWeaponIndex)
    : _id(id), _prototyp(prototyp), _team(team), _position(position), _normalizedHealth(health), _rotation(rotation),
      _scale(scale), _previousPosition(position), _wanderingPosition(position), _mainWeaponIndex(mainWeaponIndex),
      _randomAnimationIndex(animationIndex), _previousAnimationIndex(animationIndex), _creationTime(createTime),
      _expirationTime(expirationTime), _normalizedShield(shield), _groupId(groupId) {}

void EntityInstanceData::SetExternalForce(Vec3 force) {
    const float lengthSquared = LengthSquared(force);
    // Written as a negation so that a NaN length, which fails every comparison, also ends as no
    // force. Otherwise (6, 0, 8) has a squared length of 100, above 25, and is cut to (3, 0, 4).
    if (!(lengthSquared > std::numeric_limits<float>::min()))
        _externalForce = Vec3(0);
    else if (lengthSquared > Square(MaximumExternalForce))
        _externalForce = force / std::sqrt(lengthSquared) * MaximumExternalForce;
    else
        _externalForce = force;
}

GoreArc EntityInstanceData::Arc() const {
    return {.StartPosition = _wanderingPosition,
            .StartDirection = _velocity,
            .StartTime = _standStillStartTime,
            .StartSpeed = _externalForce.x,
            .ShootingAngleSin = _externalForce.y,
            .ShootingAngleCos = _externalForce.z};
}

void EntityInstanceData::SetArc(const GoreArc& arc) {
    _wanderingPosition = arc.StartPosition;
    _velocity = arc.StartDirection;
    _standStillStartTime = arc.StartTime;
    // Assigned directly because `SetExternalForce` would treat the three numbers as one vector
    // and, for a start speed above 5, shrink the sine and cosine with it.
    _externalForce = {arc.StartSpeed, arc.ShootingAngleSin, arc.ShootingAngleCos};
}

// Built from the two fields that `operator==` compares. Different records may collide: slot 4 of
// kind 2 and slot 27 of kind 1 both give 50.
int EntityInstanceData::GetHashCode() const {
    return static_cast<int>(static_cast<unsigned>(_id) + 23u * static_cast<unsigned>(_prototyp));
}

// Health and shield are not among the fields written. For a gore chunk, the velocity, external
// force and wandering position shown are parts of its arc.
std::string EntityInstanceData::ToString() const {
    return fmt::format("id: {}, position: {}, rotation: {}, scale: {}, state: {}, previous state: {}, prototyp: {}, "
                       "velocity: {}, externalForce: {}, rotationPower: {}, forceAnimationUpdate: {}, "
                       "_dissolveTime: {}, _isVisible: {}, _team: {}, _groupId: {}, _lastHitTime: {}, _targetId: {}, "
                       "_wanderingPosition: {}, _poisoned: {}, _expirationTime: {}",
                       _id, Text(_position), Text(_rotation), Text(_scale), EnumName(_state), EnumName(_previousState),
                       _prototyp, Text(_velocity), Text(_externalForce), _rotationPower, _forceAnimationUpdate,
                       _dissolveTime, _isVisible, EnumName(_team), _groupId, _lastHitTime, _targetId,
                       Text(_wanderingPosition), _poisoned, _expirationTime);
}

} // namespace halvorn
