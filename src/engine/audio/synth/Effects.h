#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace halvorn {

/// A two-pole state-variable filter, which stays stable while its cut-off moves.
class ResonantFilter {
public:
    enum class Pass { Low, Band, High };

    explicit ResonantFilter(Pass pass) : _pass(pass) {}

    /// Filters the next samples in place.
    void Apply(std::span<float> block, float cutoff, float resonance);

private:
    Pass _pass;
    float _band = 0;
    float _low = 0;
};

/// The sound of a room: eight delays that feed each other and lose their highs as they go.
class Reverb {
public:
    /// `time` is the seconds the tail takes to fall by 60 decibels.
    explicit Reverb(float time);

    /// Takes a dry sample and gives the room's answer, left and right.
    std::array<float, 2> Next(float dry);

private:
    struct Line {
        std::vector<float> Samples;
        std::size_t Cursor = 0;
        float Feedback = 0;
        float Damped = 0;
    };

    std::array<Line, 8> _lines;
};

/// The whole number of samples nearest to a time.
std::size_t SampleCount(float seconds);

/// The frequency ratio of an interval.
float SemitoneRatio(float semitones);

/// Rounds off towards -1 and 1, leaving small values as they are.
float Saturate(float sample);

/// Takes out the offset and what lies below hearing.
void RemoveOffset(std::vector<float>& samples);

/// Adds everything after `length` onto the start and cuts it off, so that tails ring on across a loop's seam.
void FoldIntoLoop(std::vector<float>& samples, std::size_t length);

/// The largest magnitude.
float PeakOf(std::span<const float> samples);

/// The root mean square of the loudest `window` samples.
float LoudnessOf(std::span<const float> samples, std::size_t window);

/// Multiplies every sample.
void Amplify(std::span<float> samples, float gain);

} // namespace halvorn
