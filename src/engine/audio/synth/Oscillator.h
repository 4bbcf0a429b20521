#pragma once

#include "engine/audio/synth/SoundLayer.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace halvorn {

/// The synthesiser's own dice, so that a recipe always gives the same samples and never disturbs the game's draws.
class WhiteNoise {
public:
    explicit WhiteNoise(std::uint32_t seed) : _state(seed * 2654435761u | 1u) {}

    std::uint32_t NextBits() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }

    /// From -1 to 1.
    float Next() { return static_cast<float>(static_cast<std::int32_t>(NextBits())) / 2147483648.0f; }

private:
    std::uint32_t _state;
};

/// Makes one raw waveform, a block at a time. Edges are band-limited so that high notes do not alias.
class Oscillator {
public:
    Oscillator(Waveform wave, std::uint32_t seed);

    /// Starts at a random point of the cycle, as the voices of a detuned stack must.
    void RandomizePhase() { _phase = 0.5f + 0.49f * _noise.Next(); }

    /// Adds the next samples to `block`.
    void Add(std::span<float> block, float frequency, float fmRatio, float fmDepth);

private:
    void AddPeriodic(std::span<float> block, float step, float fmRatio, float fmDepth);
    void AddMetal(std::span<float> block, float step);
    void AddPluck(std::span<float> block, float step);
    void AddNoise(std::span<float> block, float step);

    Waveform _wave;
    WhiteNoise _noise;
    float _phase = 0;
    float _modulatorPhase = 0;
    float _memory = 0;
    std::array<float, 6> _overtonePhases{};
    std::vector<float> _string;
    std::size_t _stringCursor = 0;
};

} // namespace halvorn
