#pragma once

#include "engine/audio/synth/SoundRecipe.h"

#include <deque>
#include <limits>
#include <string>

namespace halvorn {

/// Sounds whose volume is set together.
struct AudioBus {
    float Volume = 1;
};

/// One clip of a sound group, and how it sounds.
struct SoundVariation {
    AudioClip Clip;
    /// How many voices may play it at once.
    int Weight = 1;
    /// It is at full volume up to the minimum distance and fades evenly to nothing at the maximum.
    float MinDistance = 1;
    float MaxDistance = 500;
    bool IsLooping = false;
    /// Voices playing it now; kept by the mixer.
    int BusyVoices = 0;
};

/// A sound that is played by name. Its variations take turns.
class SoundGroup {
public:
    explicit SoundGroup(const AudioBus& bus) : _bus(&bus) {}

    /// Voices point at these, so they are only ever appended, through `AudioMixer::AddVariation`.
    std::deque<SoundVariation> Variations;
    /// Plays closer together than this many seconds are dropped; negative for no limit.
    float MinTimeBetweenPlays = -1;
    /// A group that is still being put together is silent until its maker registers it.
    bool IsRegistered = true;

    const AudioBus& Bus() const { return *_bus; }
    /// The sum of the variations' weights.
    int VoiceCount() const;
    /// Hands out exactly this many voices in turn, from the first variation on.
    void SplitVoices(int voices);

    /// The variation whose turn it is, or null when it is too soon or every voice is busy.
    SoundVariation* NextVariation(double now);
    void NotePlayed(double now) { _lastPlayTime = now; }

private:
    const AudioBus* _bus;
    double _lastPlayTime = std::numeric_limits<double>::lowest();
    size_t _turn = 0;
};

} // namespace halvorn
