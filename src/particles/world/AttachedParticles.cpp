/*
 * Gives attached particles, aim markers and overlay particles their place and look for the current
 * frame. `PlaceAll` first takes views of the horde and the camera into members, then walks the
 * active pools and sends a living particle to its scene object, its entity or the unattached
 * branch. Horde and robots share one row of slots: the horde comes first, and robot number n,
 * player or boss, is at `_maximumEntities` + n. The entity branch chooses by particle type, and
 * `_layout` works out bars and icons with the view set in the same pass.
 */
#include "particles/world/AttachedParticles.h"

#include "characters/CharacterFactory.h"
#include "characters/DroneController.h"
#include "control/BossInputController.h"
#include "control/CameraController.h"
#include "control/CombatController.h"
#include "control/PlayerInputController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/PropsManager.h"
#include "levels/weather/WeatherManager.h"
#include "particles/OverlayPlacer.h"
#include "particles/world/Robots.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// The share of its scale by which a piece that lies still is above the floor.
constexpr float RestingHeight = 0.075f;
/// The overlay shader shows an alpha from 2 to 3 as a dial that fills up.
constexpr float FullDialAlpha = 3;
/// A time long past, since the game clock starts later.
constexpr float LongAgo = 1;

// Takes a robot number, which callers get by subtracting `_maximumEntities` from a slot or an
// owner id. The result can be null, so they check it before use.
const PlayerController* FindPlayer(int slot) {
    return PlayerManager::Instance()->FindPlayerRobot(slot);
}

// Zero hides the warning when there is no boss, no boss input or no action ahead, which a negative
// trigger time stands for.
float WarningAlpha(const BossController* boss) {
    const BossInputController* input = boss ? boss->BossInputController() : nullptr;
    if (!input || input->NextActiveActionTriggerTime() < 0)
        return 0;
    if (input->NextActiveActionTriggerTime() < UpdateManager::Time())
        return 1;
    // A normalized value of 0 gives 3, 0.25 gives 2.75 and 1 gives 2. The clamp keeps the result
    // in the dial's range, while the plain 1 of an action whose time has come lies below it.
    return FullDialAlpha - Clamp01(input->NextActiveActionNormalized());
}

} // namespace

void AttachedParticles::PlaceAll() {
    // This must come first, since the followers below index the spans that it sets.
    LookAtLevel();
    const int frame = Clock::Frame();
    for (ParticlePool& pool : _store.Pools()) {
        if (!pool.IsActive)
            continue;
        for (ParticleData& particle : pool.Used()) {
            if (!particle.IsCurrentlyActive(frame))
                continue;
            // A transform wins over an entity if a particle uses both. Only these two can report a
            // missing parent, which ends the particle with this frame.
            if (!particle.UseTransformParenting() && !particle.UseEntityParenting())
                PlaceUnattached(particle);
            else if (!(particle.UseTransformParenting() ? FollowTransform(particle) : FollowEntity(particle)))
                particle.KillFrame = frame;
        }
    }
}

void AttachedParticles::PlaceOverlay() {
    if (!OverlayPlacer::Instance())
        return;
    _store.ForEachLivingOverlay(Clock::Frame(), [](ParticlePool&, int, ParticleData& particle) {
        OverlayPlacer::Instance()->UpdateUIParticle(particle);
    });
}

// An entity of the horde with a valid prototype gets its own height: 2 at a scale of 1.5 makes 3.
// Anything else gets the offset of the players' health bars. It asks the manager because the spans
// are still empty before the first pass.
Vec3 AttachedParticles::GetStatusIconPosition(int actionId, const EntityInstanceData& entity) const {
    const EntityManager& horde = *EntityManager::Instance();
    const float height = entity._id < horde.MaximumEntities() && entity._prototyp >= 0
                             ? horde.EntityConfigurationDatas()[entity._prototyp].EntityHeight * entity._scale.y
                             : _settings.PlayerHealthBarOffset;
    return _layout.GetStatusIconPosition(actionId, entity, height);
}

// The spans do not own the entities, so they are taken anew in each full pass. A level without a
// weather manager counts as day.
void AttachedParticles::LookAtLevel() {
    const EntityManager& horde = *EntityManager::Instance();
    _entities = horde.Entities();
    _stats = horde.EntityValues();
    _entityKinds = horde.EntityConfigurationDatas();
    _maximumEntities = horde.MaximumEntities();
    _isNight = WeatherManager::Instance() && WeatherManager::Instance()->IsNight();

    const CameraController& rig = *CameraController::Instance();
    _layout.View = {.CameraPosition = rig.SteadyCamera().Owner().Position(),
                    .CameraRight = rig.MainCamera().Owner().Right(),
                    .NearEdge = {rig.BottomLeftCornerOnFloorX(), rig.BottomRightCornerOnFloorX()},
                    .FarEdge = {rig.TopLeftCornerOnFloorX(), rig.TopRightCornerOnFloorX()},
                    .Depth = {rig.BottomCornerOnFloorZ(), rig.TopCornerOnFloorZ()}};
}

bool AttachedParticles::FollowTransform(ParticleData& particle) const {
    const SceneObject* parent = _store.Parent(particle.ParentTransformIndex);
    if (!parent)
        return false;
    const Vec3 position = parent->Position();
    particle.StartDirection = parent->Forward();
    // A parent below the floor level of 0 does not pull its particle down with it. The laser
    // pointer comes after this, because it replaces the height set here.
    particle.StartPosition = WithY(position, std::max(position.y, 0.f));
    if (particle.Type == ParticleType::LaserPointer)
        UpdateLaserPointer(particle);
    return true;
}

bool AttachedParticles::FollowEntity(ParticleData& particle) const {
    const int parent = particle.ParentEntityDataIndex;
    // A parent of 0 or more is a slot itself, and a negative one counts robots from −1. With 1000
    // horde slots, −1 gives 1000 and −3 gives 1002. The sum is made in 64 bits because a very low
    // parent would overflow an int before the range check.
    const int64_t wideSlot = parent >= 0 ? parent : int64_t{_maximumEntities} - 1 - parent;
    if (wideSlot >= std::ssize(_entities))
        return false;
    const int slot = static_cast<int>(wideSlot);
    const EntityInstanceData& entity = _entities[slot];
    particle.StartDirection = entity._rotation * Axis::Forward;

    switch (particle.Type) {
    // A drone can be gone although its owner's slot exists, so this case returns its own result.
    case ParticleType::ParentedDrone: return UpdateDroneParented(particle);
    case ParticleType::HealthBar: UpdateHealthBar(particle, slot); break;
    case ParticleType::AmmunitionBar: UpdateAmmunitionBar(particle, slot); break;
    case ParticleType::BossActionWarning: UpdateBossActionWarning(particle, slot); break;
    case ParticleType::StatusIcon: UpdateStatusIcon(particle, entity); break;
    case ParticleType::Shadow_Dynamic: UpdateDynamicShadow(particle, entity); break;
    case ParticleType::ProgressBar:
        // Place and progress both come from the prop, not from the entity's own position.
        _layout.UpdateProgressBar(particle, PropsManager::Instance()->GetPropPosition(entity._propId),
                                  PropsManager::Instance()->GetProgress(entity._propId));
        break;
    case ParticleType::Shadow:
        // It stays at its own height while its entity jumps or falls.
        particle.StartPosition = WithY(entity._position, particle.StartPosition.y) + ParentOffsetOf(particle);
        break;
    default: particle.StartPosition = entity._position + ParentOffsetOf(particle); break;
    }
    return true;
}

// Types other than these keep their values, as do overlay particles while there is no placer.
void AttachedParticles::PlaceUnattached(ParticleData& particle) const {
    using enum ParticleType;
    const ParticleType type = particle.Type;
    if (type == AimMarker)
        UpdateAimMarker(particle);
    else if (IsOverlay(type) && OverlayPlacer::Instance())
        OverlayPlacer::Instance()->UpdateUIParticle(particle);
}

bool AttachedParticles::UpdateDroneParented(ParticleData& particle) const {
    // Such a particle keeps the number of its drone in place of a weapon.
    const int number = particle.WeaponIndex;
    const AbstractPlayerController* owner = FindRobotByNumber(particle.ParentEntityDataIndex - _maximumEntities);
    // The number comes from the particle, so it is checked against the drones that the owner has
    // now, and the entry itself may be null.
    if (!owner || number < 0 || number >= std::ssize(owner->Drones()) || !owner->Drones()[number])
        return false;
    particle.StartPosition = owner->Drones()[number]->Position();
    return true;
}

void AttachedParticles::UpdateLaserPointer(ParticleData& pointer) const {
    // Hidden until proven visible: a missing player, another kind of input controller or autoaim
    // leaves the alpha at 0.
    pointer.UnfadedAlpha = 0;
    const PlayerController* player = FindPlayer(pointer.OwnerId - _maximumEntities);
    if (!player)
        return;
    pointer.StartPosition.y = player->CombatController()->WeaponOffset();
    const auto* input = dynamic_cast<const PlayerInputController*>(player->InputController());
    // The stronger of the two aim powers counts: with a setting of 0.8 and powers of 0.5 and 0.25,
    // the alpha is 0.4.
    if (input && !input->IsAutoaim())
        pointer.UnfadedAlpha = _settings.LaserPointerAlpha * std::max(input->AimPowerLeft(), input->AimPowerRight());
}

void AttachedParticles::UpdateAimMarker(ParticleData& marker) const {
    const PlayerController* player = FindPlayer(marker.OwnerId - _maximumEntities);
    // Without aim input the marker keeps its last position and alpha.
    if (!player || !player->InputController()->WasAimInput())
        return;
    marker.StartPosition = player->InputController()->AimTargetPointGround();
    const bool isBlocked = EntityManager::Instance()->IsBlocked(marker.StartPosition);
    marker.UnfadedAlpha = isBlocked ? _settings.AimMarkerBlockedAlpha : _settings.AimMarkerAlpha;
}

void AttachedParticles::UpdateHealthBar(ParticleData& segment, int slot) const {
    const EntityInstanceData& entity = _entities[slot];
    // Negative for the horde, whose height comes from its kind and scale. Players come before
    // `FirstBossNumber` and bosses from it on.
    const int robot = slot - _maximumEntities;
    Vec3 head = entity._position;
    if (robot < 0) {
        head.y += _entityKinds[entity._prototyp].EntityHeight * entity._scale.y;
    } else if (robot < FirstBossNumber) {
        head.y += _settings.PlayerHealthBarOffset;
    } else {
        head.y += _settings.PlayerHealthBarOffset * CharacterFactory::Instance()->BossScale();
        // Bosses alone are clamped to the screen, after their offset has grown with their scale.
        head = _layout.ClampInScreenXZ(head, 0);
    }
    _layout.UpdateHealthBar(segment, head, entity, _stats[slot], robot >= 0);
}

void AttachedParticles::UpdateAmmunitionBar(ParticleData& segment, int slot) const {
    const PlayerController* player = FindPlayer(slot - _maximumEntities);
    if (!player || !SettingsManager::UseReload().Value()) {
        // A scale of zero hides the bar for slots without a player and while reloading is switched
        // off in the settings.
        segment.StartScale = Vec2(0);
        return;
    }
    const CombatController& combat = *player->CombatController();
    // One bar serves two purposes: progress of the reload while it runs, and the smoothed fill
    // rate otherwise.
    const float fill = combat.IsReloading() ? combat.ReloadStep() : combat.FillRateSmooth();
    _layout.UpdateAmmunitionBar(segment, _entities[slot]._position, fill, combat.IsReloading());
}

void AttachedParticles::UpdateBossActionWarning(ParticleData& warning, int slot) const {
    const Vec3 feet = _entities[slot]._position;
    // The boss scale stretches the upward part of the offset and leaves the sideways part alone.
    const Vec2 offset = _settings.BossWarningOffset * Vec2(1, CharacterFactory::Instance()->BossScale());
    const bool isOnTheLeft = CameraController::Instance()->SteadyCamera().WorldToViewportPoint(feet).x < 0.5f;
    // The margin changes its sign with the half of the screen that the boss is in, judged by its
    // feet before clamping. The pull towards the camera comes last, so it starts from the clamped
    // place.
    const float margin = isOnTheLeft ? -_settings.BossActionMarginRight : _settings.BossActionMarginRight;
    warning.StartPosition = _layout.PulledTowardsCamera(_layout.ClampInScreenXZ(feet + Vec3(offset, 0), margin));
    warning.UnfadedAlpha =
        WarningAlpha(PlayerManager::Instance()->FindBossRobot(slot - _maximumEntities - FirstBossNumber));
}

void AttachedParticles::UpdateStatusIcon(ParticleData& icon, const EntityInstanceData& entity) const {
    if (entity.IsAlive()) {
        icon.StartPosition = GetStatusIconPosition(icon.ActionId, entity);
        return;
    }
    // The past kill time ends the icon of a dead entity, and zero alpha and scale hide it without
    // waiting for that.
    icon.KillTime = LongAgo;
    icon.UnfadedAlpha = 0;
    icon.StartScale = Vec2(0);
}

void AttachedParticles::UpdateDynamicShadow(ParticleData& shadow, const EntityInstanceData& entity) const {
    const float floor = MapGenerator::Instance()->GetHeight(shadow.CurrentPosition);
    // The distance from the resting height fades the shadow, to nothing from 1 on. At a scale of
    // 2, a height of 0.4 and a floor of 0, it is 0.4 − 0.15 = 0.25, which leaves 75 % of the alpha
    // for day or night.
    const float clearance = std::abs(entity._position.y - RestingHeight * entity._scale.y - floor);
    shadow.UnfadedAlpha = (1 - std::min(clearance, 1.f)) * (_isNight ? _settings.GoreAlphaNight : _settings.GoreAlpha);
    shadow.StartPosition = WithY(entity._position + ParentOffsetOf(shadow), floor);
}

// A negative index means that the particle has no configuration to read an offset from, so it sits
// right on its parent.
Vec3 AttachedParticles::ParentOffsetOf(const ParticleData& particle) const {
    return particle.ConfigIndex >= 0 ? _store.Registry.Snapshots()[particle.ConfigIndex].ParentOffset : Vec3(0);
}

} // namespace halvorn
