/*
 * Plays sounds on targets and keeps one voice for each action slot, so that Stop can fade it out
 * later. Loops started by entities are also listed with their owner, which lets
 * StopLoopsOfTheFallen end them. Reset must size the table first: without a slot a sound still
 * plays, but nothing can stop it.
 */
#include "actions/results/SoundResults.h"

#include "actions/Combatants.h"
#include "core/audio/AudioData.h"
#include "players/AbstractPlayerController.h"

#include <utility>

namespace halvorn {
namespace {

using namespace Combatants;

constexpr Vec3 SoundHeight{0, 1, 0};
constexpr float FadeOutSeconds = 0.2f;
/// More loops than entities' actions are likely to keep at once.
constexpr size_t ExpectedEntityLoops = 256;

// The sound stays at the point where the target stood, except for a lone player, who hears it
// without a position.
VoiceHandle PlayAt(AudioData& sound, int target) {
    return IsLonePlayer(target) ? sound.PlaySound()
                                : sound.PlaySound3DAtVector3(Record(target)._position + SoundHeight);
}

/// A loop follows a robot, and never starts on someone whose actions would no longer end it.
VoiceHandle LoopAt(AudioData& sound, int target) {
    // An empty handle means that no loop was started.
    const EntityInstanceData& record = Record(target);
    if (!IsRobot(target))
        return IsStanding(record) && record._state != EntityState::Blocked ? PlayAt(sound, target) : VoiceHandle();

    const AbstractPlayerController* robot = RobotOf(target);
    if (!robot || record._normalizedHealth < 0)
        return {};
    return IsLonePlayer(target) ? sound.PlaySound() : sound.PlaySound3DAtTransform(robot->Owner());
}

} // namespace

void SoundResults::Reset(int slotCount) {
    _runningSounds.assign(static_cast<size_t>(slotCount), {});
    _entityLoops.clear();
    _entityLoops.reserve(ExpectedEntityLoops);
}

void SoundResults::PlayAndForget(const ResultApplication& use) {
    if (use.Result->Sound() && HasRecord(use.Target))
        PlayAt(*use.Result->Sound(), use.Target);
}

void SoundResults::Play(const ResultApplication& use) {
    AudioData* sound = use.Result->Sound();
    VoiceHandle* running = Find(use.ActionIndex);
    // Without a slot there is no last sound to wait for, so each firing plays.
    if (!sound || !HasRecord(use.Target) || (running && running->IsPlaying()))
        return;
    const VoiceHandle voice = sound->IsLooping() ? LoopAt(*sound, use.Target) : PlayAt(*sound, use.Target);
    if (!running)
        return;
    *running = voice;
    // One-shot sounds end by themselves, so just the loops need watching.
    if (voice && sound->IsLooping() && HasRecord(use.Owner) && !IsRobot(use.Owner))
        _entityLoops.push_back({use.ActionIndex, use.Owner});
}

void SoundResults::Stop(int actionIndex) {
    // The slot is emptied before the fade, so Play can start a new sound at once instead of
    // finding the old one still playing.
    if (VoiceHandle* running = Find(actionIndex))
        std::exchange(*running, {}).FadeOutAndStop(FadeOutSeconds);
}

void SoundResults::StopLoopsOfTheFallen() {
    std::erase_if(_entityLoops, [this](const EntityLoop& loop) {
        // The index needs no check, because Play lists a loop only after Find gave it a slot, and
        // Reset clears both together.
        VoiceHandle& voice = _runningSounds[static_cast<size_t>(loop.ActionIndex)];
        if (!voice.IsPlaying())
            return true;
        if (IsStanding(Record(loop.Owner)))
            return false;
        // Stop leaves _entityLoops alone, so it may run while that list is being thinned.
        Stop(loop.ActionIndex);
        return true;
    });
}

VoiceHandle* SoundResults::Find(int actionIndex) {
    // An index of -1 turns into a huge number here, so one comparison rejects both ends.
    const auto place = static_cast<size_t>(actionIndex);
    return place < _runningSounds.size() ? &_runningSounds[place] : nullptr;
}

} // namespace halvorn
