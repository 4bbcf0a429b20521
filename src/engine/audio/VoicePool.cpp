/*
 * Runs the time of a fixed array of voices, with or without an output. Start claims a free slot,
 * and Update then advances each busy voice and either stops it or steers the output channel that
 * has the slot's number. A null Group marks a slot as free, and Start and Stop keep the
 * variation's BusyVoices in step with that.
 */
#include "engine/audio/VoicePool.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundGroup.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace halvorn {

void Voice::SetPitch(float pitch) {
    constexpr float Lowest = 0.05f;
    constexpr float Highest = 8;
    // Written so that NaN fails the comparison and becomes the lowest pitch. The pitch must stay
    // above zero, or a clip's remaining time would never run down.
    Pitch = pitch > Lowest ? std::min(pitch, Highest) : Lowest;
}

void Voice::FadeOutAndStop(float seconds) {
    Volume.FadeTo(0, seconds);
    StopsAfterFade = true;
}

VoiceHandle VoicePool::Start(const SoundGroup& group, SoundVariation& variation, const PlayOptions& options) {
    const auto free = std::ranges::find(_voices, nullptr, &Voice::Group);
    if (free == _voices.end())
        return {};
    Voice& voice = *free;
    // The new value is built before it is assigned, so the old generation can still be read.
    // Raising it makes handles to the slot's earlier voices stale.
    voice = {.Group = &group,
             .Variation = &variation,
             .Generation = voice.Generation + 1,
             .Volume = Fader(options.Volume),
             .Position = options.Follow ? options.Follow->Position() : options.Position,
             .Follow = options.Follow,
             .DelayLeft = options.Delay,
             .ClipLeft = variation.IsLooping ? std::numeric_limits<float>::infinity() : variation.Clip.Length()};
    voice.SetPitch(options.Pitch);
    ++variation.BusyVoices;
    return {SlotOf(voice), voice.Generation};
}

Voice* VoicePool::Find(int slot, uint32_t generation) {
    // A stopped slot keeps its generation until it is reused, so Group has to be checked as well.
    return slot >= 0 && _voices[slot].Group && _voices[slot].Generation == generation ? &_voices[slot] : nullptr;
}

// Takes a busy voice: a second call for the same play would lower BusyVoices twice.
void VoicePool::Stop(Voice& voice) {
    if (_output)
        _output->Stop(SlotOf(voice));
    --voice.Variation->BusyVoices;
    voice.Group = nullptr;
}

void VoicePool::StopGroup(const SoundGroup& group) {
    for (Voice& voice : _voices) {
        if (voice.Group == &group)
            Stop(voice);
    }
}

void VoicePool::FadeOutGroup(const SoundGroup& group, float seconds) {
    for (Voice& voice : _voices) {
        if (voice.Group == &group)
            voice.FadeOutAndStop(seconds);
    }
}

int VoicePool::BusyCount() const {
    return Capacity - static_cast<int>(std::ranges::count(_voices, nullptr, &Voice::Group));
}

void VoicePool::Update(float deltaTime) {
    for (Voice& voice : _voices) {
        if (!voice.Group)
            continue;
        if (!Advance(voice, deltaTime))
            Stop(voice);
        else if (voice.DelayLeft <= 0)
            Sound(voice);
    }
}

bool VoicePool::Advance(Voice& voice, float deltaTime) {
    if (const SceneObject* followed = voice.Follow.Get())
        voice.Position = followed->Position();
    else if (voice.Follow.WasSet() && voice.Variation->IsLooping)
        return false;

    // Fades run on during a pause, so a paused voice can still fade out and end.
    voice.Volume.Advance(deltaTime);
    // The clip runs down from the update after Sound first ran. With a delay of 0.1 and steps of
    // 0.06, DelayLeft goes to 0.04, then -0.02, the voice sounds, and the third step is the first
    // to shorten ClipLeft.
    if (!voice.IsPaused && voice.HasStarted)
        voice.ClipLeft -= deltaTime * voice.Pitch;
    else if (!voice.IsPaused)
        voice.DelayLeft -= deltaTime;
    return voice.ClipLeft > 0 && (!voice.StopsAfterFade || voice.Volume.IsFading());
}

void VoicePool::Sound(Voice& voice) {
    if (_output) {
        if (!voice.HasStarted)
            _output->Load(SlotOf(voice), *voice.Variation);
        _output->Steer(SlotOf(voice), {.Gain = voice.Volume.Value() * voice.Group->Bus().Volume,
                                       .Pitch = voice.Pitch,
                                       .Position = voice.Position,
                                       .IsPaused = voice.IsPaused});
    }
    // Set without an output too, since otherwise Advance would never count the clip down and the
    // voice would not end.
    voice.HasStarted = true;
}

} // namespace halvorn
