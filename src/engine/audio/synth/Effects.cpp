/*
 * Filters, reverberates, shapes and measures blocks of samples for the synthesiser. The filter and
 * the reverb carry state from call to call, so one sound's samples must pass through the same
 * instance in order. The free functions keep nothing between calls.
 */
#include "engine/audio/synth/Effects.h"

#include "engine/audio/synth/SoundLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvorn {
namespace {

/// Keeps decaying feedback clear of denormal numbers, which are very slow.
constexpr float TinyOffset = 1e-15f;

} // namespace

void ResonantFilter::Apply(std::span<float> block, float cutoff, float resonance) {
    // The upper limit stays below half the sample rate, where the tangent would shoot off to
    // infinity.
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff / AudioSampleRate, 0.0002f, 0.45f));
    const float damping = 1 / resonance;
    const float scale = 1 / (1 + g * (g + damping));
    for (float& sample : block) {
        const float band = scale * (_band + g * (sample + TinyOffset - _low));
        const float low = _low + g * band;
        // The two members hold integrator state, not outputs; each is moved to twice the new
        // output less its old value.
        _band = 2 * band - _band;
        _low = 2 * low - _low;
        sample = _pass == Pass::Low ? low : _pass == Pass::Band ? band : sample - damping * band - low;
    }
}

Reverb::Reverb(float time) {
    // Lengths without a common factor keep the echoes of different lines from piling up on the
    // same samples.
    constexpr std::array<std::size_t, 8> PrimeLengths{601, 887, 1213, 1559, 1907, 2311, 2749, 3203};
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        _lines[i].Samples.resize(PrimeLengths[i]);
        // The gain for one pass, such that all passes within `time` multiply to 0.001. A line of
        // 0.1 seconds with a time of 1 gets about 0.5, and ten passes reach 0.001.
        _lines[i].Feedback = std::pow(0.001f, static_cast<float>(PrimeLengths[i]) / (time * AudioSampleRate));
    }
}

std::array<float, 2> Reverb::Next(float dry) {
    constexpr float Brightness = 0.5f;
    constexpr float OutputGain = 0.3f;
    float sum = 0;
    for (Line& line : _lines) {
        // Moving half of the way to the new value is a low-pass, so highs die away sooner than
        // lows.
        line.Damped += Brightness * (line.Samples[line.Cursor] * line.Feedback - line.Damped);
        sum += line.Damped;
    }
    // Reflecting the lines about their mean mixes each into all the others without adding energy.
    const float reflection = 2 * sum / static_cast<float>(_lines.size());
    std::array<float, 2> wet{};
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        Line& line = _lines[i];
        // Even lines go left and odd ones right, with signs + + - - + + - - in line order.
        wet[i % 2] += (i & 2 ? -OutputGain : OutputGain) * line.Damped;
        line.Samples[line.Cursor] = dry + TinyOffset + line.Damped - reflection;
        line.Cursor = line.Cursor + 1 == line.Samples.size() ? 0 : line.Cursor + 1;
    }
    return wet;
}

std::size_t SampleCount(float seconds) {
    // Adding a half before the cut rounds to nearest; negative times give 0.
    return static_cast<std::size_t>(std::max(0.0, static_cast<double>(seconds)) * AudioSampleRate + 0.5);
}

float SemitoneRatio(float semitones) {
    return std::exp2(semitones / 12);
}

float Saturate(float sample) {
    const float x = std::clamp(sample, -3.0f, 3.0f);
    // This curve comes close to tanh and reaches 1 at 3, as 3 * 36 / 108. Past that it would go on
    // rising, hence the clamp.
    return x * (27 + x * x) / (27 + 9 * x * x);
}

void RemoveOffset(std::vector<float>& samples) {
    constexpr float LowestAudible = 24;
    ResonantFilter(ResonantFilter::Pass::High).Apply(samples, LowestAudible, 0.6f);
}

void FoldIntoLoop(std::vector<float>& samples, std::size_t length) {
    // A tail longer than the loop wraps more than once: with a length of 4, sample 9 lands on 1.
    // The length must not be zero when there are samples.
    for (std::size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    samples.resize(length);
}

float PeakOf(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

float LoudnessOf(std::span<const float> samples, std::size_t window) {
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        energy += samples[i] * samples[i];
        // The sample that leaves the window is taken out again, so one pass is enough. For 3, 4, 0
        // and a window of 2 the energies are 9, 25 and 16, giving the root of 25 / 2.
        if (i >= window)
            energy -= samples[i - window] * samples[i - window];
        most = std::max(most, energy);
    }
    // Sounds shorter than the window are still divided by all of it, and so measure quieter.
    return static_cast<float>(std::sqrt(most / static_cast<double>(window)));
}

void Amplify(std::span<float> samples, float gain) {
    for (float& sample : samples)
        sample *= gain;
}

} // namespace halvorn
