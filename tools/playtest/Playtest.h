#pragma once

#include "app/Application.h"
#include "playtest/Bot.h"
#include "playtest/Observer.h"
#include "playtest/Photographer.h"

namespace halvorn {

/// How far a playtest goes.
enum class Goal { Menu, Fight, LevelWon, GameOver, RunWon };

/// The goals by their names on the command line.
const std::map<std::string, Goal>& GoalNames();

struct PlaytestOptions {
    Goal Until = Goal::LevelWon;
    uint64_t Seed = 1;
    int Players = 1;
    InputKind Input = InputKind::Keyboard;
    DifficultyType Difficulty = DifficultyType::Normal;
    bool IsInvulnerable = false;
    /// The robots stand still in a fight.
    bool IsIdle = false;
    /// The first player goes by the hints alone.
    bool IsNewcomer = false;
    /// Nobody takes an offer.
    bool KeepsBuilds = false;
    /// The second player leaves each fight for a while.
    bool Rejoins = false;
    bool IsVerbose = false;
    int Workers = 0;
    IVec2 Size{1280, 720};
    /// Empty for a temporary one.
    std::string DataFolder;
    /// The claim on a given data folder.
    const FolderLock* Claim = nullptr;
    /// Empty for no pictures.
    std::string ShotsFolder;
    int MonkeyFrames = 0;
    int FrameLimit = IntMax;
};

/// Plays the real application from a cold start, at a fixed step and as fast as it can.
class Playtest {
public:
    explicit Playtest(PlaytestOptions options);

    /// Whether nothing went wrong, and the goal was reached or the frames ran out.
    bool Run();
    /// One line of JSON.
    std::string Report() const;

private:
    void Step();
    void Direct();
    bool HasReached(Goal goal) const;
    void CheckNextRun();

    PlaytestOptions _options;
    Observer _observer;
    TemporaryFolder _temporaryFolder;
    Application _game;
    Bot _bot;
    std::optional<Photographer> _photographer;
    /// The goal, if it was reached; else "game-over" or "nothing".
    std::string _reached = "nothing";
    int _frames = 0;
    bool _hasPaused = false;
    bool _hasCheckedNextRun = false;
};

} // namespace halvorn
