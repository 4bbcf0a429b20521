#pragma once

#include <map>
#include <string>
#include <vector>

namespace halvorn {

class AudioData;
class AudioMixer;
class AudioSettings;
class SoundGroup;
struct AudioClip;

/// The sound groups made since the last scene change. It builds them in the mixer, shares out their voices, and
/// deletes those that are not persistent.
class SoundGroupRegistry {
public:
    SoundGroupRegistry(AudioMixer& mixer, const AudioSettings& settings) : _mixer(mixer), _settings(settings) {}

    /// Creates the sound's group, or gives it the sound's voices once more, up to its maximum.
    void CreateSound(const AudioData& sound);
    /// Adds voices to each variation of a group: fewer for each registration the group has had.
    void AddVoices(const std::string& id, int voices);
    /// The voices of a group; 0 when there is none.
    int GetVoices(const std::string& id) const;
    /// Makes every group created since the last scene change playable.
    void ApplySounds();
    /// Persistent groups stay in the mixer but are forgotten here, so creating one again replaces it.
    void RemoveUnpersistentSounds();

private:
    /// Null for a group that was not made here since the last scene change.
    SoundGroup* Find(const std::string& id) const;
    void NotePersistence(const AudioData& sound);
    SoundGroup& CreateSoundGroup(const AudioData& sound);
    void AddSoundGroupVariation(SoundGroup& group, const AudioData& sound, const AudioClip& clip);

    AudioMixer& _mixer;
    const AudioSettings& _settings;
    /// How many registrations each group has had.
    std::map<std::string, int> _soundGroupsCreatorCount;
    std::vector<std::string> _unpersistentSoundIds;
    /// The groups created since the last scene change, in order.
    std::vector<std::string> _creators;
};

} // namespace halvorn
