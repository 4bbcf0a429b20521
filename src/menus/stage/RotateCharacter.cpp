/*
 * Turns robots by dragging and makes them dance by clicking. A drag reaches Rotate, which turns
 * the targets at once and stores the rotation power with the frame's number; Update then feeds
 * that power to the animators. Clicks go to the one DanceFloor above the areas, which switches
 * music, interface, highlighting, effects and robots together, so its flag holds for all of them.
 */
#include "menus/stage/RotateCharacter.h"

#include "characters/CharacterFactory.h"
#include "core/audio/PlaylistManager.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/platform/Platform.h"
#include "menus/MenuWidgets.h"
#include "menus/stage/EnemyHighlightManager.h"
#include "menus/stage/MenuCharacterSpawnPoints.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr double ToggleRestSeconds = 0.5;
constexpr char TurningParameter[] = "HorizontalRotation";
constexpr int TurningLayer = 3;

// The same call is made when the dance starts and when it ends. A build without a robot is passed
// over.
void ToggleDanceOf(const AbstractPlayerData& build) {
    if (const AbstractPlayerController* robot = build.Robot())
        CharacterFactory::Instance()->Dance(robot->ModularCharacterController());
}

} // namespace

void DanceFloor::Settings::Describe(Fields& fields) {
    FIELD(Interface);
}

void DanceFloor::Toggle() {
    // After a toggle at 10.0 s a call at 10.3 s is dropped and one at 10.6 s counts. A dropped
    // call does not renew the wait, and the field's hugely negative start value lets the first
    // call through.
    if (Clock::Now() - _lastClickTime <= ToggleRestSeconds)
        return;
    _lastClickTime = Clock::Now();
    _isDancing = !_isDancing;

    if (_isDancing)
        PlaylistManager::Instance()->StartCinematic();
    else
        PlaylistManager::Instance()->StopCinematic();
    for (const std::string& path : _settings.Interface)
        WidgetObject(TopOf(Owner()), path).SetActive(!_isDancing);
    EnemyHighlightManager::Instance()->SetResting(_isDancing);
    WidgetObject(MenuCharacterSpawnPoints::Instance()->Owner(), "DanceEffects").SetActive(_isDancing);

    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers())
        ToggleDanceOf(*player);
    for (const auto& boss : PlayerManager::Instance()->Bosses())
        ToggleDanceOf(*boss);
}

void DanceFloor::OnDestroy() {
    // The dancers go with the scene, so their music must too.
    if (_isDancing && PlaylistManager::Instance())
        PlaylistManager::Instance()->StopCinematic();
}

void RotateCharacter::Settings::Describe(Fields& fields) {
    FIELD(SpeedAxis);
    FIELD(AnimationSpeed);
    FIELD(LayerWeightMutliplier);
    FIELD(DampingTime).Min(0);
    FIELD(WeightLerp).Min(0);
    FIELD(LayerLerp).Min(0);
    FIELD(IsBoss);
}

void RotateCharacter::Rotate(float amount) {
    if (!PlayerController())
        return;
    // Dividing by the pixel density makes the same finger movement count alike on different
    // screens: 192 pixels at 96 per inch in a frame of 0.02 s give a power of 0.04.
    _rotationPower = Clock::Delta() * amount / Platform::Instance()->DotsPerInch();
    _lastDragFrame = Clock::Frame();
    for (int i = 0; i < TargetCount(); ++i)
        if (const AbstractPlayerController* robot = Target(i))
            robot->Owner().SetLocalRotation(robot->Owner().LocalRotation() *
                                            Euler(_rotationPower * _settings.SpeedAxis));
}

void RotateCharacter::OnPointerClick(const PointerEvent& event) {
    // Whoever started the dance, any area can end it.
    if (event.ClickCount == GetRequiredClickCount() && (PlayerController() || _danceFloor->IsDancing()))
        _danceFloor->Toggle();
}

void RotateCharacter::Update() {
    // No event reports a pointer that is held still, so a frame without a call of Rotate counts as
    // no turning. The animator's values then ease back to 0.
    if (_lastDragFrame != Clock::Frame())
        _rotationPower = 0;
    for (int i = 0; i < TargetCount() && !_danceFloor->IsDancing(); ++i)
        if (const AbstractPlayerController* robot = Target(i))
            ShowTurning(*robot);
}

int RotateCharacter::TargetCount() const {
    // Counts the indexes to try, not the robots: Target may still return null for one of them,
    // which the loops skip.
    return _settings.IsBoss ? static_cast<int>(PlayerManager::Instance()->Bosses().size()) : 1;
}

AbstractPlayerController* RotateCharacter::Target(int index) const {
    if (_settings.IsBoss)
        return PlayerManager::Instance()->FindBossRobot(index);
    return PlayerManager::Instance()->FindPlayerRobot(index);
}

void RotateCharacter::ShowTurning(const AbstractPlayerController& robot) const {
    Animator* animator = robot.Animator();
    if (!animator)
        return;
    const float delta = Clock::Delta();
    // Moves a part of the way in each frame: a WeightLerp of 10 at 0.02 s covers a fifth of the
    // remaining distance.
    const float turning = Lerp(animator->GetFloat(TurningParameter), _rotationPower * _settings.AnimationSpeed,
                               _settings.WeightLerp * delta);
    animator->SetFloat(TurningParameter, turning, _settings.DampingTime, delta);
    // The turning keeps its sign to tell left from right, but a layer's weight only says how
    // strongly it shows.
    const float weight = std::abs(_rotationPower * _settings.LayerWeightMutliplier);
    animator->SetLayerWeight(TurningLayer,
                             Lerp(animator->LayerWeight(TurningLayer), weight, _settings.LayerLerp * delta));
}

} // namespace halvorn
