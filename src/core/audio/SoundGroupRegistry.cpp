/*
 * Builds the mixer's sound groups from sound assets and keeps count of how often each was
 * requested. CreateSound makes or extends a group, adds the clips it lacks and shares out its
 * voices. Groups made during a load stay unregistered until ApplySounds. RemoveUnpersistentSounds
 * deletes the groups listed as unpersistent and starts the bookkeeping over.
 */
#include "core/audio/SoundGroupRegistry.h"

#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/loading/LoadingManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundGroup.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace halvorn {
namespace {

bool IsClipLoaded(const SoundGroup& group, const AudioClip& clip) {
    return std::ranges::find(group.Variations, clip, &SoundVariation::Clip) != group.Variations.end();
}

} // namespace

void SoundGroupRegistry::CreateSound(const AudioData& sound) {
    NotePersistence(sound);
    // Read before any change to the group, since both the room for clips and the new voice total
    // build on it.
    const int current = GetVoices(sound.Id());
    SoundGroup* existing = Find(sound.Id());
    SoundGroup& group = existing ? *existing : CreateSoundGroup(sound);

    // Clips for which there can never be a voice are left out.
    const auto room = static_cast<size_t>(std::max(0, sound.MaxVoices() - current));
    // With a maximum of 10 voices and 8 in use, only the first two clips are considered, and those
    // already in the group are skipped. The lower bound of 0 matters, as a negative room would
    // turn into a huge unsigned number.
    for (const AudioClip& clip : sound.Clips().first(std::min(room, sound.Clips().size()))) {
        if (!IsClipLoaded(group, clip))
            AddSoundGroupVariation(group, sound, clip);
    }
    // Requests add up to the maximum: 8 voices and 4 more give 10 if that is the limit.
    group.SplitVoices(std::min(sound.MaxVoices(), current + sound.Voices()));
    // Counted for repeated requests too, because AddVoices damps by this number.
    ++_soundGroupsCreatorCount[sound.Id()];
}

SoundGroup* SoundGroupRegistry::Find(const std::string& id) const {
    // Finds only groups that this registry has counted since the last clearing, even if the mixer
    // holds others.
    return _soundGroupsCreatorCount.contains(id) ? _mixer.FindGroup(id) : nullptr;
}

void SoundGroupRegistry::NotePersistence(const AudioData& sound) {
    // An id stands in the list at most once, so its group is deleted once.
    const auto listed = std::ranges::find(_unpersistentSoundIds, sound.Id());
    if (sound.IsPersistent() && listed != _unpersistentSoundIds.end()) {
        Log::Write(LogLevel::Warning, "Created a persistent sound {id} which previously was added as unpersistent! "
                                      "Making it persistent now, which could be a waste of memory.");
        _unpersistentSoundIds.erase(listed);
    } else if (!sound.IsPersistent() && listed == _unpersistentSoundIds.end()) {
        _unpersistentSoundIds.push_back(sound.Id());
    }
}

SoundGroup& SoundGroupRegistry::CreateSoundGroup(const AudioData& sound) {
    // Compares addresses, so the sound must be the very asset that the settings list.
    const bool isInterface = std::ranges::count(_settings._interfaceSounds, &sound) > 0;
    SoundGroup& group =
        _mixer.CreateGroup(sound.Id(), isInterface ? AudioManager::InterfaceBus : AudioManager::GameBus);
    // Groups wait for the load to apply them all at once, except one that a level needs while it is played.
    group.IsRegistered = !LoadingManager::IsLoading() && LoadingManager::InGameScene();
    if (group.IsRegistered)
        Log::Warning("Create sound group outside the loading!");
    // The entry must exist before Find can return the group. CreateSound raises it to 1 at the end
    // of the first request.
    _soundGroupsCreatorCount[sound.Id()] = 0;
    _creators.push_back(sound.Id());
    return group;
}

void SoundGroupRegistry::ApplySounds() {
    for (const std::string& id : _creators)
        if (SoundGroup* group = Find(id))
            group->IsRegistered = true;
}

void SoundGroupRegistry::AddSoundGroupVariation(SoundGroup& group, const AudioData& sound, const AudioClip& clip) {
    // A negative delay leaves the group's own value as it is.
    if (sound.MinDelayBetweenPlaySound() >= 0)
        group.MinTimeBetweenPlays = sound.MinDelayBetweenPlaySound();
    const int range = ToIndex(sound.DistanceType());
    _mixer.AddVariation(group, {.Clip = clip,
                                .MinDistance = _settings._minDistances[range],
                                .MaxDistance = _settings._maxDistances[range],
                                .IsLooping = sound.IsLooping()});
    // The first variation comes with the group. Any further one, added while no load runs, registers it again.
    if (group.Variations.size() > 1 && !LoadingManager::IsLoading())
        group.IsRegistered = true;
}

void SoundGroupRegistry::AddVoices(const std::string& id, int voices) {
    SoundGroup* group = Find(id);
    if (!group) {
        Log::Error("Unable to add {} voices to {}. The sound with this id was loaded before!", voices, id);
        return;
    }
    const int creatorCount = _soundGroupsCreatorCount[id];
    // Whole-number division drops the remainder. 16 voices over 2 variations give 8 each; after
    // two registrations a reduction power of 0.5 damps by 0.25, which adds 2 to each weight. The
    // group needs at least one variation.
    const int share = voices / static_cast<int>(group->Variations.size());
    const float damping = std::pow(_settings._multiAddReductionPower, static_cast<float>(creatorCount));
    for (SoundVariation& variation : group->Variations)
        variation.Weight += ToInt(static_cast<float>(share) * damping);
}

int SoundGroupRegistry::GetVoices(const std::string& id) const {
    const SoundGroup* group = Find(id);
    return group ? group->VoiceCount() : 0;
}

// The order matters: groups are deleted first, then the rest is applied while the creators and
// counts that ApplySounds reads are still there, and only then are the lists cleared.
void SoundGroupRegistry::RemoveUnpersistentSounds() {
    for (const std::string& id : _unpersistentSoundIds) {
        if (!_mixer.DeleteGroup(id))
            Log::Warning("Error removing persistant sound with id {}", id);
    }
    // What is left persists, and no later load would apply it if a new request cut this one short.
    ApplySounds();
    _soundGroupsCreatorCount.clear();
    _unpersistentSoundIds.clear();
    _creators.clear();
}

} // namespace halvorn
