/*
 * Keeps the groups, buses and music players by name and passes plays on to the voice pool. Play
 * picks a variation and starts a voice; volumes, muting and the listener are merely stored until
 * Update, which moves the clock, sets up the output and then advances voices and music. Without an
 * output the same steps still run, so timing does not depend on whether anything is heard.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/VoicePool.h"
#include "engine/audio/synth/Effects.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

AudioMixer::AudioMixer(AudioMode mode, std::string songFolder)
    : _songFolder(std::move(songFolder)), _output(AudioOutput::Open(mode, VoicePool::Capacity)),
      _voices(std::make_unique<VoicePool>(_output.get())) {}

// Defined here because the owned types are only declared in the header. Members go in reverse
// order, so the voices are destroyed before the groups and the output.
AudioMixer::~AudioMixer() = default;

SoundGroup& AudioMixer::CreateGroup(std::string_view name, std::string_view bus) {
    // emplace would keep an existing group, so the old one must go first. References to it are
    // dead afterwards.
    DeleteGroup(name);
    return *_groups.emplace(name, std::make_unique<SoundGroup>(Bus(bus))).first->second;
}

SoundVariation& AudioMixer::AddVariation(SoundGroup& group, const SoundVariation& variation) {
    if (_output)
        _output->Prepare(variation.Clip);
    return group.Variations.emplace_back(variation);
}

SoundGroup* AudioMixer::FindGroup(std::string_view name) const {
    const auto found = _groups.find(name);
    return found != _groups.end() ? found->second.get() : nullptr;
}

bool AudioMixer::DeleteGroup(std::string_view name) {
    const auto found = _groups.find(name);
    if (found == _groups.end())
        return false;
    // Voices were started with references to the group and its variation, so they must stop before
    // it is erased.
    _voices->StopGroup(*found->second);
    _groups.erase(found);
    return true;
}

VoiceHandle AudioMixer::Play(std::string_view group, const PlayOptions& options) {
    SoundGroup* found = FindGroup(group);
    SoundVariation* variation = found && found->IsRegistered ? found->NextVariation(_now) : nullptr;
    if (!variation || IsOutOfEarshot(*variation, options))
        return {};
    const VoiceHandle voice = _voices->Start(*found, *variation, options);
    // A play that got no voice is not noted, so it does not count as the group's latest.
    if (voice)
        found->NotePlayed(_now);
    return voice;
}

// A looping sound always passes, since it can come into range later. With a MaxDistance of 30, a
// sound at exactly 30 still plays.
bool AudioMixer::IsOutOfEarshot(const SoundVariation& variation, const PlayOptions& options) const {
    // Otherwise a distant crowd would use up the voices of those that can be heard.
    return options.Position && !variation.IsLooping && _listener &&
           Distance(*options.Position, _listener->Position()) > variation.MaxDistance;
}

void AudioMixer::FadeOutAllOfSound(std::string_view group, float seconds) {
    if (const SoundGroup* found = FindGroup(group))
        _voices->FadeOutGroup(*found, seconds);
}

MusicPlayer& AudioMixer::Music(std::string_view name) {
    auto found = _players.find(name);
    if (found == _players.end()) {
        // Without an output the player gets no folder at all.
        const auto folder = _output ? std::optional(_songFolder) : std::nullopt;
        found = _players.emplace(name, std::make_unique<MusicPlayer>(folder)).first;
    }
    return *found->second;
}

// A misspelt name quietly makes a new bus. Buses are never erased, so the reference stays good for
// the mixer's life.
AudioBus& AudioMixer::Bus(std::string_view name) {
    auto found = _buses.find(name);
    if (found == _buses.end())
        found = _buses.emplace(name, std::make_unique<AudioBus>()).first;
    return *found->second;
}

float AudioMixer::BusVolume(std::string_view bus) {
    return Bus(bus).Volume;
}

void AudioMixer::SetBusVolume(std::string_view bus, float volume) {
    Bus(bus).Volume = volume;
}

SceneObject* AudioMixer::Listener() const {
    return _listener.Get();
}

void AudioMixer::SetListener(SceneObject* listener) {
    _listener = listener;
}

void AudioMixer::Update(float deltaTime) {
    _now += deltaTime;
    if (_output) {
        _output->SetMasterGain(_isMuted ? 0 : 1);
        // With no listener the output keeps the last pose it was given.
        if (_listener)
            _output->SetListener(_listener->Position(), _listener->Forward(), _listener->Up());
    }
    _voices->Update(deltaTime);
    for (const auto& [name, player] : _players)
        player->Update(deltaTime, _musicVolume);
}

std::vector<float> AudioMixer::ReadMix(float seconds) {
    return _output ? _output->ReadMix(SampleCount(seconds)) : std::vector<float>();
}

} // namespace halvorn
