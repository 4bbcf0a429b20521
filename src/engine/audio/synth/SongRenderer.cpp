/*
 * Renders a song to interleaved stereo. SongMix adds the notes of each track to two side buses and
 * to the sends for room and echo. Finish turns the sends into effects on the sides, folds what
 * rings past the end back into the start and brings the result to a set loudness. Tracks must all
 * be added before Finish, which changes the buses in place and is meant to run once.
 */
#include "engine/audio/synth/SongRenderer.h"

#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/Score.h"
#include "engine/audio/synth/Song.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace halvorn {
namespace {

using StereoSamples = std::array<std::vector<float>, 2>;

// The buses are this much longer than one pass. Whatever rings on beyond that is cut off.
constexpr float TailSeconds = 6;
/// The ear judges loudness over about this long.
constexpr float LoudnessSeconds = 0.1f;
constexpr float PassageSeconds = 4;
/// The root mean square of a song's loudest passage.
constexpr float PassageLoudness = 0.2f;
constexpr float Ceiling = 0.95f;

float FrequencyOf(int pitch) {
    // Pitch 69 is 440 hertz, and 81, an octave higher, is 880.
    constexpr int ConcertPitch = 69;
    return 440 * SemitoneRatio(static_cast<float>(pitch - ConcertPitch));
}

/// The mixing desk of one song: notes go in, and effects and mastering follow.
class SongMix {
public:
    explicit SongMix(const Song& song) : _song(song), _length(SampleCount(song.Length())) {
        for (std::vector<float>* bus : {&_sides[0], &_sides[1], &_room, &_echo})
            bus->resize(_length + SampleCount(TailSeconds));
    }

    void AddTrack(const SongTrack& track) {
        // A song repeats few different notes very often, so each is rendered once.
        std::map<std::pair<std::optional<int>, int>, StereoSamples> takes;
        // Takes are kept by pitch and length. Velocity is not part of the key because it only
        // scales the take in Place, and the map is made anew for each track because its takes hold
        // that track's instrument.
        for (const ScoreNote& note : ReadTrack(_song, track)) {
            const auto [take, isNew] = takes.try_emplace({note.Pitch, note.Length});
            if (isNew)
                take->second = RenderNote(*track.Voice, note);
            // Swing delays the odd sixteenths: a Start of 3 with a Swing of 0.2 plays at step 3.2.
            const float step = static_cast<float>(note.Start) + (note.Start % 2 == 1 ? _song.Swing : 0);
            Place(*track.Voice, take->second, SampleCount(step * _song.SecondsPerStep()), track.Volume * note.Velocity);
        }
    }

    std::vector<float> Finish() {
        // Echo and room must be on the sides before these are folded, or their tails would be
        // missing from the start of the loop.
        AddEcho();
        AddRoom();
        float loudness = 0;
        for (std::vector<float>& side : _sides) {
            RemoveOffset(side);
            FoldIntoLoop(side, _length);
            // The louder side sets one gain for both, which preserves the balance between them. A
            // song shorter than the passage is measured over its whole length.
            loudness = std::max(loudness, LoudnessOf(side, std::min(_length, SampleCount(PassageSeconds))));
        }
        // Dividing by Ceiling makes up for the multiplication by it below. A silent song gets a
        // gain of 0 instead of a division by zero.
        const float gain = loudness > 0 ? PassageLoudness / (loudness * Ceiling) : 0;
        std::vector<float> frames(2 * _length);
        for (std::size_t i = 0; i < frames.size(); ++i)
            frames[i] = Ceiling * Saturate(gain * _sides[i % 2][i / 2]);
        return frames;
    }

private:
    StereoSamples RenderNote(const Instrument& instrument, const ScoreNote& note) const {
        // A hit without pitch plays at a Frequency of 1, which leaves its layers at their written
        // hertz. The two sides use seeds 2p + 1 and 2p + 2, so neighbouring pitches do not share
        // one: pitch 60 has 121 and 122, pitch 61 starts at 123.
        Performance performance{.Frequency = note.Pitch ? FrequencyOf(*note.Pitch) : 1,
                                .Gate = static_cast<float>(note.Length) * _song.SecondsPerStep(),
                                .Seed = static_cast<std::uint32_t>(2 * note.Pitch.value_or(0) + 1)};
        StereoSamples take;
        take[0] = RenderLayers(instrument.Layers, performance);
        ++performance.Seed;
        take[1] = instrument.IsWide ? RenderLayers(instrument.Layers, performance) : take[0];
        for (std::size_t side = 0; side < take.size(); ++side) {
            const float loudness = LoudnessOf(take[side], SampleCount(LoudnessSeconds));
            // The squares of the two pan factors add up to 2, so panning keeps the total power.
            // The centre gives 1 and 1, and a Pan of 1 gives 0 and about 1.41.
            const float pan = std::sqrt(1 + (side == 0 ? -instrument.Pan : instrument.Pan));
            Amplify(take[side], loudness > 0 ? instrument.Volume * pan / loudness : 0);
        }
        return take;
    }

    void Place(const Instrument& instrument, const StereoSamples& take, std::size_t start, float gain) {
        const double beatsPerSample = _song.Tempo / (60.0 * AudioSampleRate);
        // The subtraction is unsigned, so `start` must not lie past the end of the bus. Notes
        // begin within the pass, and the tail lies beyond it.
        const std::size_t count = std::min(take[0].size(), _room.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = start + i;
            float level = gain;
            // Beats are counted from the song's start and not the note's, so a long note dips on
            // each beat it crosses.
            if (instrument.Pump > 0)
                level *= 1 - instrument.Pump * DipAt(static_cast<double>(at) * beatsPerSample);
            const float left = level * take[0][i];
            const float right = level * take[1][i];
            _sides[0][at] += left;
            _sides[1][at] += right;
            _room[at] += instrument.Room * 0.5f * (left + right);
            _echo[at] += instrument.Echo * 0.5f * (left + right);
        }
    }

    /// 1 on the beat, with a fast way in and a slow way out.
    static float DipAt(double beats) {
        const auto phase = static_cast<float>(beats - static_cast<double>(static_cast<int>(beats)));
        // The dip fades out over the first 0.7 of a beat and returns in the last 0.04. At a phase
        // of 0.35 it is 0.5 squared, or 0.25.
        const float dip = std::max({0.0f, 1 - phase / 0.7f, (phase - 0.96f) / 0.04f});
        return dip * dip;
    }

    /// A dotted eighth that bounces from side to side and grows duller.
    void AddEcho() {
        constexpr float Feedback = 0.5f;
        constexpr float Brightness = 0.35f;
        const std::size_t delay = SampleCount(3 * _song.SecondsPerStep());
        std::vector<float> bounced(_echo.size());
        float dulled = 0;
        for (std::size_t i = delay; i < _echo.size(); ++i) {
            // `dulled` covers 35% of the way to its input at each sample, which takes off the
            // highs again on every lap. The tiny addend keeps the fading echo out of subnormal
            // numbers.
            dulled += Brightness * (_echo[i - delay] + Feedback * bounced[i - delay] - dulled) + 1e-15f;
            bounced[i] = Feedback * dulled;
            _sides[0][i] += dulled;
            // The right side answers one delay after the left, at 1.5 * 0.5 = 0.75 of its level.
            _sides[1][i] += 1.5f * bounced[i - delay];
        }
    }

    void AddRoom() {
        constexpr float LowestInRoom = 220;
        // Filters the send in place before the reverb, which keeps low notes from muddying the
        // room.
        ResonantFilter(ResonantFilter::Pass::High).Apply(_room, LowestInRoom, 0.7f);
        Reverb reverb(_song.RoomTime);
        for (std::size_t i = 0; i < _room.size(); ++i) {
            const auto [left, right] = reverb.Next(_room[i]);
            _sides[0][i] += left;
            _sides[1][i] += right;
        }
    }

    const Song& _song;
    std::size_t _length;
    StereoSamples _sides;
    std::vector<float> _room;
    std::vector<float> _echo;
};

} // namespace

// The song must have passed FindFaultInScore, and each track needs its Voice set, since both are
// used here without a check.
std::vector<float> RenderSong(const Song& song) {
    SongMix mix(song);
    for (const SongTrack& track : song.Tracks)
        mix.AddTrack(track);
    return mix.Finish();
}

} // namespace halvorn
