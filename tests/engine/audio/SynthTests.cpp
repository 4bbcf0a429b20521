/*
 * Checks that synthesised waves have the right pitch and that written scores turn into the right
 * notes. Waves are rendered directly from layers, while scores go through the content loader, so a
 * faulty track already fails when the engine starts.
 */
#include "engine/audio/synth/Effects.h"
#include "engine/audio/synth/LayerRenderer.h"
#include "engine/audio/synth/Score.h"
#include "engine/audio/synth/Song.h"
#include "engine/math/Scalar.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

std::vector<ContentFile> SongWith(std::string_view track) {
    return {{"song.json", fmt::format(R"({{"asset": "Song", "key": "A", "sections": ["1", "6"], "tracks": [{{{},
        "step": 4, "voice": {{"asset": "Instrument", "layers": [{{}}]}}}}]}})",
                                      track)}};
}

TEST(Synth, EveryPitchedWaveIsInTune) {
    using enum Waveform;
    constexpr float Frequency = 659.3f;
    constexpr int Periods = 20;
    // Measured over 20 periods, a tolerance of one sample in the total lag is only a twentieth of
    // a sample per period.
    const int expectedLag = RoundToInt(Periods * AudioSampleRate / Frequency);
    for (const Waveform wave : {Sine, Triangle, Saw, Square, Pluck}) {
        const std::array layers{SoundLayer{.Wave = wave, .Hold = 0.3f}};
        const std::vector<float> samples = RenderLayers(layers, {.Frequency = Frequency});
        std::map<float, int> lagsByLikeness;
        for (int lag = expectedLag - 30; lag <= expectedLag + 30; ++lag) {
            float likeness = 0;
            // Compares the wave with itself shifted by the lag and skips the first 1000 samples,
            // where the sound sets in. The sum is largest when the shift is a whole number of
            // periods.
            for (int i = 1000; i < 5000; ++i)
                likeness += samples[i] * samples[i + lag];
            lagsByLikeness[likeness] = lag;
        }
        // The map is sorted by likeness, so its last entry holds the best lag.
        EXPECT_NEAR(lagsByLikeness.rbegin()->second, expectedLag, 1) << EnumName(wave);
    }
}

TEST(Score, ReadsDegreesHoldsChordsAndModifiers) {
    TestEngine engine(SongWith(R"("followsChords": true, "plays": "a b", "patterns": ["1- ^3.", "c-- #1"])"));
    const Song& song = GetAsset<Song>("song");
    std::vector<std::array<int, 3>> notes;
    for (const ScoreNote& note : ReadTrack(song, song.Tracks[0]))
        notes.push_back({note.Start, note.Length, *note.Pitch});
    // Each entry is start, length and pitch, with four units to a step. In the first section 1 is
    // A at 69 and ^3 is C an octave up at 84. In the second, degrees count from the chord on 6,
    // which is F: the chord holds 77, 69 and 72 for three steps, and #1 is 65 + 1 = 66.
    const std::vector<std::array<int, 3>> expected{{0, 8, 69},   {8, 4, 84},   {16, 12, 77},
                                                   {16, 12, 69}, {16, 12, 72}, {28, 4, 66}};
    EXPECT_EQ(notes, expected);
    EXPECT_FLOAT_EQ(song.Length(), 4);
}

TEST(Score, AFaultyTrackStopsTheLoad) {
    // In turn: a step too few, an unknown sign, one pattern for two sections, and a letter without
    // a pattern.
    for (const char* track : {R"("plays": "a a", "patterns": ["1-3"])", R"("plays": "a a", "patterns": ["1-3?"])",
                              R"("plays": "a", "patterns": ["1-3-"])", R"("plays": "a b", "patterns": ["1-3-"])"})
        EXPECT_THROW(TestEngine{SongWith(track)}, ContentError) << track;
}

} // namespace
} // namespace halvorn
