#pragma once

#include <cstdint>

namespace halvorn {

struct Voice;

/// Names one playing of a sound. It is safe to keep: once the voice has ended, or when the play was dropped, the
/// handle reads as empty and its operations do nothing.
class VoiceHandle {
public:
    VoiceHandle() = default;
    VoiceHandle(int slot, uint32_t generation) : _slot(slot), _generation(generation) {}

    /// True until the voice ends; also while it waits for its delay or is paused.
    bool IsPlaying() const { return Find() != nullptr; }
    explicit operator bool() const { return IsPlaying(); }
    bool IsPaused() const;

    void Pause() const;
    void Resume() const;
    void Stop() const;

    /// The voice's volume before its bus; 0 once it has ended.
    float Volume() const;
    void SetVolume(float volume) const;
    /// The speed of playback, 1 being as authored; 0 once the voice has ended.
    float Pitch() const;
    void SetPitch(float pitch) const;

    void FadeToVolume(float volume, float seconds) const;
    void FadeOutAndStop(float seconds) const;

private:
    Voice* Find() const;

    int _slot = -1;
    uint32_t _generation = 0;
};

} // namespace halvorn
