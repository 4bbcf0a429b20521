/*
 * Drives the application without a person at the controls. Run repeats one cycle: Direct forces
 * the circumstances that the options ask for, the bot acts, and Step advances the game by a fixed
 * frame and lets the observer look at it. Progress is judged from what the observer has gathered
 * and from the loading manager, so Run, Direct and Report all rest on the same records. Report is
 * for after Run, which settles the name of the goal that was reached.
 */
#include "playtest/Playtest.h"

#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/RecordText.h"
#include "players/PlayerManager.h"
#include "playtest/Monkey.h"

namespace halvorn {

// The report's form of a fight.
void Transfer(JsonValue& json, FightRecord& fight) {
    std::array<int, 2> seconds{RoundToInt(fight.Seconds), RoundToInt(fight.BossSeconds)};
    // Health is a fraction, clamped and written as a whole percentage: 0.456 becomes 46, and -0.2
    // becomes 0.
    int lowestHealth = RoundToInt(Clamp01(fight.LowestHealth) * 100);
    int healthAtBoss = RoundToInt(Clamp01(fight.HealthAtBoss) * 100);
    Fields fields(json);
    fields("level", fight.Level);
    fields("map", fight.Map);
    fields("won", fight.IsWon);
    fields("seconds", seconds[0]);
    fields("boss_seconds", seconds[1]);
    fields("kills", fight.Kills);
    fields("most_in_view", fight.MostEnemiesInView);
    fields("most_alive", fight.MostEnemiesAlive);
    fields("lowest_health_percent", lowestHealth);
    fields("health_at_boss_percent", healthAtBoss);
    fields("scrap", fight.ScrapGained);
}

namespace {

constexpr double FrameSeconds = 1.0 / 60;

/// The bot joins the monkey in every second turn of this length.
constexpr int MonkeyTurnFrames = 300;

/// Moments of a fight, in seconds.
constexpr float PauseTime = 12;
constexpr float LeaveTime = 15;
constexpr float RejoinTime = 25;

// Report fills this by position, so a field added or moved here must be matched there; two
// neighbouring ints would swap without a compile error.
struct Summary {
    std::string Reached;
    int Frames = 0;
    int LevelsWon = 0;
    int Kills = 0;
    int Errors = 0;
    std::string StateHash;
    std::vector<FightRecord> Fights;
    std::vector<int> ShopPurchases;
    bool TutorialSurvived = false;
    int SecondsAlive = 0;

    void Describe(Fields& fields) {
        FIELD(Reached);
        FIELD(Frames);
        fields("levels_won", LevelsWon);
        FIELD(Kills);
        FIELD(Errors);
        fields("state_hash", StateHash);
        FIELD(Fights);
        fields("shop_purchases", ShopPurchases);
        fields("tutorial_survived", TutorialSurvived);
        fields("seconds_alive", SecondsAlive);
    }
};

ApplicationOptions GameOptions(const PlaytestOptions& options, const TemporaryFolder& temporaryFolder) {
    ApplicationOptions game;
    game.Engine.DataFolder = options.DataFolder.empty() ? temporaryFolder.Path() : options.DataFolder;
    game.Engine.Claim = options.Claim;
    game.Engine.Seed = options.Seed;
    // With the time taken from the seed too, the engine's start depends on the options and not on
    // the clock.
    game.Engine.WallTime = static_cast<double>(options.Seed);
    game.Engine.Workers = options.Workers;
    game.Engine.Machine.Display = options.ShotsFolder.empty() ? DisplayKind::Headless : DisplayKind::Offscreen;
    game.Engine.Machine.Size = options.Size;
    return game;
}

} // namespace

const std::map<std::string, Goal>& GoalNames() {
    static const std::map<std::string, Goal> names{{"menu", Goal::Menu},
                                                   {"fight", Goal::Fight},
                                                   {"level-won", Goal::LevelWon},
                                                   {"game-over", Goal::GameOver},
                                                   {"run-won", Goal::RunWon}};
    return names;
}

// Members are initialised in the order of the header: the game's options need the temporary
// folder's path, so the folder must stay declared before the game. Destruction runs backwards, so
// the game is gone before its folder. The initialisers read _options, as the parameter has been
// moved from.
Playtest::Playtest(PlaytestOptions options)
    : _options(std::move(options)), _observer(_options.IsVerbose), _game(GameOptions(_options, _temporaryFolder)),
      _bot(_options.Input, _options.Players, _options.Difficulty, _options.Seed) {
    _bot.SetIdle(_options.IsIdle);
    _bot.SetNewcomer(_options.IsNewcomer);
    _bot.SetKeepsBuilds(_options.KeepsBuilds);
    if (!_options.ShotsFolder.empty())
        _photographer.emplace(_game.GetEngine(), _options.ShotsFolder);
}

bool Playtest::Run() {
    while (!HasReached(_options.Until) && _frames < _options.FrameLimit) {
        if (_observer.IsStuck()) {
            _observer.Fail(fmt::format("stuck on the screen {}", ScreenName()));
            break;
        }
        if (HasReached(Goal::GameOver))
            break;
        Direct();
        _bot.Act();
        Step();
    }
    // With the goal level-won, a lost game is reported as game-over, while a run that used up its
    // frames matches no goal and stays at "nothing".
    const Goal end = HasReached(Goal::GameOver) ? Goal::GameOver : _options.Until;
    for (const auto& [name, goal] : GoalNames())
        if (goal == end && HasReached(goal))
            _reached = name;
    // Settled before the monkey plays, because its frames raise _frames as well and could make a
    // stuck or lost run look like one that used up its limit.
    const bool succeeded = HasReached(_options.Until) || _frames >= _options.FrameLimit;

    if (_options.MonkeyFrames > 0) {
        Monkey monkey(_options.Seed);
        // The bot sits out frames 0 to 299, joins for 300 to 599, sits out again from 600, and so
        // on. Direct is not called here, so nothing puts settings back that the monkey changes.
        for (int frame = 0; frame < _options.MonkeyFrames; ++frame) {
            // Left to itself the monkey would spend most of its time in the pause menu.
            if (frame / MonkeyTurnFrames % 2 == 1)
                _bot.Act();
            monkey.Act();
            Step();
        }
    }
    if (_photographer)
        _photographer->Take("Last");
    // Errors are counted at the very end, so those that the observer notes during the monkey's
    // frames fail the playtest too.
    return succeeded && _observer.ErrorCount() == 0;
}

// The observer must look before the goal is tested, since HasReached judges by its records.
void Playtest::Step() {
    _game.Step(FrameSeconds);
    ++_frames;
    _observer.Look();
    // At once, for the bot may go on into the next run and fight its way past that boss.
    if (!_hasCheckedNextRun && HasReached(Goal::RunWon)) {
        _hasCheckedNextRun = true;
        CheckNextRun();
    }
    if (_photographer)
        _photographer->Look();
}

/// Brings about what the bot would not do by itself.
void Playtest::Direct() {
    if (_options.IsInvulnerable && SettingsManager::IsInitialized())
        SettingsManager::IsInvulnerable().Change(true);
    // The game turns the overlay on by itself only where no pad is plugged in; beside the others' pads a player
    // turns it on in the settings.
    if (_options.Input == InputKind::Touch && SettingsManager::IsInitialized())
        SettingsManager::UseTouchUI().Change(true);
    // The lines below read the latest fight, and before the first one there is none.
    if (_observer.Fights().empty())
        return;
    // The pause comes once in a playtest, not once in each fight, for _hasPaused is never reset.
    // It is set in the last part of the condition, so an earlier failing part does not use it up.
    const FightRecord& fight = _observer.Fights().back();
    // The second player has index 1 and is away from 15 to 25 s of the fight, both ends included;
    // a fight that ends sooner brings the player back at once.
    if (_options.Rejoins)
        _bot.SetPresent(1, fight.IsOver || fight.Seconds < LeaveTime || fight.Seconds > RejoinTime);
    // A newcomer pauses when a hint tells it to.
    if (!_options.IsNewcomer && fight.Seconds > PauseTime && !std::exchange(_hasPaused, true))
        _bot.Pause();
}

bool Playtest::HasReached(Goal goal) const {
    switch (goal) {
    case Goal::Menu: return LoadingManager::IsSettled();
    case Goal::Fight: return !_observer.Fights().empty();
    // The win alone does not count: play goes on until the game is back in the main menu and has
    // finished loading.
    case Goal::LevelWon:
        return _observer.LevelsWon() > 0 && LoadingManager::InMainMenuScene() && LoadingManager::IsSettled();
    case Goal::GameOver: return _observer.HasLost() && _observer.HasSeenResults();
    case Goal::RunWon: break;
    }
    return _observer.HasWonRun() && _observer.HasSeenResults();
}

void Playtest::CheckNextRun() {
    const SaveData& save = PlayerManager::SaveData();
    const Loadout& boss = save.LevelMapNodes.back().Nodes[0].BossDatas[0]->Equipment();
    const auto& winner = _observer.WinningModules();
    // Only the boss's modules are projected to their GUIDs; the winner's list is compared as it
    // stands. Number and order must agree, so A B against B A fails. The save must also be at
    // level 0 already.
    if (save.Level != 0 || !std::ranges::equal(boss, winner, {}, &AbstractInstance::GUID))
        _observer.Fail("the next run's final boss does not wear the winner's build");
}

// The hash is padded to 16 hexadecimal digits, so 255 reads 00000000000000ff. The seconds alive
// are those of the first fight, or 0 without one.
std::string Playtest::Report() const {
    Summary summary{_reached,
                    _frames,
                    _observer.LevelsWon(),
                    _observer.Kills(),
                    _observer.ErrorCount(),
                    fmt::format("{:016x}", _observer.StateHash()),
                    _observer.Fights(),
                    _observer.ShopPurchases(),
                    _observer.TutorialSurvived(),
                    _observer.Fights().empty() ? 0 : RoundToInt(_observer.Fights().front().SecondsAlive)};
    return RecordText::Write(summary);
}

} // namespace halvorn
