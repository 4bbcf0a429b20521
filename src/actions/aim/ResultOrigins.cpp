/*
 * Turns a character's pose and a kind of origin into a start point and a facing. GetPosition takes
 * the floor and sky origins from the record, leaves the aimed ones to TargetSearch, and finds
 * weapons and body centres on the robot or, for other entities, in the data of their kind.
 * GetOriginForward sorts the same origins by direction.
 */
#include "actions/aim/ResultOrigins.h"

#include "actions/Combatants.h"
#include "characters/ModularCharacterController.h"
#include "control/CombatController.h"
#include "control/WeaponController.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "players/AbstractPlayerController.h"

namespace halvorn::ResultOrigins {
namespace {

using namespace Combatants;
using enum ActionLocalOriginType;

constexpr Vec3 RobotCenter{0, 1.5f, 0};
constexpr size_t BodyHitSphere = 1;

// The offset is in the entity's own space: it is scaled, turned and then moved to the entity. An
// offset of (0.5, 1, 2) at scale 2 becomes (−1, 2, 4) before the turn for WeaponLeft. The record's
// prototype must not be negative, and the two centre origins need a kind with at least two hit
// spheres.
Vec3 PointOnEntity(const EntityInstanceData& record, ActionLocalOriginType origin) {
    const EntityConfiguration& kind = *Horde().EntityConfigurations()[static_cast<size_t>(record._prototyp)];
    Vec3 local = kind.BulletSpawnOffset();
    if (origin == EquipmentCenter || origin == CenterHitsphere)
        local = kind.HitSpheres()[BodyHitSphere].LocalPosition;
    else if (origin == WeaponLeft)
        local.x = -local.x;
    return record._position + record._rotation * (local * record._scale);
}

/// That of the other hand when this one holds no weapon.
Vec3 Muzzle(const CombatController& combat, bool isLeft) {
    const WeaponController& wanted = combat.Weapon(isLeft ? Side::Left : Side::Right);
    // If neither weapon is active, the point is still that of the other hand.
    return (wanted.IsActive() ? wanted : combat.Weapon(isLeft ? Side::Right : Side::Left)).BulletSpawnPoint();
}

Vec3 PointOnRobot(int index, ActionLocalOriginType origin, EquipmentType equipment) {
    const AbstractPlayerController* robot = RobotOf(index);
    if (!robot)
        return Vec3(0);
    // Plain Weapon takes its hand from the equipment, so Legs use the left one; the other two
    // origins name their hand themselves.
    if (origin == Weapon || origin == WeaponLeft || origin == WeaponRight)
        return Muzzle(*robot->CombatController(), origin == Weapon ? IsLeft(equipment) : origin == WeaponLeft);

    // An item's place counts as its equipment, and may lie beyond the modules that have a centre.
    if (origin == EquipmentCenter && equipment < EquipmentType::Drone)
        if (const SceneObject* center = robot->ModularCharacterController()->EquipmentCenter(equipment))
            return center->Position();
    // This is also the answer when the equipment has no centre object.
    return robot->Position() + RobotCenter;
}

} // namespace

Vec3 GetPosition(const EntityInstanceData& record, ActionLocalOriginType origin, int index, EquipmentType equipment,
                 AimLead lead) {
    switch (origin) {
    case Floor:
    case Sky:
    case ToTheSky: return record._position;
    case AimMarker:
    case SkyAboveAimMarker: return TargetSearch::GetAimPosition(index, record._position, record._team, lead);
    case Weapon:
    case WeaponLeft:
    case WeaponRight:
    case EquipmentCenter:
    case CenterHitsphere:
        if (IsRobot(index))
            return PointOnRobot(index, origin, equipment);
        // A negative prototype cannot index the kinds, so such a record is looked up as a robot by
        // its own id.
        return record._prototyp < 0 ? PointOnRobot(record._id, origin, equipment) : PointOnEntity(record, origin);
    case Drones: break;
    }
    Log::Error("not yet implemented");
    return record._position;
}

Vec3 GetOriginForward(const EntityInstanceData& record, ActionLocalOriginType origin, int index) {
    const Vec3 forward = record._rotation * Axis::Forward;
    switch (origin) {
    case Floor:
    case AimMarker: return forward;
    case Sky:
    case SkyAboveAimMarker: return Axis::Down;
    case ToTheSky: return Axis::Up;
    case Weapon:
    case WeaponLeft:
    case WeaponRight:
    case EquipmentCenter:
    case CenterHitsphere:
    case Drones:
        if (!IsRobot(index))
            return forward;
        const AbstractPlayerController* robot = RobotOf(index);
        return robot ? robot->Owner().Forward() : Axis::Forward;
    }
    Log::Error("not yet implemented");
    return forward;
}

} // namespace halvorn::ResultOrigins
