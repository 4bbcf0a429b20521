/*
 * Makes its owner the mixer's listener while enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"

namespace halvorn {

void AudioListener::OnEnable() {
    if (AudioMixer* mixer = AudioMixer::Instance())
        mixer->SetListener(&Owner());
}

void AudioListener::OnDisable() {
    // A listener enabled later may have taken over, and must then stay.
    if (AudioMixer* mixer = AudioMixer::Instance(); mixer && mixer->Listener() == &Owner())
        mixer->SetListener(nullptr);
}

} // namespace halvorn
