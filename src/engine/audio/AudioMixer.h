#pragma once

#include "engine/audio/AudioMode.h"
#include "engine/audio/PlayOptions.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/base/Handle.h"
#include "engine/base/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

class AudioOutput;
class MusicPlayer;
class SoundGroup;
class VoicePool;
struct AudioBus;
struct SoundVariation;

/// All that can be heard: named groups of sounds on named buses, and named music players. Changes reach the ear at the
/// next update.
class AudioMixer : public Singleton<AudioMixer> {
public:
    /// `songFolder` is where the build put the rendered songs.
    AudioMixer(AudioMode mode, std::string songFolder);
    ~AudioMixer();

    /// Makes an empty group, in place of any other of that name.
    SoundGroup& CreateGroup(std::string_view name, std::string_view bus);
    /// Also synthesises the clip, so that its first play does not stall a frame.
    SoundVariation& AddVariation(SoundGroup& group, const SoundVariation& variation);
    SoundGroup* FindGroup(std::string_view name) const;
    /// Stops its voices too. False when there is no such group.
    bool DeleteGroup(std::string_view name);

    /// The play is dropped, and the handle empty, when the group is unknown or unregistered, played too recently or out
    /// of voices, and when a sound that neither loops nor moves is out of earshot.
    VoiceHandle Play(std::string_view group, const PlayOptions& options = {});
    /// Fades out and stops every voice of a group.
    void FadeOutAllOfSound(std::string_view group, float seconds);
    VoicePool& Voices() { return *_voices; }

    /// The player of this name, made when first asked for.
    MusicPlayer& Music(std::string_view name);

    float BusVolume(std::string_view bus);
    void SetBusVolume(std::string_view bus, float volume);
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume) { _musicVolume = volume; }
    bool IsMuted() const { return _isMuted; }
    /// Silences everything; time goes on.
    void SetMuted(bool isMuted) { _isMuted = isMuted; }

    /// The object whose pose 3D sounds are heard from, or null.
    SceneObject* Listener() const;
    void SetListener(SceneObject* listener);

    void Update(float deltaTime);

    /// The next seconds of the mix, left and right in turn. Empty unless the mode is loopback.
    std::vector<float> ReadMix(float seconds);

private:
    template <class T>
    using ByName = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    AudioBus& Bus(std::string_view name);
    bool IsOutOfEarshot(const SoundVariation& variation, const PlayOptions& options) const;

    std::string _songFolder;
    /// Null when nothing can be heard. Declared first, since everything below sounds through it.
    std::unique_ptr<AudioOutput> _output;
    ByName<AudioBus> _buses;
    ByName<SoundGroup> _groups;
    ByName<MusicPlayer> _players;
    std::unique_ptr<VoicePool> _voices;
    Handle<SceneObject> _listener;
    double _now = 0;
    float _musicVolume = 1;
    bool _isMuted = false;
};

} // namespace halvorn
