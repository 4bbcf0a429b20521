#pragma once

#include "engine/assets/Asset.h"
#include "engine/audio/synth/SoundLayer.h"

#include <string>
#include <vector>

namespace halvorn {

NAMED_ENUM(MusicalKey, C, CSharp, D, EFlat, E, F, FSharp, G, AFlat, A, BFlat, B);
NAMED_ENUM(MusicalScale, Major, Minor, Dorian, Phrygian, Mixolydian, HarmonicMinor);

/// A voice for songs, with its place in the mix. Every note is brought to the same loudness first, so that volumes
/// compare between instruments.
class Instrument : public Asset {
public:
    std::vector<SoundLayer> Layers;
    float Volume = 1;
    /// From -1, left, to 1, right.
    float Pan = 0;
    /// Each side gets its own take of every note.
    bool IsWide = false;
    /// How much goes to the song's room and to its echo.
    float Room = 0;
    float Echo = 0;
    /// How far it dips on each beat to make way for the drum, from 0 to 1.
    float Pump = 0;

    void Describe(Fields& fields) override;
};

/// What one instrument plays in a song. The notation is explained in docs/content.md.
struct SongTrack {
    Instrument* Voice = nullptr;
    float Volume = 1;
    /// The octave of degree 1; the fourth starts at middle C.
    int Octave = 4;
    /// Sixteenth notes to a sign of the patterns.
    int Step = 1;
    /// Degrees count from the root of the bar's chord and not from the key note.
    bool FollowsChords = false;
    std::vector<std::string> Patterns;
    /// For each section the letter of a pattern, or a dot for silence.
    std::string Plays;

    void Describe(Fields& fields);
};

/// A piece of looping music in four-four time. The build renders it to a file, which the game streams.
class Song : public Asset {
public:
    static constexpr int StepsPerBeat = 4;
    static constexpr int StepsPerBar = 16;

    /// Beats a minute.
    float Tempo = 120;
    MusicalKey Key = MusicalKey::A;
    MusicalScale Scale = MusicalScale::Minor;
    /// How late every second sixteenth comes, as a share of a sixteenth.
    float Swing = 0;
    /// Seconds the room rings on.
    float RoomTime = 2;
    /// For each section its chords: one degree of the scale a bar.
    std::vector<std::string> Sections;
    std::vector<SongTrack> Tracks;

    float SecondsPerStep() const { return 60 / (Tempo * StepsPerBeat); }
    /// Seconds of one pass.
    float Length() const;
    /// The name of its file in the folder of rendered songs.
    std::string FileName() const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
};

} // namespace halvorn
