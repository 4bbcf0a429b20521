/*
 * Plays clips through OpenAL on a fixed set of channels, one source each. Prepare renders a clip
 * once and caches its buffer, Load attaches it to a channel, Steer sets place, gain and pitch and
 * starts or pauses it, and Stop makes the channel ready for another Load. Sources, buffers and the
 * listener belong to the current context, which Open sets before it builds the object.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/SoundGroup.h"
#include "engine/audio/WaveFile.h"
#include "engine/base/Log.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace halvorn {
namespace {

/// OpenAL's space is right-handed.
Vec3 ToDeviceSpace(Vec3 v) {
    // Mirrors z, so (1, 2, 3) becomes (1, 2, -3). Positions and directions must both pass through
    // here, or left and right would swap.
    return {v.x, v.y, -v.z};
}

} // namespace

struct AudioOutput::Device {
    explicit Device(bool isLoopback)
        : IsLoopback(isLoopback), Hardware(isLoopback ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr)) {
        if (!Hardware)
            return;
        // The limiter keeps a crowd of loud voices from clipping; without asking, float output goes without it.
        std::vector<ALCint> attributes{ALC_FREQUENCY, AudioSampleRate,         ALC_HRTF_SOFT,
                                       ALC_FALSE,     ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
        if (isLoopback)
            attributes.insert(attributes.end(),
                              {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT});
        // The attributes are pairs of key and value, and OpenAL reads on until this zero.
        attributes.push_back(0);
        Context = alcCreateContext(Hardware, attributes.data());
    }

    // A context must not be current when it is destroyed, and a device closes only after its
    // contexts are gone.
    ~Device() {
        if (Context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(Context);
        }
        if (Hardware)
            alcCloseDevice(Hardware);
    }

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool IsLoopback;
    ALCdevice* Hardware;
    ALCcontext* Context = nullptr;
};

std::unique_ptr<AudioOutput> AudioOutput::Open(AudioMode mode, int channelCount) {
    if (mode == AudioMode::Silent)
        return nullptr;
    auto device = std::make_unique<Device>(mode == AudioMode::Loopback);
    // On failure the Device's destructor releases whatever part was opened.
    if (!device->Context || !alcMakeContextCurrent(device->Context)) {
        Log::Info("There is no audio device; the game runs silent.");
        return nullptr;
    }
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(device), channelCount));
}

AudioOutput::AudioOutput(std::unique_ptr<Device> device, int channelCount)
    : _device(std::move(device)), _channels(channelCount) {
    // Gain falls in a straight line from MinDistance to MaxDistance: with 2 and 10, a sound at 6
    // has 1 - 4 / 8 = 0.5.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    for (Channel& channel : _channels)
        alGenSources(1, &channel.Source);
}

// Sources go first, because a buffer still attached to one cannot be deleted. The context is still
// there, as _device is destroyed after this body.
AudioOutput::~AudioOutput() {
    for (const Channel& channel : _channels)
        alDeleteSources(1, &channel.Source);
    for (const auto& [clip, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
}

void AudioOutput::Prepare(const AudioClip& clip) {
    const auto [entry, isNew] = _buffers.try_emplace(clip);
    if (!isNew)
        return;
    const std::vector<int16_t> pcm = ToPcm(clip.Recipe->Render(clip.Variation));
    alGenBuffers(1, &entry->second);
    // Mono matters: OpenAL does not place stereo buffers in space by default.
    alBufferData(entry->second, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(std::span(pcm).size_bytes()),
                 AudioSampleRate);
}

// The channel must not be playing or paused, since OpenAL refuses to change the buffer then. Stop
// it first.
void AudioOutput::Load(int channel, const SoundVariation& variation) {
    Prepare(variation.Clip);
    const ALuint source = _channels[channel].Source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(_buffers[variation.Clip]));
    alSourcei(source, AL_LOOPING, variation.IsLooping);
    alSourcef(source, AL_REFERENCE_DISTANCE, variation.MinDistance);
    alSourcef(source, AL_MAX_DISTANCE, variation.MaxDistance);
}

void AudioOutput::Steer(int channel, const Steering& steering) {
    auto& [source, isRunning] = _channels[channel];
    const Vec3 position = ToDeviceSpace(steering.Position.value_or(Vec3(0)));
    // A sound without a position sits at the origin relative to the listener, so it is heard at
    // full gain wherever the listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, !steering.Position);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    // OpenAL rejects a negative gain and would keep the previous one.
    alSourcef(source, AL_GAIN, std::max(0.0f, steering.Gain));
    alSourcef(source, AL_PITCH, steering.Pitch);
    if (isRunning && steering.IsPaused) {
        alSourcePause(source);
    } else if (!isRunning && !steering.IsPaused) {
        // The device may have reached the clip's end a little before the clock; playing would then start it anew.
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED)
            alSourcePlay(source);
    }
    isRunning = !steering.IsPaused;
}

void AudioOutput::Stop(int channel) {
    // Rewinding leaves the source in its initial state. A plain stop would leave AL_STOPPED, and
    // Steer would then refuse to start the next clip.
    alSourceRewind(_channels[channel].Source);
    _channels[channel].IsRunning = false;
}

void AudioOutput::SetListener(Vec3 position, Vec3 forward, Vec3 up) {
    const Vec3 place = ToDeviceSpace(position);
    const Vec3 ahead = ToDeviceSpace(forward);
    const Vec3 above = ToDeviceSpace(up);
    const std::array orientation{ahead.x, ahead.y, ahead.z, above.x, above.y, above.z};
    alListener3f(AL_POSITION, place.x, place.y, place.z);
    alListenerfv(AL_ORIENTATION, orientation.data());
}

void AudioOutput::SetMasterGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

// Each call renders and uses up the next stretch of the mix. A frame is a left and a right sample,
// so 480 frames give 960 floats.
std::vector<float> AudioOutput::ReadMix(size_t frames) {
    if (!_device->IsLoopback)
        return {};
    std::vector<float> samples(2 * frames);
    alcRenderSamplesSOFT(_device->Hardware, samples.data(), static_cast<ALCsizei>(frames));
    return samples;
}

} // namespace halvorn
