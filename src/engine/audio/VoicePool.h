#pragma once

#include "engine/audio/Fader.h"
#include "engine/audio/PlayOptions.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/base/Handle.h"

#include <array>

namespace halvorn {

class AudioOutput;
class SoundGroup;
struct SoundVariation;

/// One sound being played.
struct Voice {
    /// Null while the voice is free.
    const SoundGroup* Group = nullptr;
    SoundVariation* Variation = nullptr;
    uint32_t Generation = 0;

    Fader Volume;
    float Pitch = 1;
    std::optional<Vec3> Position;
    Handle<SceneObject> Follow;

    float DelayLeft = 0;
    /// Seconds of the clip still to come; endless for a loop.
    float ClipLeft = 0;
    bool HasStarted = false;
    bool IsPaused = false;
    bool StopsAfterFade = false;

    /// Keeps the pitch within what can be played.
    void SetPitch(float pitch);
    void FadeOutAndStop(float seconds);
};

/// Every voice there is. It keeps their time, and tells the output, if there is one, what they should sound like.
class VoicePool {
public:
    static constexpr int Capacity = 160;

    explicit VoicePool(AudioOutput* output) : _output(output) {}

    /// An empty handle when every voice is busy.
    VoiceHandle Start(const SoundGroup& group, SoundVariation& variation, const PlayOptions& options);
    Voice* Find(int slot, uint32_t generation);
    void Stop(Voice& voice);

    void StopGroup(const SoundGroup& group);
    void FadeOutGroup(const SoundGroup& group, float seconds);
    int BusyCount() const;

    void Update(float deltaTime);

private:
    /// False once the voice is over.
    static bool Advance(Voice& voice, float deltaTime);
    void Sound(Voice& voice);
    int SlotOf(const Voice& voice) const { return static_cast<int>(&voice - _voices.data()); }

    AudioOutput* _output;
    std::array<Voice, Capacity> _voices;
};

} // namespace halvorn
