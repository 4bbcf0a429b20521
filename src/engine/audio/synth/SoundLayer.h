#pragma once

#include "engine/base/NamedEnum.h"

#include <vector>

namespace halvorn {

class Fields;
class JsonValue;

/// What a layer's oscillator makes. Rumble is dark noise, Crackle is random ticks (its pitch is ticks a second), Metal
/// is a cluster of clashing overtones and Pluck is a string.
NAMED_ENUM(Waveform, Sine, Triangle, Saw, Square, Metal, Pluck, Noise, Rumble, Crackle);

/// Samples a second of everything the synthesiser makes.
inline constexpr int AudioSampleRate = 44100;

/// A value that glides through evenly spaced points and then stays at the last. It is written as one number or a list.
struct Sweep {
    std::vector<float> Points;

    /// The value at a progress from 0 to 1. Glides between positive points are even to the ear, that is geometric.
    float At(float progress) const;
    bool IsSet() const { return !Points.empty(); }
};

void Transfer(JsonValue& json, Sweep& sweep);

/// One strand of a sound or an instrument: an oscillator, shaped by drive, filters and an envelope, struck once or
/// several times. Times are seconds and frequencies hertz.
struct SoundLayer {
    Waveform Wave = Waveform::Sine;
    /// Hertz, or multiples of the note when a song plays one.
    Sweep Pitch{{1}};
    /// How long the pitch takes through its points; 0 is the whole strike.
    float Glide = 0;
    float Gain = 1;

    /// When the first strike starts.
    float At = 0;
    float Attack = 0.002f;
    float Hold = 0;
    /// Time to die away, or to settle on the sustain level.
    float Decay = 0.2f;
    /// Above 0 the layer lasts as long as its note, or all through a looping sound.
    float Sustain = 0;
    /// Fade after the note ends.
    float Release = 0.05f;

    Sweep Lowpass;
    Sweep Highpass;
    Sweep Bandpass;
    float Resonance = 0.7f;
    /// How long the filters and the modulation depth take through their points; 0 is the whole strike.
    float SweepTime = 0;

    /// Depth of frequency modulation, by a sine at `FmRatio` times the pitch.
    Sweep Fm;
    float FmRatio = 1;
    /// Rate and depth in semitones.
    std::vector<float> Vibrato;
    /// Rate and depth from 0 to 1.
    std::vector<float> Tremolo;
    /// Above 0 three oscillators sound, this many semitones apart.
    float Detune = 0;
    /// Saturation; 0 is clean.
    float Drive = 0;
    /// A coarse sample rate to hold the signal at; 0 is off.
    float Crush = 0;

    int Repeat = 1;
    /// Semitones of successive strikes; when given, it also sets their number.
    std::vector<float> Notes;
    /// Time between strikes.
    float Every = 0.1f;
    /// Each strike's gain over that of the one before.
    float Fade = 1;
    /// How unevenly the strikes fall in time, tone and gain, from 0 to 1.
    float Scatter = 0;

    int StrikeCount() const { return Notes.empty() ? Repeat : static_cast<int>(Notes.size()); }
    /// Length of one strike whose note is held for `gate` seconds.
    float StrikeLength(float gate) const { return Sustain > 0 ? gate + Release : Attack + Hold + Decay; }
    /// When the last strike has ended at the latest.
    float End(float gate) const;

    void Describe(Fields& fields);
};

} // namespace halvorn
