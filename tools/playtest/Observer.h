#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace halvorn {

/// How one fight went.
struct FightRecord {
    std::string Map;
    int Level = 0;
    float Seconds = 0;
    /// Until the first player's robot fell, or the level ended.
    float SecondsAlive = 0;
    /// From the closing of the gate.
    float BossSeconds = 0;
    int Kills = 0;
    int MostEnemiesInView = 0;
    int MostEnemiesAlive = 0;
    float LowestHealth = 1;
    /// The first player's health when the gate closed behind the boss.
    float HealthAtBoss = 1;
    int ScrapGained = 0;
    bool IsOver = false;
    bool IsWon = false;
};

/// Watches a playtest: what goes wrong, how each fight ends, and whether anything is still happening.
class Observer {
public:
    /// Errors are always printed; the rest of the log only when `isVerbose`.
    explicit Observer(bool isVerbose);

    /// After every frame.
    void Look();
    void Fail(std::string_view reason) { Log::Error("Playtest: {}", reason); }

    int ErrorCount() const { return _errorCount; }
    const std::vector<FightRecord>& Fights() const { return _fights; }
    int LevelsWon() const;
    int Kills() const;
    /// How many offers were bought on each visit to a shop.
    const std::vector<int>& ShopPurchases() const { return _shopPurchases; }
    /// Whether the first player's robot was alive when the last hint of the first fight went away.
    bool TutorialSurvived() const { return _tutorialSurvived; }
    bool HasLost() const { return !_fights.empty() && _fights.back().IsOver && !_fights.back().IsWon; }
    bool HasWonRun() const { return !_winningModules.empty(); }
    /// The ids of the first player's modules when a run was last won.
    const std::vector<std::string>& WinningModules() const { return _winningModules; }
    /// Whether the results of an ended run have been shown and closed.
    bool HasSeenResults() const { return _wereResultsOpen && !_areResultsOpen; }
    /// Whether the run has not moved on for far longer than any screen or fight takes.
    bool IsStuck() const;
    /// Of the save record and of every entity in every fight, once a second.
    uint64_t StateHash() const;

private:
    void Hear(LogLevel level, std::string_view text);
    void LookAtFight();
    void LookAtTutorial(bool isAlive);
    void LookAtShop();
    void CheckEntities();

    bool _isVerbose;
    int _errorCount = 0;
    LogSink _sink;
    std::vector<FightRecord> _fights;
    bool _isInFight = false;
    std::vector<int> _shopPurchases;
    bool _isInShop = false;
    int _offersLeft = 0;
    std::vector<std::string> _winningModules;
    bool _wereResultsOpen = false;
    bool _areResultsOpen = false;
    int64_t _killsBeforeFight = 0;
    int _scrapBeforeFight = 0;
    bool _tutorialSurvived = false;
    bool _hasTutorialEnded = false;
    /// The run level and whether it is being fought, and the frame since when.
    std::pair<int, bool> _stage{-1, false};
    int _stageFrame = 0;
    uint64_t _hash;
};

} // namespace halvorn
