/*
 * Opens a prop when players stand near it. LateUpdate first checks the ActiveInteractable that the
 * props share, then marks the players in range and hands the new progress to UpdateOpening, which
 * shows or removes the bar and calls Open when it is full. Derived props add their part in
 * OnOpened and OnAborted. Once open, the prop still keeps track of who is near.
 */
#include "levels/props/AbstractInteractableController.h"

#include "control/AnimationController.h"
#include "control/CombatController.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "levels/props/PropsManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// An opened prop settles by a hair.
constexpr Vec3 OpenedSink{0, -0.001f, 0};

// Undoes both things that UpdatePlayersInRange does to a robot in range; without the second call
// it would go on holding its fire.
void ReleaseFromPose(PlayerController& robot) {
    robot.AnimationController()->StopActionAnimation();
    robot.CombatController()->SetBlockShootingByPickup(false);
}

// An id of -1 means no particle. The exchange resets the id while passing it on, so a second call,
// as from OnDestroy after Open, deletes nothing.
void DeleteParticle(const ParticleConfiguration* kind, int& id) {
    if (id != -1)
        ParticleManager::Instance()->DeleteParticle(kind->RenderType(), std::exchange(id, -1));
}

} // namespace

void AbstractInteractableController::Settings::Describe(Fields& fields) {
    PropParticleController::Settings::Describe(fields);
    FIELD(PlayerActionAnimationType);
    FIELD(Range).Positive();
    FIELD(Speed).Positive();
    FIELD(OpeningAnimation);
    FIELD(AnimationSpeed).Positive();
}

AbstractInteractableController::AbstractInteractableController(const Settings& settings)
    : PropParticleController(settings), _settings(settings) {}

ClipPlayer* AbstractInteractableController::Animation() const {
    return _animation.Get();
}

void AbstractInteractableController::Wake() {
    PropParticleController::Wake();
    _animation = Owner().GetComponent<ClipPlayer>();
    if (_animation)
        _animation->SetSpeed(_settings.OpeningAnimation, _settings.AnimationSpeed);
}

void AbstractInteractableController::OnEnable() {
    // SetWasOpen can mark a prop open that has made no progress, so both are asked.
    if (_progress >= 1 || _wasOpened)
        SetEnabled(false);
}

void AbstractInteractableController::LateUpdate() {
    if (_progress < 1)
        PropParticleController::LateUpdate();

    // Clearing another's mark is harmless: while players stay near it, it takes the mark again in its next update.
    Handle<AbstractInteractableController>& active = PropsManager::Instance()->Shared().ActiveInteractable;
    if ((active && active.Get() != this) || EntityManager::Instance()->IsGameOver()) {
        active = nullptr;
        UpdateOpening(0);
        return;
    }

    const bool isAnybodyInRange = UpdatePlayersInRange();
    if (_wasOpened)
        return;
    // With nobody near, the mark is given up so that another prop can take it, and the progress
    // falls back to 0.
    active = isAnybodyInRange ? this : nullptr;
    UpdateOpening(isAnybodyInRange ? _progress + _settings.Speed * Clock::Delta() : 0);
}

// Passes over a random number of marked players: with 3 counted and 1 drawn, the second marked
// player is returned. The fallback needs at least one active player.
PlayerData& AbstractInteractableController::DrawPlayerInRange() const {
    const std::vector<PlayerData*>& players = PlayerManager::Instance()->ActivePlayers();
    int skipped = _numberOfPlayersInRange > 0 ? Random::Range(0, _numberOfPlayersInRange) : 0;
    for (PlayerData* player : players)
        if (_arePlayersInRanges[player->Index()] && skipped-- == 0)
            return *player;
    return *players.front();
}

bool AbstractInteractableController::UpdatePlayersInRange() {
    bool isAnybodyInRange = false;
    _numberOfPlayersInRange = 0;
    for (const PlayerData* player : PlayerManager::Instance()->ActivePlayers()) {
        PlayerController* robot = player->CurrentInstance();
        if (!robot || robot->IsDead())
            continue;
        const Vec3 toCenter = Center().Position() - robot->Position();
        const bool isInRange = Length(toCenter) < _settings.Range;
        const bool wasInRange = std::exchange(_arePlayersInRanges[player->Index()], isInRange);
        isAnybodyInRange |= isInRange;
        _numberOfPlayersInRange += isInRange ? 1 : 0;
        // An open prop poses nobody, but goes on marking and counting for DrawPlayerInRange, which
        // may be called well after the opening.
        if (_wasOpened)
            continue;
        if (isInRange) {
            robot->AnimationController()->PlayActionAnimation(_settings.PlayerActionAnimationType, toCenter);
            robot->CombatController()->SetBlockShootingByPickup(true);
        } else if (wasInRange) {
            // Only a player who has just left is released. Releasing everyone out of range would
            // end, each frame, the pose of a player at another prop.
            ReleaseFromPose(*robot);
        }
    }
    return isAnybodyInRange;
}

// The argument is the new value and _progress that of the last update, so the prop opens one
// update after the bar fills. At Speed 1 and 0.25 seconds a frame, the fourth update stores 1 and
// the fifth calls Open.
void AbstractInteractableController::UpdateOpening(float progress) {
    if (progress != 0 && !_wasOpened) {
        if (_progress == 0)
            ShowProgressBar();
        if (_progress >= 1)
            Open();
    } else if (progress == 0 && _progress > 0) {
        RemoveProgressBar();
        OnAborted();
    }
    _progress = progress;
}

// OnOpened runs while the marks still stand, so a derived prop can ask who is near. They are
// cleared afterwards, because UpdatePlayersInRange releases nobody from an open prop.
void AbstractInteractableController::Open() {
    Owner().SetPosition(Owner().Position() + OpenedSink);
    RemoveProgressBar();
    if (_animation)
        _animation->Play(_settings.OpeningAnimation);
    OnOpened();
    for (int slot = 0; slot < Constants::MaximumPlayerCount; ++slot) {
        PlayerController* robot = PlayerManager::Instance()->FindPlayerRobot(slot);
        if (std::exchange(_arePlayersInRanges[slot], false) && robot)
            ReleaseFromPose(*robot);
    }
    _wasOpened = true;
}

void AbstractInteractableController::ShowProgressBar() {
    const ParticleSettings& kinds = ParticleManager::Instance()->Settings();
    const Vec3 position = Owner().Position();
    _progressParticleId = CreateParticle(kinds.ProgressBarParticleConfiguration, position, {}, ParentEntityIndex());
    _progressBackgroundParticleId =
        CreateParticle(kinds.ProgressBarBackgroundParticleConfiguration, position, {}, ParentEntityIndex());
    if (AudioData* sound = AudioManager::Instance()->ProgressSound())
        _progressSoundResult = sound->PlaySound();
}

// Also runs from OnDestroy, when the ParticleManager may be gone already; the sound is stopped
// before that check so that it ends in either case.
void AbstractInteractableController::RemoveProgressBar() {
    _progressSoundResult.Stop();
    if (!ParticleManager::Instance())
        return;
    const ParticleSettings& kinds = ParticleManager::Instance()->Settings();
    DeleteParticle(kinds.ProgressBarParticleConfiguration, _progressParticleId);
    DeleteParticle(kinds.ProgressBarBackgroundParticleConfiguration, _progressBackgroundParticleId);
}

} // namespace halvorn
