/*
 * Turns float samples into 16-bit integers and saves them as a WAV file, built whole in memory and
 * written in one go. The fields before the samples must add up to WaveHeaderSize, because
 * MusicStream skips that many bytes to reach the music.
 */
#include "engine/audio/WaveFile.h"

#include "engine/audio/synth/SoundLayer.h"

#include <algorithm>
#include <bit>
#include <fstream>

namespace halvorn {
namespace {

static_assert(std::endian::native == std::endian::little, "samples are written and streamed as they lie in memory");

// The type of the value sets the width of the field, which is why some calls name it outright.
template <typename T>
void Append(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

std::vector<std::int16_t> ToPcm(std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(), [](float sample) {
        // Scaling by 32767 keeps both ends in range, and the cast cuts towards zero: 0.5 becomes
        // 16383.
        return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * INT16_MAX);
    });
    return pcm;
}

void SaveWave(const std::string& path, std::span<const float> samples, int channels) {
    constexpr std::uint32_t FormatChunkSize = 16;
    constexpr std::uint16_t IntegerFormat = 1;
    constexpr std::uint16_t BitsPerSample = 16;
    const std::vector<std::int16_t> pcm = ToPcm(samples);
    const auto dataSize = static_cast<std::uint32_t>(std::span(pcm).size_bytes());
    const auto frameSize = static_cast<std::uint16_t>(channels * BitsPerSample / 8);

    std::string bytes = "RIFF";
    // The RIFF size leaves out its own tag and size field, eight bytes: 100 bytes of samples give
    // 136.
    Append<std::uint32_t>(bytes, dataSize + WaveHeaderSize - 8);
    bytes += "WAVEfmt ";
    Append(bytes, FormatChunkSize);
    Append(bytes, IntegerFormat);
    Append(bytes, static_cast<std::uint16_t>(channels));
    Append<std::uint32_t>(bytes, AudioSampleRate);
    Append<std::uint32_t>(bytes, AudioSampleRate * frameSize);
    Append(bytes, frameSize);
    Append(bytes, BitsPerSample);
    bytes += "data";
    Append(bytes, dataSize);
    bytes.append(reinterpret_cast<const char*>(pcm.data()), dataSize);
    std::ofstream file(path, std::ios::binary);
    // Flushing brings out a failed write here, where it can still be reported.
    if (!(file << bytes).flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace halvorn
