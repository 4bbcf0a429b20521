#pragma once

#include "engine/audio/AudioMode.h"
#include "engine/audio/synth/SoundRecipe.h"
#include "engine/math/Vector.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace halvorn {

struct SoundVariation;

/// The audio device, with a fixed number of channels that each play one clip. It knows nothing of time or groups.
class AudioOutput {
public:
    /// What a channel should sound like now.
    struct Steering {
        float Gain = 1;
        float Pitch = 1;
        std::optional<Vec3> Position;
        bool IsPaused = false;
    };

    /// Null in silent mode, and when there is no device to be had.
    static std::unique_ptr<AudioOutput> Open(AudioMode mode, int channelCount);
    ~AudioOutput();

    /// Synthesises a clip unless that has been done before. Clips are kept for good, so later levels load faster.
    void Prepare(const AudioClip& clip);

    /// Readies a channel; it starts when it is first steered.
    void Load(int channel, const SoundVariation& variation);
    void Steer(int channel, const Steering& steering);
    void Stop(int channel);

    void SetListener(Vec3 position, Vec3 forward, Vec3 up);
    void SetMasterGain(float gain);

    /// The next frames of a loopback mix, left and right in turn; empty in any other mode.
    std::vector<float> ReadMix(size_t frames);

private:
    struct Device;

    struct Channel {
        unsigned Source = 0;
        bool IsRunning = false;
    };

    AudioOutput(std::unique_ptr<Device> device, int channelCount);

    std::unique_ptr<Device> _device;
    std::vector<Channel> _channels;
    std::map<AudioClip, unsigned> _buffers;
};

} // namespace halvorn
