/*
 * Turns the written form of a synthesiser layer into values and works out its timing. A pitch,
 * filter or modulation curve is read from a number or a list into a `Sweep`, which is then sampled
 * by progress. The field list gives each setting its limits.
 */
#include "engine/audio/synth/SoundLayer.h"

#include "engine/assets/Fields.h"

#include <algorithm>
#include <cmath>

namespace halvorn {

float Sweep::At(float progress) const {
    // Progress is spread over the gaps between points, so `Points` must hold at least one. With
    // {100, 400} and progress 0.5 the position is 0.5, and the result 100 * 4^0.5 = 200, not 250.
    const float position = Clamp01(progress) * static_cast<float>(Points.size() - 1);
    const auto index = static_cast<size_t>(position);
    if (index + 1 >= Points.size())
        return Points.back();
    const float from = Points[index];
    const float to = Points[index + 1];
    const float t = position - static_cast<float>(index);
    // A ratio needs both ends above 0; otherwise the glide is a straight line.
    return from > 0 && to > 0 ? from * std::pow(to / from, t) : std::lerp(from, to, t);
}

void Transfer(JsonValue& json, Sweep& sweep) {
    if (json.IsReading() && json.IsNumber()) {
        sweep.Points.resize(1);
        Transfer(json, sweep.Points.front());
    } else {
        Transfer(json, sweep.Points);
    }
}

float SoundLayer::End(float gate) const {
    // Scatter can delay the last strike by up to that share of `Every`: 3 strikes 0.1 apart with
    // scatter 0.5 give 2.5 * 0.1 = 0.25 seconds.
    const float lastStrike = StrikeCount() > 1 ? static_cast<float>(StrikeCount() - 1) + Scatter : 0;
    return At + lastStrike * Every + StrikeLength(gate);
}

void SoundLayer::Describe(Fields& fields) {
    constexpr float Shortest = 0.001f;
    constexpr float Longest = 30;
    FIELD(Wave);
    FIELD(Pitch).Positive().Count(1, 16);
    FIELD(Glide).Min(0);
    FIELD(Gain).Min(0);
    FIELD(At).Range(0, Longest);
    FIELD(Attack).Range(Shortest / 2, Longest);
    FIELD(Hold).Range(0, Longest);
    FIELD(Decay).Range(Shortest, Longest);
    FIELD(Sustain).Range(0, 1);
    FIELD(Release).Range(Shortest, Longest);
    FIELD(Lowpass).Positive();
    FIELD(Highpass).Positive();
    FIELD(Bandpass).Positive();
    FIELD(Resonance).Range(0.1, 30);
    FIELD(SweepTime).Min(0);
    FIELD(Fm).Range(0, 100);
    FIELD(FmRatio).Range(0, 100);
    FIELD(Vibrato).Count(2);
    FIELD(Tremolo).Count(2);
    FIELD(Detune).Range(0, 12);
    FIELD(Drive).Min(0);
    FIELD(Crush).Range(0, AudioSampleRate);
    FIELD(Repeat).Range(1, 64);
    FIELD(Notes).Range(-48, 48);
    FIELD(Every).Range(0, Longest);
    FIELD(Fade).Min(0);
    FIELD(Scatter).Range(0, 1);
}

} // namespace halvorn
