/*
 * Turns one player's gamepad, mouse or touch input into movement, aim, fire and module actions.
 * Events from the linked actions fill shared state such as `_lookInput`, `_shootPressed` and
 * `_aimPower`, and Update turns that state into an aim each frame. While the player can't act, the
 * state is cleared; afterwards held sticks are read again, because an unchanged stick sends no new
 * event. `_lookInput` holds pixels for a pointer and a deflection for a stick, so
 * `_useMouseKeyboardPrimary` has to change along with it.
 */
#include "control/PlayerInputController.h"

#include "actions/ActionManager.h"
#include "control/CameraController.h"
#include "control/CombatController.h"
#include "control/MovementController.h"
#include "control/TouchSteering.h"
#include "control/WeaponController.h"
#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/graphics/Camera.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIEventSystem.h"
#include "horde/EntityManager.h"
#include "menus/panels/AbstractPanelController.h"
#include "players/PlayerController.h"

namespace halvorn {
namespace {

void TogglePauseMenu() {
    // The same press may just have closed a panel.
    if (PauseSource::Current() && !UIEventSystem::Instance()->IsPressConsumed())
        PauseSource::Current()->Toggle();
}

bool IsPanelInTheWay() {
    // The frame in which a panel closes still counts, so the click that closed it does not also
    // fire a weapon.
    return AbstractPanelController::OpenCount() > 0 || AbstractPanelController::CloseFrame() == Clock::Frame();
}

/// The module whose button sits where the device's maker puts "back".
EquipmentType BackButtonOf(const InputDevice& device) {
    return device.Family() == GamepadFamily::Switch ? EquipmentType::Legs : EquipmentType::Backpack;
}

Camera& SteadyCamera() {
    return CameraController::Instance()->SteadyCamera();
}

} // namespace

void PlayerInputController::Settings::Describe(Fields& fields) {
    AbstractInputController::Settings::Describe(fields);
    FIELD(Treshold).Positive();
    FIELD(TouchShotTreshold).Positive();
    FIELD(AutoLookViewDistanceOffset).Min(0);
    FIELD(AutoAimLerp).Positive();
}

PlayerInputController::PlayerInputController(const Settings& settings)
    : AbstractInputController(settings), _settings(settings) {}

PlayerInputController::~PlayerInputController() = default;

void PlayerInputController::Start() {
    // Outside the game scene nothing is linked, and `_actionLink` stays empty. OnDisable and
    // CanAct go by that.
    if (!LoadingManager::InGameScene())
        return;
    RelinkTouchUI();
    LinkEvents();
    SettingsManager::UseTouchUI().OnValueChanged.Subscribe(this, &PlayerInputController::RelinkTouchUI);
    SettingsManager::Difficulty().OnValueChanged.Subscribe(this, &PlayerInputController::RelinkTouchUI);
    // Each player has a key of their own, such as AutoShoot_0 for the first.
    _autoShootKey = fmt::format("AutoShoot_{}", PlayerIndex());
    _autoShoot = Preferences::Instance()->GetInt(_autoShootKey) == 1;
}

void PlayerInputController::OnDisable() {
    // Nothing was linked, and `_autoShoot` was never loaded, so saving it would overwrite the
    // stored choice.
    if (!_actionLink)
        return;
    UnlinkEvents();
    _touch.reset();
    for (const Side arm : BothSides)
        _markers[arm].Hide();
    Preferences::Instance()->SetInt(_autoShootKey, _autoShoot ? 1 : 0);
    Preferences::Instance()->Save();
}

bool PlayerInputController::IsAutoaim() const {
    // A robot that can't strafe drives where it faces, so automatic aim would take over its
    // steering. Its player keeps aiming by hand at this difficulty.
    return SettingsManager::Difficulty().Value() == DifficultyType::Autoaim &&
           !Robot().MovementController()->NoStrafing();
}

int PlayerInputController::PlayerIndex() const {
    return Robot().AbstractPlayerData().Index();
}

bool PlayerInputController::UsesTouch() const {
    // The overlay serves the first player only; the others keep their devices whatever the setting
    // says.
    return SettingsManager::UseTouchUI() && PlayerIndex() == 0;
}

// The owner must carry a PlayerInput whose actions include the gameplay map.
InputActionMap& PlayerInputController::Gameplay() const {
    return *Owner().GetComponent<PlayerInput>()->Actions().FindMap(Constants::ActionMap_Gameplay);
}

void PlayerInputController::EnablePlayerInput() {
    Gameplay().Enable();
}

void PlayerInputController::DisablePlayerInput() {
    Gameplay().Disable();
}

void PlayerInputController::LinkEvents() {
    // The handlers belong to this link object rather than to the controller, which keeps them
    // apart from the settings subscriptions that Start makes under `this`.
    Object* link = &_actionLink.emplace();
    const auto action = [this](std::string_view name) -> InputAction& { return *Gameplay().FindAction(name); };
    // One handler hears both the change and the release. Without the second, a released stick or
    // trigger would keep its last value.
    const auto onChange = [&](std::string_view name, auto handler) {
        action(name).OnPerformed.Subscribe(link, handler);
        action(name).OnCanceled.Subscribe(link, handler);
    };
    const auto linkModule = [&](std::string_view name, EquipmentType module) {
        action(name).OnStarted.Subscribe(link, [=, this](const InputContext& c) { HandleOnModuleButton(module, c); });
    };
    // An arm's ability needs press and release, because its marker may be shown in between. The
    // side is captured by value, as the handlers outlive this call.
    const auto linkArm = [&](std::string_view fire, std::string_view ability, Side side) {
        onChange(fire, [=, this](const InputContext& context) { HandleOnFire(side, context); });
        action(ability).OnStarted.Subscribe(link, [=, this] { HandleOnArmPressed(side); });
        action(ability).OnCanceled.Subscribe(link, [=, this] { HandleOnArmReleased(side); });
    };

    onChange(Constants::Action_Move, [this](const InputContext& context) { Move(context.Value); });
    onChange(Constants::Action_Aim, [this](const InputContext& context) { HandleOnLook(context); });
    linkArm(Constants::Action_FireLeft, Constants::Action_LeftArm, Side::Left);
    linkArm(Constants::Action_FireRight, Constants::Action_RightArm, Side::Right);
    linkModule(Constants::Action_Legs, EquipmentType::Legs);
    linkModule(Constants::Action_Torso, EquipmentType::Torso);
    linkModule(Constants::Action_Head, EquipmentType::Head);
    linkModule(Constants::Action_Backpack, EquipmentType::Backpack);
    action(Constants::Action_Menu).OnStarted.Subscribe(link, TogglePauseMenu);
    action(Constants::Action_ToggleAutoShoot).OnStarted.Subscribe(link, [this] { _autoShoot = !_autoShoot; });

    // Kept so that ResumeHeldInput can poll them without an event.
    _moveAction = action(Constants::Action_Move);
    _aimAction = action(Constants::Action_Aim);
    Owner().GetComponent<PlayerInput>()->Actions().Enable();
}

void PlayerInputController::RelinkTouchUI() {
    const bool wasLinked = _touch != nullptr;
    // The old steering goes first, so that two never listen to the same overlay.
    _touch.reset();
    if (IsActiveAndEnabled() && UsesTouch() && TouchSource::Current())
        _touch = std::make_unique<TouchSteering>(*this, *TouchSource::Current());
    // The release of a stick that was held would go unheard.
    if (wasLinked) {
        for (const Side hand : BothSides)
            SetFiring(hand, false);
    }
    // The device may have changed, so the next update reads afresh what is being held.
    _hasDroppedInput = true;
}

void PlayerInputController::HandleOnLook(const InputContext& context) {
    const bool isPointer = context.Device.Kind() == DeviceKind::Mouse;
    if (isPointer && UsesTouch())
        return;
    // Only a real deflection makes a stick the aiming device; noise below the threshold leaves the
    // mouse in charge.
    if (Length(context.Value) > _settings.Treshold)
        _useMouseKeyboardPrimary = isPointer;
    // A stick that springs back must not take the aim from the pointer.
    if (isPointer != _useMouseKeyboardPrimary)
        return;
    _lookInput = context.Value;
    for (const Side hand : BothSides) {
        if (!isPointer && Weapon(hand).IsActive())
            _aimPower[hand] = Length(context.Value);
    }
}

void PlayerInputController::HandleOnFire(Side hand, const InputContext& context) {
    // The left button is also the one that clicks on panels.
    const bool isBlocked = hand == Side::Left && IsPanelInTheWay();
    // A release always ends the firing, and a blocked press counts as a release.
    const bool isFiring = !isBlocked && context.Phase != InputPhase::Canceled;
    SetFiring(hand, isFiring);
    SetButton(hand == Side::Left ? EquipmentType::LeftWeapon : EquipmentType::RightWeapon, isFiring);
    // Pressing or releasing a trigger takes over from automatic fire. A left click meant for a
    // panel leaves it on.
    _autoShoot = _autoShoot && isBlocked;
}

void PlayerInputController::SetFiring(Side hand, bool isFiring) {
    Weapon(hand).SetIsShooting(isFiring);
    _shootPressed[hand] = isFiring;
    // The weapon is asked after it was told, so one that does not take up firing gets no aim
    // power.
    _aimPower[hand] = Weapon(hand).IsShooting() ? 1 : 0;
}

void PlayerInputController::HandleOnModuleButton(EquipmentType module, const InputContext& context) {
    // While paused, the modules are out of reach, and only the button in the "back" position does
    // something: it toggles the pause menu.
    if (!UpdateManager::IsPaused())
        SetButton(module, true);
    else if (module == BackButtonOf(context.Device))
        TogglePauseMenu();
}

void PlayerInputController::HandleOnArmPressed(Side arm) {
    if (!IsLevelRunning())
        return;
    _hasAimPositionForActions = false;
    // With a marker the press only shows where the action would go, and the release triggers it.
    // Without one the press triggers at once, and the release must not do so again.
    if (_markers[arm].CanShow)
        _markers[arm].Show(Robot());
    else
        TriggerArmAction(arm);
}

void PlayerInputController::HandleOnArmReleased(Side arm) {
    // The left arm's release also lands while the game is paused; the right arm's waits for the game.
    const bool isHeard =
        arm == Side::Left ? LoadingManager::InGameScene() && !LoadingManager::IsLoading() : IsLevelRunning();
    if (_markers[arm].CanShow && isHeard)
        TriggerArmAction(arm);
    // Hidden even when the release goes unheard, or the marker would stay on the floor.
    _markers[arm].Hide();
}

void PlayerInputController::TriggerArmAction(Side arm) {
    if (arm == Side::Left)
        HandleOnLeftArmAction();
    else
        HandleOnRightArmAction();
}

void PlayerInputController::HandleOnLeftArmAction() {
    AbstractInputController::HandleOnLeftArmAction();
    _markers.Left.Hide();
}

void PlayerInputController::HandleOnRightArmAction() {
    AbstractInputController::HandleOnRightArmAction();
    _markers.Right.Hide();
}

void PlayerInputController::Update() {
    if (CanAct()) {
        // Held input comes back first, since firing and aiming both read it.
        ResumeHeldInput();
        if (!UsesTouch())
            UpdateAutoShoot();
        Aim();
    } else {
        DropInput();
    }
    // Markers are updated in either case, and after Aim, so that they see this frame's aim.
    for (const Side arm : BothSides)
        _markers[arm].Update(Robot());
}

bool PlayerInputController::CanAct() const {
    // The link is tested first: without it `_aimAction`, which ResumeHeldInput reads, has not been
    // set.
    return _actionLink && IsLevelRunning() && !Robot().IsDead() && !EntityManager::Instance()->IsGameOver();
}

// Runs in every frame in which the player can't act. With the presses forgotten, UpdateAutoShoot
// stops weapons that are not on automatic fire as soon as play goes on.
void PlayerInputController::DropInput() {
    _shootPressed = {};
    _aimPower = {};
    _lookInput = {};
    // The movement controller holds its last direction until told otherwise, so zero has to be
    // sent.
    Move({});
    _hasDroppedInput = true;
}

void PlayerInputController::ResumeHeldInput() {
    // Panels switch the actions off for a frame as they close, after the game has already gone on.
    const bool isListening = _aimAction->IsEnabled();
    // The flag stays set while the actions are off, so the reading is repeated each frame up to
    // and including the first one in which they are on again. Actions found off without a drop set
    // it too, and the next frame reads.
    if (!std::exchange(_hasDroppedInput, !isListening))
        return;
    if (_touch) {
        _touch->Resume();
        return;
    }
    if (isListening)
        Move(_moveAction->Poll(false));
    // A pointer is polled even while the action is off, because the zero left by DropInput would
    // be taken for a pixel and turn the robot towards it.
    if (isListening || _useMouseKeyboardPrimary)
        _lookInput = _aimAction->Poll(_useMouseKeyboardPrimary);
}

void PlayerInputController::Move(Vec2 rawValue) {
    // With a threshold of 0.2, a deflection of 0.15 stops the robot. The raw value is still kept
    // in `_movementDirection`.
    const Vec3 movement = Length(rawValue) < _settings.Treshold ? Vec3{} : StickToWorld(rawValue);
    Robot().MovementController()->DirectMovement(movement, 1);
    _movementDirection = rawValue;
}

WeaponController& PlayerInputController::Weapon(Side hand) const {
    return Robot().CombatController()->Weapon(hand);
}

float PlayerInputController::AimPowerWhileFiring(Side hand) const {
    // Reloading lowers the aim power to 0 even though the weapon still counts as shooting.
    return Weapon(hand).IsShooting() && !Robot().CombatController()->IsReloading() ? 1 : 0;
}

void PlayerInputController::UpdateAutoShoot() {
    // `_hasTarget` comes from the previous frame, as Aim runs after this. With automatic aim the
    // weapons hold their fire until there is a target; otherwise they fire all the time.
    const bool fires = _autoShoot && (_hasTarget || !IsAutoaim());
    for (const Side hand : BothSides) {
        // A trigger held by hand is left to SetFiring. With automatic fire on, both hands follow
        // `fires`, held or not.
        if (!_autoShoot && _shootPressed[hand])
            continue;
        _aimPower[hand] = fires ? AimPowerWhileFiring(hand) : 0;
        Weapon(hand).SetIsShooting(fires);
    }
}

void PlayerInputController::Aim() {
    // Only LookAuto finds targets, so the other ways of aiming must not leave an old one behind.
    _hasTarget = false;
    if (IsAutoaim())
        LookAuto();
    else if (IsAimingWithPointer())
        LookMouse(_lookInput, false);
    else
        LookGamepad(_lookInput, UsesTouch());
}

void PlayerInputController::LookGamepad(Vec2 lookInput, bool isTouch) {
    _wasAimInput = Length(lookInput) >= _settings.Treshold;
    if (_wasAimInput) {
        // The cursor lies further out the further the stick is pushed: a direction 0.5 long and a
        // range of 8 put it 4 units away.
        _playerToCursor = StickToWorld(lookInput) * _settings.AimRange;
        _lastAimTime = UpdateManager::Time();
        _aimToRotation = _playerToCursor;
    } else {
        SetDefaultLookDirection();
        // A robot that can't strafe aims straight ahead with the stick at rest; an aim of its own
        // would turn it off its course.
        _aimToRotation = Robot().MovementController()->NoStrafing() ? Owner().Forward() : DriftingAim();
    }
    for (const Side hand : BothSides) {
        // With touch, the aim power is left as it is. Otherwise a hand counts as raised while the
        // stick is out or its weapon shoots.
        if (!isTouch && Weapon(hand).IsActive())
            _aimPower[hand] = _wasAimInput || Weapon(hand).IsShooting() ? 1 : 0;
    }
    _aimTargetPointGround = Owner().Position() + _playerToCursor;
}

void PlayerInputController::LookMouse(Vec2 lookInput, bool lerp) {
    const Vec3 position = Owner().Position();
    const auto groundUnder = [&](Vec2 pixel) {
        // The floor is taken as a level plane through the robot's own position, and there is no
        // hit when the ray misses it.
        return SteadyCamera().ScreenPointToRay(pixel).HitPlane(position, Axis::Up);
    };
    const auto pixelOf = [](Vec3 point) { return Vec2(SteadyCamera().WorldToScreenPoint(point)); };

    // Stands in when a ray misses the floor, so the robot goes on aiming where it did.
    Vec3 direction = WithY(_aimToRotation, 0);
    if (const std::optional<Vec3> ground = groundUnder(lookInput)) {
        // Shots fly at the height of the weapons, so they pass through the pointer only when aimed below it.
        const Vec2 lookOffset = pixelOf(*ground) - pixelOf(*ground + _weaponAimOffset);
        _weaponAimOffset = Robot().CombatController()->GetAverageWeaponAimOffset();
        _aimTargetPointGround = *ground;
        _playerToCursor = *ground - position;
        if (const std::optional<Vec3> below = groundUnder(lookInput + lookOffset))
            direction = WithY(*below - position, 0);
    }
    _wasAimInput = true;
    // The pointer is followed at once, a target found automatically only by a limited turn per
    // frame.
    _aimToRotation =
        lerp ? Normalized(RotateTowards(_aimToRotation, direction, _settings.AutoAimLerp * Clock::Delta())) : direction;
}

void PlayerInputController::LookAuto() {
    const Vec3 position = Owner().Position();
    const CombatController& combat = *Robot().CombatController();
    // The lead depends on the weapons in the active hands, so that the returned point allows for
    // how their shots travel.
    const float lead = combat.LeadPerUnit(combat.ActiveHands());
    _autoAimTargetPosition = ActionManager::Instance()->ClosestEnemyPositionScreenSpace(
        PlayerIndex(), position, lead, AutoAimMode::RelativeToDistance, /*isTargetingFloor=*/false, FloatMax,
        /*checkLineOfSight=*/true, _settings.AutoLookViewDistanceOffset);

    // A point on the robot itself means that no enemy was found.
    _hasTarget = Distance(_autoAimTargetPosition, position) >= NoLength;
    if (_hasTarget) {
        // A turn towards the target has to start from some direction.
        if (Length(_aimToRotation) <= NoLength)
            _aimToRotation = Owner().Forward();
        // The target goes through its pixel so that LookMouse applies the same correction for
        // weapon height as it does for a pointer.
        LookMouse(Vec2(SteadyCamera().WorldToScreenPoint(_autoAimTargetPosition)), true);
        _lastAimTime = UpdateManager::Time();
    } else {
        SetDefaultLookDirection();
        // Eases back instead of snapping: at an AutoAimLerp of 5 and a frame of 0.02 s, a tenth of
        // the way.
        _aimToRotation = Normalized(Lerp(_aimToRotation, DriftingAim(), Clock::Delta() * _settings.AutoAimLerp));
    }
    for (const Side hand : BothSides)
        _aimPower[hand] = AimPowerWhileFiring(hand);
    // LookMouse has set this to true, but here the player did not aim, so it is cleared last.
    _wasAimInput = false;
}

Vec3 PlayerInputController::ToCameraSpace(Vec3 worldPos) {
    // The projected point is negated: one that projects to x 0.5 and y 0.2 comes back as -0.5 and
    // -0.2.
    return -ProjectPoint(SteadyCamera().Projection() * SteadyCamera().WorldToView(), worldPos);
}

} // namespace halvorn
