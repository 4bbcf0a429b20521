/*
 * Starts or resumes an engine's sound and bends its pitch towards the current speed.
 */
#include "characters/extensions/EngineVoice.h"

#include "core/audio/AudioData.h"
#include "engine/base/Clock.h"

namespace halvorn {

void EngineVoice::Run(AudioData* sound, SceneObject* source, float speed) {
    if (!sound)
        return;
    if (!_engineSoundResult)
        _engineSoundResult = source ? sound->PlaySound3DAtTransform(*source) : sound->PlaySound();
    else if (_engineSoundResult.IsPaused())
        _engineSoundResult.Resume();
    // With a `_soundLerp` of 5 and a frame of 0.02 s, a tenth of the gap closes: 0 moves to 0.1
    // for speed 1.
    _warmUpPercentage = Lerp(_warmUpPercentage, speed, Clock::Delta() * _soundLerp);
    _engineSoundResult.SetPitch(sound->Pitch().GetLerpedValueInRange(_warmUpPercentage));
}

} // namespace halvorn
