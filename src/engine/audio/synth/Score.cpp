/*
 * Reads the text notation of songs into timed notes and reports faults in it. ReadTrack looks up
 * patterns, chords and signs without checking them, so FindFaultInScore must have returned an
 * empty text for the song first. Both go through Compact and ReadCells and so agree on what counts
 * as a sign. Time is counted in sixteenths, and a track's Step says how many of them each sign
 * lasts.
 */
#include "engine/audio/synth/Score.h"

#include "engine/audio/synth/Song.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace halvorn {
namespace {

constexpr int DegreesPerOctave = 7;
constexpr int SemitonesPerOctave = 12;
// A dot rests and a dash holds what sounds. The letters x, X and o are hits without pitch, digits
// are degrees of the scale, and c and C are chords of three and four tones.
constexpr std::string_view Signs = ".-xXo123456789cC";
// The position of a modifier here selects its entry of `Shifts` in ReadCells, so both must keep
// the same order.
constexpr std::string_view Modifiers = "^_#b";

/// Semitones above the key note, by `MusicalScale`.
constexpr std::array<std::array<int, DegreesPerOctave>, 6> ScaleSteps{{{0, 2, 4, 5, 7, 9, 11},
                                                                       {0, 2, 3, 5, 7, 8, 10},
                                                                       {0, 2, 3, 5, 7, 9, 10},
                                                                       {0, 1, 3, 5, 7, 8, 10},
                                                                       {0, 2, 4, 5, 7, 9, 10},
                                                                       {0, 2, 3, 5, 7, 8, 11}}};

/// One step of a pattern, with the semitones that the modifiers before it add.
struct Cell {
    char Sign = '.';
    int Shift = 0;
};

/// Spaces and bar lines are only for the reader.
std::string Compact(std::string text) {
    std::erase_if(text, [](char sign) { return sign == ' ' || sign == '|'; });
    return text;
}

// Modifiers add up until a sign takes them: "^#5" becomes one cell with the sign 5 and a shift of
// 13. The exchange then clears the shift for the next sign. Modifiers with no sign after them make
// no cell.
std::vector<Cell> ReadCells(const std::string& pattern) {
    constexpr std::array<int, 4> Shifts{SemitonesPerOctave, -SemitonesPerOctave, 1, -1};
    std::vector<Cell> cells;
    int shift = 0;
    for (const char sign : Compact(pattern)) {
        if (const std::size_t modifier = Modifiers.find(sign); modifier != std::string_view::npos)
            shift += Shifts[modifier];
        else
            cells.push_back({sign, std::exchange(shift, 0)});
    }
    return cells;
}

/// Semitones above the key note of a degree that is counted from 0.
int Interval(const Song& song, int degree) {
    // Degrees past the seventh go on into the next octave. In Major, degree 9 is the third step,
    // 4, plus 12, which makes 16. The degree must not be negative.
    return ScaleSteps[static_cast<std::size_t>(song.Scale)][degree % DegreesPerOctave] +
           degree / DegreesPerOctave * SemitonesPerOctave;
}

/// Appends the notes that a cell strikes over a chord; `note` brings their time.
void AddNotes(std::vector<ScoreNote>& notes, const Song& song, const SongTrack& track, Cell cell, int chord,
              ScoreNote note) {
    const auto add = [&](int interval) {
        // With Octave 4 and the key of C, an interval of 0 gives 5 * 12 = 60, which is middle C.
        note.Pitch = (track.Octave + 1) * SemitonesPerOctave + static_cast<int>(song.Key) + interval + cell.Shift;
        notes.push_back(note);
    };
    // In Major the chord on the fifth degree has the intervals 7, 11 and 14, and the last is
    // folded down to 2. The cell's shift is added after the folding, so it can still move the
    // whole chord by an octave.
    if (cell.Sign == 'c' || cell.Sign == 'C') {
        // Keeping every tone within one octave makes the voices move by small steps from chord to chord.
        for (int tone = 0; tone < (cell.Sign == 'c' ? 3 : 4); ++tone)
            add(Interval(song, chord + 2 * tone) % SemitonesPerOctave);
    } else if (cell.Sign >= '1' && cell.Sign <= '9') {
        // Roots from the fifth degree up are dropped an octave, which keeps them near the key
        // note. In Major the fourth lies at 5 and the fifth at 7 - 12 = -5. A track that does not
        // follow the chords has a root of 0 and is not moved.
        constexpr int FirstChordBelow = 4;
        const int root = track.FollowsChords ? chord : 0;
        add(Interval(song, root + cell.Sign - '1') - (root >= FirstChordBelow ? SemitonesPerOctave : 0));
    } else if (cell.Sign != '.') {
        // Hits leave Pitch unset, so modifiers before them have no effect.
        note.Velocity = cell.Sign == 'X' ? 1.0f : cell.Sign == 'x' ? 0.75f : 0.38f;
        notes.push_back(note);
    }
}

std::string FindFaultInTrack(const Song& song, const SongTrack& track) {
    for (const std::string& pattern : track.Patterns) {
        const std::vector<Cell> cells = ReadCells(pattern);
        for (const Cell& cell : cells) {
            if (Signs.find(cell.Sign) == std::string_view::npos)
                return fmt::format("unknown sign '{}' in \"{}\"", cell.Sign, pattern);
        }
        // Eight signs at a Step of 2 make 16 sixteenths and pass; six make 12 and do not. An empty
        // pattern is refused here because ReadTrack divides by its number of cells.
        if (cells.empty() || cells.size() * track.Step % Song::StepsPerBar != 0)
            return fmt::format("\"{}\" does not fill whole bars", pattern);
    }
    const std::string plays = Compact(track.Plays);
    if (plays.size() != song.Sections.size())
        return fmt::format("\"{}\" needs one sign for each of the {} sections", track.Plays, song.Sections.size());
    for (const char letter : plays) {
        // With three patterns, the letters a to c are valid.
        if (letter != '.' && (letter < 'a' || letter - 'a' >= std::ssize(track.Patterns)))
            return fmt::format("there is no pattern '{}'", letter);
    }
    return {};
}

} // namespace

int CountBars(const Song& song) {
    // Each chord sign stands for one bar.
    int bars = 0;
    for (const std::string& section : song.Sections)
        bars += static_cast<int>(Compact(section).size());
    return bars;
}

std::string FindFaultInScore(const Song& song) {
    if (CountBars(song) == 0)
        return "a song needs at least one bar";
    for (const std::string& section : song.Sections) {
        // ReadTrack subtracts '1' from these signs, so they must give chords from 0 to 6.
        if (Compact(section).find_first_not_of("1234567") != std::string::npos)
            return fmt::format("the chords \"{}\" must be degrees from 1 to 7", section);
    }
    for (std::size_t i = 0; i < song.Tracks.size(); ++i) {
        if (const std::string fault = FindFaultInTrack(song, song.Tracks[i]); !fault.empty())
            return fmt::format("track {}: {}", i, fault);
    }
    return {};
}

std::vector<ScoreNote> ReadTrack(const Song& song, const SongTrack& track) {
    std::vector<ScoreNote> notes;
    const std::string plays = Compact(track.Plays);
    int sectionStart = 0;
    for (std::size_t section = 0; section < song.Sections.size(); ++section) {
        const std::string chords = Compact(song.Sections[section]);
        const int length = static_cast<int>(chords.size()) * Song::StepsPerBar;
        // A silent section is read as a pattern of one dot, so it adds no notes but still moves
        // the time on.
        const std::vector<Cell> cells = ReadCells(plays[section] == '.' ? "." : track.Patterns[plays[section] - 'a']);
        // Nothing is held when a section starts, so a dash there does not lengthen notes of the
        // section before.
        std::size_t firstHeld = notes.size();
        for (int step = 0; step < length; step += track.Step) {
            // A pattern shorter than its section repeats, and a longer one is cut off.
            const Cell cell = cells[static_cast<std::size_t>(step / track.Step) % cells.size()];
            if (cell.Sign != '-') {
                // Set before the notes are added, so that the range from here to the end is just
                // what this cell strikes. After a rest the range is empty, and dashes lengthen
                // nothing.
                firstHeld = notes.size();
                ScoreNote note;
                note.Start = sectionStart + step;
                AddNotes(notes, song, track, cell, chords[step / Song::StepsPerBar] - '1', note);
            }
            // Runs for the striking cell as well as for dashes, and lengthens all tones of a chord
            // together. At a Step of 2, "1--." gives a note of 6 sixteenths.
            for (std::size_t held = firstHeld; held < notes.size(); ++held)
                notes[held].Length += track.Step;
        }
        sectionStart += length;
    }
    return notes;
}

} // namespace halvorn
