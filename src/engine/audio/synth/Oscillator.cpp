/*
 * Makes raw waveforms and adds them to a block. Add turns the frequency into a step in cycles a
 * sample, then hands the block to the generator for the waveform. Phases, noise state and the
 * plucked string live on in the oscillator between calls, so blocks of one sound must be made in
 * order by the same oscillator to join without a break.
 */
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace halvorn {
namespace {

/// Cycles a sample; at 0.5 a tone would fold back.
constexpr float HighestStep = 0.45f;
// Bounds the length of a plucked string to one period of 20 hertz.
constexpr float LowestStringStep = 20.0f / AudioSampleRate;
/// The modes of a struck plate, over its lowest.
constexpr std::array<float, 6> OvertoneRatios{1.0f, 1.59f, 2.14f, 2.76f, 3.93f, 5.4f};
constexpr std::array<float, 6> OvertoneGains{0.35f, 0.28f, 0.24f, 0.22f, 0.16f, 0.12f};

float Wrap(float phase) {
    phase -= static_cast<float>(static_cast<int>(phase));
    return phase < 0 ? phase + 1 : phase;
}

/// The sine of a phase from 0 to 1, by a corrected parabola that is exact to a thousandth.
float Sine(float phase) {
    // At a phase of 0.25, x is 0.5 and the parabola 1, so the result is 1 * (0.775 + 0.225) = 1.
    const float x = 1 - 2 * phase;
    const float parabola = 4 * x * (1 - std::abs(x));
    return parabola * (0.775f + 0.225f * std::abs(parabola));
}

/// What to take from a falling jump at phase 0 to round it off over two samples.
float EdgeCorrection(float phase, float step) {
    // Just after the jump the correction is -1 and just before it 1, which brings the saw to 0
    // from both sides. The two ranges stay apart because a step is at most HighestStep, below half
    // a cycle.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

float Saw(float phase, float step) {
    return 2 * phase - 1 - EdgeCorrection(phase, step);
}

float Shape(Waveform wave, float phase, float step) {
    switch (wave) {
    case Waveform::Triangle: return 1 - 4 * std::abs(Wrap(phase + 0.25f) - 0.5f);
    case Waveform::Saw: return Saw(phase, step);
    // The difference of two saws half a cycle apart is 1 in the first half and -1 in the second.
    // Both edges are rounded, as each saw brings its own correction.
    case Waveform::Square: return Saw(Wrap(phase + 0.5f), step) - Saw(phase, step);
    default: return Sine(phase);
    }
}

} // namespace

Oscillator::Oscillator(Waveform wave, std::uint32_t seed) : _wave(wave), _noise(seed) {}

void Oscillator::Add(std::span<float> block, float frequency, float fmRatio, float fmDepth) {
    // A tone too high for the sample rate is held at the cap instead of folding back.
    const float step = std::min(frequency / AudioSampleRate, HighestStep);
    switch (_wave) {
    case Waveform::Metal: AddMetal(block, step); break;
    case Waveform::Pluck: AddPluck(block, step); break;
    case Waveform::Noise:
    case Waveform::Rumble:
    case Waveform::Crackle: AddNoise(block, step); break;
    default: AddPeriodic(block, step, fmRatio, fmDepth); break;
    }
}

void Oscillator::AddPeriodic(std::span<float> block, float step, float fmRatio, float fmDepth) {
    constexpr float CyclesPerRadian = 0.159155f;
    for (float& sample : block) {
        float phase = _phase;
        if (fmDepth > 0) {
            // Modulation shifts only the phase that is read. `_phase` itself moves on evenly, so
            // the pitch does not drift.
            phase = Wrap(phase + fmDepth * CyclesPerRadian * Sine(_modulatorPhase));
            _modulatorPhase = Wrap(_modulatorPhase + step * fmRatio);
        }
        sample += Shape(_wave, phase, step);
        _phase += step;
        // One subtraction is enough because the step is below 1. The modulator needs Wrap, as its
        // ratio can make a step longer than a cycle.
        _phase -= _phase >= 1 ? 1.0f : 0.0f;
    }
}

void Oscillator::AddMetal(std::span<float> block, float step) {
    // The ratios rise, so the loop can stop at the first overtone that is too high. At a step of
    // 0.1 the fifth runs at 0.393 and sounds, and the sixth, at 0.54, is left out.
    for (std::size_t i = 0; i < OvertoneRatios.size() && step * OvertoneRatios[i] < HighestStep; ++i) {
        float phase = _overtonePhases[i];
        for (float& sample : block) {
            sample += OvertoneGains[i] * Sine(phase);
            phase += step * OvertoneRatios[i];
            phase -= phase >= 1 ? 1.0f : 0.0f;
        }
        _overtonePhases[i] = phase;
    }
}

void Oscillator::AddPluck(std::span<float> block, float step) {
    // A burst of noise circles a delay one period long and loses its highs on each lap. Three taps make the delay
    // fractional, which keeps high notes in tune.
    const float period = 1 / std::max(step, LowestStringStep);
    // The string is cut to length on the first block only. Later changes of frequency act through
    // `shortening` alone, which spans just one sample.
    if (_string.empty()) {
        _string.resize(static_cast<std::size_t>(period + 0.5f) + 1);
        std::ranges::generate(_string, [this] { return _noise.Next(); });
        // The taps' weights add up to 1, so a constant offset would circle without fading. Taking
        // out the mean prevents that.
        const float mean = std::reduce(_string.begin(), _string.end()) / static_cast<float>(_string.size());
        std::ranges::for_each(_string, [mean](float& value) { value -= mean; });
    }
    const std::size_t size = _string.size();
    // The taps delay by size - 0.5 - shortening on average. A period of 100.3 gives a size of 101
    // and a shortening of 0.2, and 101 - 0.5 - 0.2 is 100.3 again.
    const float shortening = std::clamp(static_cast<float>(size) - 0.5f - period, 0.0f, 1.0f);
    for (float& sample : block) {
        const std::size_t next = (_stringCursor + 1) % size;
        const float value =
            0.5f * (_string[next] + std::lerp(_string[_stringCursor], _string[(next + 1) % size], shortening));
        // The cursor marks the oldest sample, which may be overwritten only after `value` has read
        // it.
        _string[_stringCursor] = value;
        _stringCursor = next;
        sample += 2 * value;
    }
}

void Oscillator::AddNoise(std::span<float> block, float step) {
    for (float& sample : block) {
        const float white = _noise.Next();
        if (_wave == Waveform::Rumble) {
            _memory = 0.985f * _memory + 0.15f * white;
            sample += _memory;
        } else if (_wave == Waveform::Crackle) {
            // The draw's size is spread evenly from 0 to 1, so it falls below `step` about
            // `frequency` times a second.
            const bool isTick = std::abs(_noise.Next()) < step;
            // A tick sets the level between 0.5 and 3, and it then shrinks by 4% a sample. The
            // tiny addend keeps it from sinking into subnormal numbers, which can be slow to
            // compute.
            _memory = isTick ? 0.5f + 2.5f * white * white : _memory * 0.96f + 1e-9f;
            sample += _memory * white;
        } else {
            sample += white;
        }
    }
}

} // namespace halvorn
