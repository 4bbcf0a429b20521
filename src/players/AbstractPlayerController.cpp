/*
 * Runs the shared life of a robot. Wake finds the components, InitializeBody readies them and, in
 * a level, registers the shadows and starts the routine that adds the actions of modules and
 * items. From then on Update drives animation, drones and opacity, and LateUpdate gives the drones
 * a second pass. Kill and OnDestroy take back what was handed to the particle and action managers.
 * The flags for being in a level, dead, active and visible decide which of these steps run, and
 * the entity slot derived from TargetId links the robot to the managers' records.
 */
#include "players/AbstractPlayerController.h"

#include "actions/ActionManager.h"
#include "characters/CharacterBaker.h"
#include "characters/DroneController.h"
#include "characters/ModularCharacterController.h"
#include "control/AbstractInputController.h"
#include "control/AnimationController.h"
#include "control/CombatController.h"
#include "control/HitSphereController.h"
#include "control/MovementController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/animation/Animator.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/graphics/Material.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/weather/WeatherManager.h"
#include "particles/ParticleManager.h"
#include "players/AbstractPlayerData.h"

namespace halvorn {
namespace {

/// An opacity this near its target jumps there.
constexpr float AlphaSnap = 0.01f;

// Counts as day when weather is switched off or the level has no weather manager, so the last call
// is reached only with an instance.
bool IsNightShown() {
    return SettingsManager::UseWeather() && WeatherManager::Instance() && WeatherManager::Instance()->IsNight();
}

// A missing kind is logged and passed on as null, which AddShadow takes to mean no shadow.
ParticleConfiguration* RegisteredShadow(ParticleConfiguration* kind, std::string_view missing, const Asset& legs) {
    if (kind)
        ParticleManager::Instance()->RegisterParticleConfiguration(*kind);
    else
        Log::Warning("{}{}", missing, legs.AssetName());
    return kind;
}

} // namespace

Vec3 AbstractPlayerController::Position() const {
    return Owner().Position();
}

int AbstractPlayerController::EntityIndex() const {
    // The negative target id turns into a slot behind the ordinary entities. With a maximum of
    // 1000, player 2 has target -3 and slot 1000 - 1 + 3 = 1002, and boss 1 has target -6 and slot
    // 1005.
    return EntityManager::Instance()->MaximumEntities() - 1 - TargetId();
}

int AbstractPlayerController::TargetId() const {
    return -1 - AbstractPlayerData().Index() - (IsBoss() ? Constants::MaximumPlayerCount : 0);
}

const EntityInstanceData& AbstractPlayerController::EntityInstanceData() const {
    return EntityManager::Instance()->Entities()[EntityIndex()];
}

const EntityValueData& AbstractPlayerController::EntityValueData() const {
    const int index = AbstractPlayerData().Index();
    const EntityManager& entities = *EntityManager::Instance();
    return IsPlayer() ? entities.GetPlayerEntityValueData(index) : entities.GetBossEntityValueData(index);
}

void AbstractPlayerController::AddBooster(EntityValueDataType targetType, float baseValue, float floatModifier) {
    EntityManager::Instance()->AddEntityValue(EntityIndex(), targetType, baseValue, floatModifier);
}

void AbstractPlayerController::RegisterDrone(DroneController& drone) {
    _drones.emplace_back(drone);
}

void AbstractPlayerController::RegisterSpareDrone(DroneController& drone) {
    _spareDrones.emplace_back(drone);
}

void AbstractPlayerController::ActivateSpareDrone() {
    if (_spareDrones.empty())
        return;
    // The handle is copied before the erase, which would otherwise leave nothing to copy. Taking
    // the front and appending on registration keeps the spares oldest first.
    _drones.push_back(_spareDrones.front());
    _spareDrones.erase(_spareDrones.begin());
}

void AbstractPlayerController::Wake() {
    const SceneObject& robot = Owner();
    _modularCharacterController = robot.GetComponentInChildren<halvorn::ModularCharacterController>();
    _characterBaker = robot.GetComponentInChildren<halvorn::CharacterBaker>();
    _inputController = robot.GetComponentInChildren<AbstractInputController>();
    _movementController = robot.GetComponentInChildren<halvorn::MovementController>();
    _hitSphereController = robot.GetComponentInChildren<halvorn::HitSphereController>();
    _animationController = robot.GetComponentInChildren<halvorn::AnimationController>();
    _combatController = robot.GetComponentInChildren<halvorn::CombatController>();
    _animator = robot.GetComponentInChildren<halvorn::Animator>();
    _isInLevel = LoadingManager::InGameScene();
    if (_isInLevel)
        _characterBaker->OnCharacterBaked.Subscribe(this, &AbstractPlayerController::HandleOnCharacterBaked);
}

// Handles the first bake only, then stops listening. The material stays null until this has run,
// so its users have to check it.
void AbstractPlayerController::HandleOnCharacterBaked() {
    _characterBaker->OnCharacterBaked.Unsubscribe(this);
    _runtimeMaterial = _characterBaker->ResultMaterial();
}

// Must follow Wake, which finds the two controllers used here. In the menu it stops after them, so
// neither shadows nor actions exist there.
void AbstractPlayerController::InitializeBody(const CharacterModuleConfiguration& legs) {
    _movementController->Initialize(*this, legs.NoStrafing());
    _hitSphereController->Initialize(*this);
    if (!_isInLevel)
        return;
    _shadowParticleConfiguration = RegisteredShadow(legs.ShadowConfiguration(), "Shadow config is missing for ", legs);
    _shadowParticleConfigurationNight =
        RegisteredShadow(legs.ShadowConfigurationNight(), "Shadow night config is missing for ", legs);
    // The shadow kind depends on whether weather is shown, so a change of the setting has to
    // replace a shadow that is already there.
    SettingsManager::UseWeather().OnValueChanged.Subscribe(this, [this] { StartRoutine(this, SwapShadows()); });
    StartRoutine(this, AddCharacterModuleActions());
}

void AbstractPlayerController::Update() {
    // Pausing stops the robot only in a level; in the menu it keeps animating. Dead robots still
    // get through, because their drones and their opacity go on updating.
    if (LoadingManager::IsLoading() || IsDying() || (_isInLevel && UpdateManager::IsPaused()))
        return;
    UpdateComponent();
    FadeAlpha();
}

void AbstractPlayerController::LateUpdate() {
    const bool isLevelRunning = _isInLevel && !LoadingManager::IsLoading() && !UpdateManager::IsPaused();
    if (isLevelRunning && !_isDead && _isActive && _isVisible)
        LateUpdateComponent();
}

void AbstractPlayerController::UpdateComponent() {
    // Animation stops at death, whereas the drones keep running and are told of it. Empty handles
    // are skipped.
    if (!_isDead)
        _animationController->UpdateComponent(Clock::Delta());
    for (const auto& drone : _drones)
        if (drone)
            drone->UpdateComponent(_isDead);
}

void AbstractPlayerController::LateUpdateComponent() {
    for (const auto& drone : _drones)
        if (drone)
            drone->LateUpdateComponent();
}

void AbstractPlayerController::FadeAlpha() {
    if (_currentAlpha == _targetAlpha)
        return;
    // Each frame covers a part of the remaining distance: from 1 to 0 with a delta of 0.02 and a
    // rate of 5, the opacity goes 0.9, then 0.81. Such steps only creep up on the target, so the
    // snap ends the fade and the early return then spares the material further writes.
    _currentAlpha = Lerp(_currentAlpha, _targetAlpha, Clock::Delta() * _alphaLerp);
    if (std::abs(_targetAlpha - _currentAlpha) < AlphaSnap)
        _currentAlpha = _targetAlpha;
    if (_runtimeMaterial)
        _runtimeMaterial->SetFloat("_Alpha", _currentAlpha);
}

void AbstractPlayerController::OnDestroy() {
    RemoveShadow();
    DeleteHealthBarParticles();
    RemoveCharacterModuleActions();
    // Drones have scene objects of their own, so working and spare ones alike are destroyed
    // explicitly. An override has to call this method or they stay behind.
    for (const auto* drones : {&_drones, &_spareDrones})
        for (const auto& drone : *drones)
            if (drone)
                drone->Owner().Destroy();
}

void AbstractPlayerController::Kill() {
    // From here on LateUpdate is cut off and the animation no longer advances through
    // UpdateComponent. The drones stay registered.
    _isDead = true;
    _animationController->SetIsDeadParameter(true);
    DeleteHealthBarParticles();
    if (_isInLevel && ActionManager::Instance())
        ActionManager::Instance()->RemoveEntityActionsEndOfFrame(EntityIndex(), IsBoss());
}

Routine AbstractPlayerController::AddCharacterModuleActions() {
    // The actions arrive a frame after InitializeBody at the earliest, so code that needs them
    // should wait for OnActionsAdded, which comes once, after all modules and items.
    co_await NextFrame();
    const auto add = [this](const AbstractInstance& piece, int slot, bool isModule) {
        if (!piece.Collectable())
            return;
        for (ActionConfiguration* action : piece.Collectable()->Actions()) {
            const int actionSlot = ActionManager::Instance()->AddPlayerAction(
                *action, EntityIndex(), static_cast<EquipmentType>(slot), piece.IsUpgraded());
            // The hook is for modules that really got an action slot; a negative result means
            // there is none to report.
            if (isModule && actionSlot >= 0)
                OnModuleActionAdded(*action, actionSlot);
        }
    };
    // An item's slot stands in for an equipment type; readers take those beyond the modules as the body's centre.
    for (int slot = 0; slot < EquipmentTypeCount; ++slot)
        add(AbstractPlayerData().Equipment()[slot], slot, true);
    for (int slot = 0; slot < Constants::MaximumItemsPerPlayer; ++slot)
        add(AbstractPlayerData().Items()[slot], slot, false);
    OnActionsAdded();
}

void AbstractPlayerController::RemoveCharacterModuleActions() {
    // Either manager may already be gone while a scene is torn down, and EntityIndex needs the
    // entity manager.
    if (_isInLevel && ActionManager::Instance() && EntityManager::Instance())
        ActionManager::Instance()->RemoveAllPlayerActions(EntityIndex());
}

void AbstractPlayerController::AddBar(HeldParticle& bar, const ParticleConfiguration& kind) {
    if (!bar.Exists())
        bar.Hold(kind, ParticleManager::Instance()->CreateParticle(kind, Team::NeutralFriendly, EntityIndex(),
                                                                   Position(), Vec3(0), -1, TargetId(), -1, -1, -1));
}

int AbstractPlayerController::CreateAttached(const ParticleConfiguration& kind, float startSpeed) {
    return ParticleManager::Instance()->CreateParticleWithParentTransform(
        kind.Id(), kind.Type(), Team::NeutralFriendly, EntityIndex(), kind.RandomScaleInRange(),
        kind.RandomAlphaInRange(), startSpeed, kind.RandomRotationInRange(), kind.RandomLifeTimeInRange(), Owner(),
        TargetId(), -1);
}

// The overhead layout tells these five apart by their kind, so no two may share one. Calling this
// again fills just the gaps, since AddBar leaves existing bars alone.
void AbstractPlayerController::AddHealthBarParticles(const ParticleConfiguration& health,
                                                     const ParticleConfiguration& looseHealth) {
    const auto& kinds = ParticleManager::Instance()->Settings();
    AddBar(_healthBars[0], *kinds.HealthBarBackgroundParticleConfiguration);
    AddBar(_healthBars[1], health);
    AddBar(_healthBars[2], looseHealth);
    AddBar(_healthBars[3], *kinds.HealthBarShieldParticleConfiguration);
    AddBar(_healthBars[4], *kinds.HealthBarShieldLooseParticleConfiguration);
}

void AbstractPlayerController::DeleteHealthBarParticles() {
    std::ranges::for_each(_healthBars, &HeldParticle::Delete);
}

void AbstractPlayerController::FadeOutHealthBarParticles() {
    std::ranges::for_each(_healthBars, &HeldParticle::FadeOut);
}

void AbstractPlayerController::AddShadow() {
    // If it is night and the night kind is missing, the robot gets no shadow; the day kind does
    // not step in.
    const auto* kind =
        IsNightShown() && HasNightShadow() ? _shadowParticleConfigurationNight : _shadowParticleConfiguration;
    if (kind && !_shadow.Exists())
        _shadow.Hold(*kind, CreateAttached(*kind, 0));
}

Routine AbstractPlayerController::SwapShadows() {
    // The flags are read after the wait, since the robot may have been hidden or deactivated
    // meanwhile. The old shadow has to go first, because AddShadow does nothing while one exists.
    co_await Until(FramePoint::PostLateUpdate);
    RemoveShadow();
    if (_isActive && _isVisible)
        AddShadow();
}

} // namespace halvorn
