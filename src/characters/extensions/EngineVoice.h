#pragma once

#include "engine/audio/VoiceHandle.h"

namespace halvorn {

class AudioData;
class SceneObject;

/// The running engine of a vehicle, whose pitch follows the speed. It falls silent when it is destroyed.
class EngineVoice {
public:
    /// `soundLerp` is how fast the pitch follows, per second.
    explicit EngineVoice(float soundLerp) : _soundLerp(soundLerp) {}
    ~EngineVoice() { _engineSoundResult.Stop(); }
    EngineVoice(const EngineVoice&) = delete;
    EngineVoice& operator=(const EngineVoice&) = delete;

    /// Starts or resumes the sound, at `source` or, without one, in 2D. No sound is silence.
    void Run(AudioData* sound, SceneObject* source, float speed);
    void Pause() const { _engineSoundResult.Pause(); }
    /// 0 while silent.
    float Pitch() const { return _engineSoundResult.Pitch(); }
    bool IsPaused() const { return _engineSoundResult.IsPaused(); }

private:
    float _soundLerp;
    VoiceHandle _engineSoundResult;
    /// The smoothed speed.
    float _warmUpPercentage = 0;
};

} // namespace halvorn
