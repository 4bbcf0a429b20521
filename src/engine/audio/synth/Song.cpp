/*
 * Lists the fields of instruments, tracks and songs with their limits, and derives a song's length
 * and file name. Song::Finish puts the score through FindFaultInScore and reports what it finds as
 * a problem of the asset.
 */
#include "engine/audio/synth/Song.h"

#include "engine/assets/Fields.h"
#include "engine/audio/synth/Score.h"

#include <algorithm>

namespace halvorn {

void Instrument::Describe(Fields& fields) {
    FIELD(Layers).Required();
    FIELD(Volume).Min(0);
    FIELD(Pan).Range(-1, 1);
    FIELD(IsWide);
    FIELD(Room).Min(0);
    FIELD(Echo).Min(0);
    FIELD(Pump).Range(0, 1);
}

void SongTrack::Describe(Fields& fields) {
    FIELD(Voice).Required();
    FIELD(Volume).Min(0);
    FIELD(Octave).Range(0, 8);
    FIELD(Step).Range(1, 64);
    FIELD(FollowsChords);
    FIELD(Patterns);
    FIELD(Plays);
}

float Song::Length() const {
    // At a Tempo of 120 a step lasts 0.125 seconds, so 4 bars of 16 steps take 8 seconds.
    return static_cast<float>(CountBars(*this) * StepsPerBar) * SecondsPerStep();
}

std::string Song::FileName() const {
    std::string name = AssetName();
    // Keeps the files in one flat folder: "a/b" becomes "a.b.wav".
    std::ranges::replace(name, '/', '.');
    return name + ".wav";
}

void Song::Describe(Fields& fields) {
    FIELD(Tempo).Range(30, 300);
    FIELD(Key);
    FIELD(Scale);
    FIELD(Swing).Range(0, 0.5f);
    FIELD(RoomTime).Range(0.05, 10);
    FIELD(Sections);
    FIELD(Tracks);
}

void Song::Finish(AssetProblems& problems) {
    const std::string fault = FindFaultInScore(*this);
    problems.Require(fault.empty(), "tracks", fault);
}

} // namespace halvorn
