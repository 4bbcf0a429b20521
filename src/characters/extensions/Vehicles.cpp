/*
 * Animates legs that roll or hover instead of walking. While IsResting holds, the Update methods
 * do nothing but pause an engine; otherwise they take speed and direction from the robot's
 * MovementController, spin the part itself, steer its holder, and give off dust and engine sound.
 * Since the holder carries the heading and the part carries the roll, the two turns do not disturb
 * each other. The Start methods of jets, tank hulls and wheelchairs also set the walk modifier to
 * 0, which stills the walk animation.
 */
#include "characters/extensions/Vehicles.h"

#include "characters/ModularCharacterController.h"
#include "characters/extensions/ExtensionSettings.h"
#include "control/AbstractInputController.h"
#include "control/AnimationController.h"
#include "control/MovementController.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

constexpr size_t JetFlameCount = 2;

} // namespace

// A pause does not count in the main menu, so the parts keep moving there.
bool VehiclePart::IsResting() {
    return LoadingManager::IsLoading() || (UpdateManager::IsPaused() && !LoadingManager::InMainMenuScene());
}

SceneObject& VehiclePart::Holder() const {
    return *Owner().Parent();
}

bool VehiclePart::IsMoving() const {
    return LengthSquared(Robot().MovementController()->CurrentMovement()) >= Square(NoLength);
}

float VehiclePart::Speed() const {
    return Robot().MovementController()->CurrentSpeedAbsolute();
}

void VehiclePart::SetWalkSpeed(float modifier) const {
    if (AnimationController* animation = Robot().AnimationController())
        animation->SetMovementSpeedModifier(modifier);
}

// Without movement there is no direction to take a yaw from, so the holder keeps its last heading.
void VehiclePart::SteerHolder() const {
    if (IsMoving())
        Holder().SetRotation(Euler(0, Yaw(Robot().MovementController()->CurrentMovement()), 0));
}

// Multiplying on the right turns the part about its own axis. The result feeds the next frame, so
// it is normalized to keep rounding errors from piling up.
void VehiclePart::Spin(Vec3 axis, float degreesPerSecond) const {
    if (IsMoving())
        Owner().SetLocalRotation(
            glm::normalize(Owner().LocalRotation() * AngleAxis(degreesPerSecond * Clock::Delta(), axis)));
}

// The distance is estimated as the time since the last puff times the present speed: with a
// spacing of 0.3 and a speed of 3, a puff is due after just over 0.1 seconds. At speed 0 the
// product stays 0 and no dust rises.
void VehiclePart::RaiseDust(Vec3 position, float spacing) {
    if (!LoadingManager::InGameScene() || (UpdateManager::Time() - _lastDustParticleTime) * Speed() <= spacing)
        return;
    _lastDustParticleTime = UpdateManager::Time();
    for (const ParticleConfiguration* kind : Particles())
        if (kind)
            ParticleManager::Instance()->CreateParticleEndOfFrame(*kind, Team::NeutralFriendly, -1, position,
                                                                  -Holder().Forward(), -1, NoParentEntity, -1);
}

void VehiclePart::RunEngine(EngineVoice& engine) const {
    if (LoadingManager::InGameScene())
        engine.Run(Robot().ModularCharacterController()->Configuration(EquipmentType::Legs)->EngineSound(),
                   IsHeardDirectly() ? nullptr : &Owner(), Speed());
}

// In a level that is still loading, the flames wait for the finalization event; once it has
// loaded, the handler is called directly.
void JetTurbineController::Start() {
    SetWalkSpeed(0);
    if (!LoadingManager::InGameScene())
        SpawnParticlesMainMenuScene();
    else if (LoadingManager::IsLoading())
        LoadingManager::Instance()->OnGameSceneFinalization.Subscribe(
            this, &JetTurbineController::HandleOnGameSceneFinalization);
    else
        HandleOnGameSceneFinalization();
}

void JetTurbineController::SpawnParticlesMainMenuScene() {
    for (const ObjectTemplate* effect : ParticleSystemMainMenu())
        effect->Instantiate(Owner().Position(), Owner().Rotation(), &Owner()).SetLayerRecursively(Owner().Layer());
}

void JetTurbineController::HandleOnGameSceneFinalization() {
    LoadingManager::Instance()->OnGameSceneFinalization.Unsubscribe(this);
    for (const ParticleConfiguration* flame : Particles().first(std::min(Particles().size(), JetFlameCount)))
        if (flame)
            Attach(*flame, Owner(), Team::NeutralFriendly, -1);
}

TankBaseController::TankBaseController(const TankBaseSettings& settings)
    : _settings(settings), _engine(settings.SoundLerp) {}

// The wheels' holders move under the hull's holder, so that SteerHolder turns them with the hull.
void TankBaseController::Start() {
    SetWalkSpeed(0);
    for (const TankWheelController* wheel : Robot().Owner().GetComponentsInChildren<TankWheelController>())
        wheel->Owner().Parent()->SetParent(&Holder());
}

void TankBaseController::Update() {
    // A boss's tank stands silent and unsteered until the alarm. Without an EntityManager it
    // counts as awake.
    const bool isDormant = Robot().IsBoss() && EntityManager::Instance() && !EntityManager::Instance()->IsBossAlarmed();
    if (IsResting() || isDormant)
        return _engine.Pause();
    SteerHolder();
    // This follows SteerHolder so that the offset uses the new heading: the default of 0.4 up and
    // -0.4 along z puts the dust behind the hull.
    RaiseDust(Holder().Position() + Holder().Rotation() * _settings.Offset, _settings.ParticleAmount);
    RunEngine(_engine);
}

void TankWheelController::Start() {
    // The axles on both sides point inwards, so equal rolling needs opposite spin: a holder at x =
    // -0.5 gives 1, one at 0.5 gives -1.
    _speedInverter = -Sign(Holder().LocalPosition().x);
}

void TankWheelController::Update() {
    if (IsResting())
        return;
    Spin(Axis::Up, Speed() * _settings.Speed * _speedInverter);
    RaiseDust(WithY(Owner().Position(), 0), _settings.ParticleAmount);
}

// Takes the rest pose that LateUpdate restores. If a bone is missing, the component switches
// itself off, which is why LateUpdate can use both bones unchecked.
void WheelChairController::Start() {
    SetWalkSpeed(0);
    _hips = Holder().Parent()->FindChild("Hips");
    _spine = _hips ? _hips->FindChild("Spine") : nullptr;
    if (!_spine)
        return SetEnabled(false);
    _startPosition = _hips->LocalPosition();
    // The hips keep their tilt, but face the way they do at rest.
    _startRotation = Euler(WithY(EulerAngles(_hips->LocalRotation()), 0));
    _startRotationSpine = _spine->LocalRotation();
}

void WheelChairController::LateUpdate() {
    const AbstractInputController& input = *Robot().InputController();
    // The hand raised further decides: powers of 0.2 and 0.7 bring the spine 0.7 of the way from
    // rest to _aimOffset, which replaces the rest rotation at full aim instead of adding to it.
    _spine->SetLocalRotation(
        Lerp(_startRotationSpine, _aimOffset, std::max(input.AimPowerLeft(), input.AimPowerRight())));
    _hips->SetLocalPose(_startPosition, _startRotation);
}

void WheelChairWheelController::Update() {
    if (IsResting())
        return;
    // The signed speed makes the wheel roll back in reverse: -1 at 70 degrees a unit gives -70
    // degrees a second.
    Spin(Axis::Right, Robot().MovementController()->CurrentSpeed() * _settings.Speed);
    RaiseDust(WithY(Owner().Position(), 0), _settings.ParticleAmount);
}

void WheelController::Update() {
    if (IsResting())
        return;
    Spin(Axis::Right, Speed() * _settings.Speed);
    SteerHolder();
    RaiseDust(Robot().Position(), _settings.ParticleAmount);
}

void WheelConnectionController::Start() {
    _wheel = Robot().Owner().GetComponentInChildren<WheelController>();
}

void WheelConnectionController::Update() {
    if (IsResting())
        return _engine.Pause();
    if (_wheel)
        Owner().LookAt(_wheel->Owner().Position(), _wheel->Owner().Parent()->Forward());
    RunEngine(_engine);
}

} // namespace halvorn
