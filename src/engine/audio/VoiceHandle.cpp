/*
 * Forwards each operation to the voice that a slot and generation name, looked up afresh in the
 * mixer's pool every time. No pointer to the voice is kept, so a handle cannot reach a later sound
 * in the same slot.
 */
#include "engine/audio/VoiceHandle.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/VoicePool.h"

namespace halvorn {

// A default handle has slot -1 and finds nothing. Neither does one for slot 5, generation 2, once
// that slot plays generation 3.
Voice* VoiceHandle::Find() const {
    AudioMixer* mixer = AudioMixer::Instance();
    return mixer ? mixer->Voices().Find(_slot, _generation) : nullptr;
}

bool VoiceHandle::IsPaused() const {
    const Voice* voice = Find();
    return voice && voice->IsPaused;
}

void VoiceHandle::Pause() const {
    if (Voice* voice = Find())
        voice->IsPaused = true;
}

void VoiceHandle::Resume() const {
    if (Voice* voice = Find())
        voice->IsPaused = false;
}

void VoiceHandle::Stop() const {
    // A voice was found, so the mixer exists and needs no second check.
    if (Voice* voice = Find())
        AudioMixer::Instance()->Voices().Stop(*voice);
}

float VoiceHandle::Volume() const {
    const Voice* voice = Find();
    return voice ? voice->Volume.Value() : 0;
}

void VoiceHandle::SetVolume(float volume) const {
    if (Voice* voice = Find())
        voice->Volume.Set(volume);
}

float VoiceHandle::Pitch() const {
    const Voice* voice = Find();
    return voice ? voice->Pitch : 0;
}

void VoiceHandle::SetPitch(float pitch) const {
    if (Voice* voice = Find())
        voice->SetPitch(pitch);
}

void VoiceHandle::FadeToVolume(float volume, float seconds) const {
    if (Voice* voice = Find())
        voice->Volume.FadeTo(volume, seconds);
}

void VoiceHandle::FadeOutAndStop(float seconds) const {
    if (Voice* voice = Find())
        voice->FadeOutAndStop(seconds);
}

} // namespace halvorn
