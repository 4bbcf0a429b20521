#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace halvorn {

/// Bytes before the samples in the files that `SaveWave` makes.
inline constexpr std::size_t WaveHeaderSize = 44;

/// Samples from -1 to 1 as 16-bit integers.
std::vector<std::int16_t> ToPcm(std::span<const float> samples);

/// Writes a 16-bit WAV file; the channels' samples come in turn. Throws when it cannot.
void SaveWave(const std::string& path, std::span<const float> samples, int channels);

} // namespace halvorn
