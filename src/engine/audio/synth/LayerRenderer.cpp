/*
 * Adds up layers of synthesised sound into one mono buffer. RenderLayers sizes the buffer by the
 * longest layer, and AddLayer then builds one Strike for each repetition, which adds itself to the
 * buffer block by block. Within a block the path is oscillators, distortion, filters and last the
 * gain ramp. All layers draw from one WhiteNoise seeded by the performance, so the order of draws
 * is part of the sound: an added or dropped draw changes whatever is drawn after it.
 */
#include "engine/audio/synth/LayerRenderer.h"

#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halvorn {
namespace {

/// Envelopes and sweeps are worked out once for this many samples.
constexpr std::size_t BlockSize = 32;
constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

/// One sounding of a layer.
class Strike {
public:
    // Members are initialised in the order of their declaration, so `_gate` must stay declared
    // before `_length`, whose initialiser reads it.
    Strike(const SoundLayer& layer, const Performance& performance, float tone, std::uint32_t seed)
        : _layer(layer), _gate(performance.Gate), _length(layer.StrikeLength(_gate)),
          _isDrone(performance.IsLoop && layer.Sustain > 0), _frequency(performance.Frequency * tone),
          _filterScale(tone) {
        const int count = layer.Detune > 0 ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            _oscillators.emplace_back(layer.Wave, seed + i);
            if (count > 1)
                _oscillators.back().RandomizePhase();
        }
    }

    // `output` begins at the strike's own start, and a strike longer than it is cut off. A count
    // of 100 samples is worked in blocks of 32, 32, 32 and 4.
    void AddTo(std::span<float> output, float gain) {
        const std::size_t count = std::min(output.size(), SampleCount(_length));
        float level = 0;
        for (std::size_t start = 0; start < count; start += BlockSize) {
            const std::size_t size = std::min(BlockSize, count - start);
            // The time is that of the block's end. The gain runs in a straight line from the last
            // block's level to the level due there, so it has no steps; starting from 0 avoids a
            // click even with a very short attack.
            const float time = static_cast<float>(start + size) / AudioSampleRate;
            std::array<float, BlockSize> storage{};
            const std::span block(storage.data(), size);
            Oscillate(block, time);
            Distort(block);
            Filter(block, time);
            const float slope = (gain * Envelope(time) * Tremolo(time) - level) / static_cast<float>(size);
            for (std::size_t i = 0; i < size; ++i) {
                output[start + i] += block[i] * level;
                level += slope;
            }
        }
    }

private:
    // A duration of 0 stretches the sweep over the whole strike. The result is not clamped and
    // passes 1 once the time exceeds the duration.
    float Progress(float time, float duration) const { return time / (duration > 0 ? duration : _length); }

    void Oscillate(std::span<float> block, float time) {
        float frequency = _frequency * _layer.Pitch.At(Progress(time, _layer.Glide));
        if (!_layer.Vibrato.empty())
            frequency *= SemitoneRatio(_layer.Vibrato[1] * std::sin(TwoPi * _layer.Vibrato[0] * time));
        const float depth = _layer.Fm.IsSet() ? _layer.Fm.At(Progress(time, _layer.SweepTime)) : 0;
        // With r as the ratio for Detune, the three voices play at f / r, f and f * r. A lone
        // voice has a spacing of 1 and stays at f.
        const float spacing = _oscillators.size() > 1 ? SemitoneRatio(_layer.Detune) : 1;
        frequency /= spacing;
        for (Oscillator& oscillator : _oscillators) {
            oscillator.Add(block, frequency, _layer.FmRatio, depth);
            frequency *= spacing;
        }
        // Voices with unrelated phases add by power, so three are scaled by 1 / sqrt(3), about
        // 0.58, to be roughly as loud as one.
        Amplify(block, 1 / std::sqrt(static_cast<float>(_oscillators.size())));
    }

    void Distort(std::span<float> block) {
        if (_layer.Drive > 0) {
            for (float& sample : block)
                sample = Saturate(sample * (1 + _layer.Drive));
        }
        if (_layer.Crush > 0) {
            for (float& sample : block) {
                // Crush is the number of fresh samples taken a second; between them the last one
                // is held. At a quarter of the sample rate each value lasts four samples.
                // Subtracting 1 instead of resetting to 0 keeps the remainder, and with it the
                // average rate.
                _crushPhase += _layer.Crush / AudioSampleRate;
                if (_crushPhase >= 1) {
                    _crushPhase -= 1;
                    _held = sample;
                }
                sample = _held;
            }
        }
    }

    void Filter(std::span<float> block, float time) {
        // Cutoffs follow the strike's own tone, its note and stray, but not
        // Performance::Frequency. The filters belong to the strike and are used again for each
        // block.
        const auto apply = [&](ResonantFilter& filter, const Sweep& cutoff) {
            if (cutoff.IsSet())
                filter.Apply(block, _filterScale * cutoff.At(Progress(time, _layer.SweepTime)), _layer.Resonance);
        };
        apply(_bandpass, _layer.Bandpass);
        apply(_highpass, _layer.Highpass);
        apply(_lowpass, _layer.Lowpass);
    }

    float Envelope(float time) const {
        // A drone skips attack and decay. It fades in over its first Release seconds and out over
        // its last, so that its two ends can overlap at the seam.
        if (_isDrone)
            return _layer.Sustain * SeamFade(std::min(time, _length - time) / _layer.Release);
        // The decay is exponential, lowered a little so that it ends on exactly nothing.
        constexpr float Steepness = 5;
        const float floor = std::exp(-Steepness);
        const float decayed = std::clamp((time - _layer.Attack - _layer.Hold) / _layer.Decay, 0.0f, 1.0f);
        // Halfway through the decay this is (0.082 - 0.007) / 0.993, about 0.076; with a Sustain
        // of 0.5 the level is then about 0.54.
        const float falling = (std::exp(-Steepness * decayed) - floor) / (1 - floor);
        const float level = std::min(time / _layer.Attack, 1.0f) * std::lerp(_layer.Sustain, 1.0f, falling);
        // The release fills the last Release seconds and is squared, so its midpoint is at a
        // quarter. Without Sustain the decay already ends on nothing, and no release is applied.
        const float left = _layer.Sustain > 0 ? std::clamp((_length - time) / _layer.Release, 0.0f, 1.0f) : 1;
        return level * left * left;
    }

    /// Tones that meet in step add by amplitude, noises by power.
    float SeamFade(float progress) const {
        const float fade = std::clamp(progress, 0.0f, 1.0f);
        // The comparison relies on the order of Waveform: those declared before Metal count as
        // tones. Halfway through a seam two tones give 0.5 + 0.5, while other sounds get 0.71
        // each, whose squares add up to 1.
        const bool isInStep = _layer.Wave < Waveform::Metal && _layer.Detune <= 0;
        return isInStep ? fade : std::sqrt(fade);
    }

    float Tremolo(float time) const {
        if (_layer.Tremolo.empty())
            return 1;
        // The cosine starts at 1, so a strike begins undimmed. A depth of 0.4 swings the gain
        // between 1 and 0.6.
        return 1 - _layer.Tremolo[1] * (0.5f - 0.5f * std::cos(TwoPi * _layer.Tremolo[0] * time));
    }

    // Held by reference, so the layer must outlive the strike.
    const SoundLayer& _layer;
    float _gate;
    float _length;
    bool _isDrone;
    float _frequency;
    float _filterScale;
    std::vector<Oscillator> _oscillators;
    ResonantFilter _lowpass{ResonantFilter::Pass::Low};
    ResonantFilter _highpass{ResonantFilter::Pass::High};
    ResonantFilter _bandpass{ResonantFilter::Pass::Band};
    // Starting at 1 makes the first sample a fresh one; from 0, the strike would open with silence
    // until the phase filled.
    float _crushPhase = 1;
    float _held = 0;
};

void AddLayer(std::span<float> output, const SoundLayer& layer, const Performance& performance, WhiteNoise& dice) {
    constexpr float WidestStray = 7; // semitones
    // Drawn once and shared by the layer's strikes, so a run of notes keeps its intervals. At a
    // Variance of 1 it reaches up to 7 semitones either way.
    const float layerSemitones = performance.Variance * WidestStray * dice.Next();
    float gain = layer.Gain * (1 + performance.Variance * dice.Next());
    for (int i = 0; i < layer.StrikeCount(); ++i) {
        // The first strike is on time and takes no draw. With Every at 0.1 and Scatter at 0.5,
        // strike 2 falls 0.2 to 0.25 seconds after At.
        const float lateness = i > 0 ? layer.Scatter * std::abs(dice.Next()) : 0;
        const float time = layer.At + (static_cast<float>(i) + lateness) * layer.Every;
        // Notes, unless empty, is read at each strike's index and so needs an entry for every
        // strike.
        const float semitones =
            layerSemitones + (layer.Notes.empty() ? 0 : layer.Notes[i]) + layer.Scatter * WidestStray * dice.Next();
        Strike strike(layer, performance, SemitoneRatio(semitones), dice.NextBits());
        // A start past the end is moved to the end, which gives an empty span and adds nothing.
        strike.AddTo(output.subspan(std::min(SampleCount(time), output.size())),
                     gain * (1 + 0.5f * layer.Scatter * dice.Next()));
        gain *= layer.Fade;
    }
}

} // namespace

float LengthOfLayers(std::span<const SoundLayer> layers, float gate) {
    float length = 0;
    for (const SoundLayer& layer : layers)
        length = std::max(length, layer.End(gate));
    return length;
}

std::vector<float> RenderLayers(std::span<const SoundLayer> layers, const Performance& performance) {
    std::vector<float> samples(SampleCount(LengthOfLayers(layers, performance.Gate)));
    WhiteNoise dice(performance.Seed);
    for (const SoundLayer& layer : layers)
        AddLayer(samples, layer, performance, dice);
    return samples;
}

} // namespace halvorn
