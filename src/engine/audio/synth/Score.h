#pragma once

#include <optional>
#include <string>
#include <vector>

namespace halvorn {

class Song;
struct SongTrack;

/// One note of a track. Times are sixteenths from the song's start.
struct ScoreNote {
    int Start = 0;
    int Length = 0;
    /// Semitones, 60 being middle C; none for a drum hit.
    std::optional<int> Pitch;
    float Velocity = 1;
};

int CountBars(const Song& song);

/// What is wrong with a song's chords or patterns, or an empty text.
std::string FindFaultInScore(const Song& song);

/// Every note that a track of a faultless song plays.
std::vector<ScoreNote> ReadTrack(const Song& song, const SongTrack& track);

} // namespace halvorn
