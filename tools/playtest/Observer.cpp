/*
 * Samples the game's global state after each frame and builds the record of a playtest from it.
 * `Look` first updates the stage and opens a record when a fight begins, then hands over to the
 * fight or the shop, and checks for the results last. Log messages arrive apart from this through
 * the sink, where `Hear` sorts faults from expected errors. The entity checks feed a running hash,
 * to which `StateHash` adds the save.
 */
#include "playtest/Observer.h"

#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/assets/RecordText.h"
#include "engine/base/Clock.h"
#include "horde/EntityManager.h"
#include "hud/TutorialController.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "playtest/MenuChoices.h"

namespace halvorn {
namespace {

constexpr int FramesPerSecond = 60;
// Patience is counted in frames, not in real time: 14400 for menus and 72000 for a fight.
constexpr int MenuPatienceFrames = 4 * 60 * FramesPerSecond;
constexpr int FightPatienceFrames = 20 * 60 * FramesPerSecond;

/// The game logs these as errors, but they are ordinary and lose nothing: the first in a busy fight, where only
/// history goes; the second when a prop happens to land across the only way to the boss, and is taken away again.
constexpr std::array<std::string_view, 2> ExpectedErrors{
    "Value was changed more than 3 times in one frame",
    "Map is broken, there is no way between start and end point. Removeing last Prop!"};

constexpr uint64_t EmptyHash = 0xCBF29CE484222325;

// Takes the hash so far and returns the next, so that several pieces can be chained. The order of
// the bytes matters.
uint64_t Hashed(uint64_t hash, std::span<const std::byte> bytes) {
    for (const std::byte byte : bytes)
        hash = (hash ^ static_cast<uint8_t>(byte)) * 0x100000001B3;
    return hash;
}

bool IsLiveEnemy(const EntityManager& horde, const EntityInstanceData& entity) {
    return entity.IsAlive() && entity._team == Team::Enemy && entity._prototyp < horde.EntityTypeCount();
}

// A prototype outside the configurations gets a general name instead of an index past the list.
std::string KindName(const EntityInstanceData& entity) {
    const auto kinds = EntityManager::Instance()->EntityConfigurations();
    return entity._prototyp >= 0 && entity._prototyp < std::ssize(kinds) ? kinds[entity._prototyp]->AssetName()
                                                                         : "a robot";
}

int EnemiesInView(const EntityManager& horde) {
    // A negative slot is dropped before it can be used as an index.
    return static_cast<int>(std::ranges::count_if(
        horde.VisibleEntities(), [&](int slot) { return slot >= 0 && IsLiveEnemy(horde, horde.Entities()[slot]); }));
}

int EnemiesAlive(const EntityManager& horde) {
    return static_cast<int>(std::ranges::count_if(
        horde.Entities(), [&](const EntityInstanceData& entity) { return IsLiveEnemy(horde, entity); }));
}

} // namespace

// The sink's callback holds `this`, so the observer has to stay at its address. `_isVerbose` and
// `_errorCount` are declared before `_sink` and are thus set before `Hear` can use them.
Observer::Observer(bool isVerbose)
    : _isVerbose(isVerbose), _sink([this](LogLevel level, std::string_view text) { Hear(level, text); }),
      _hash(EmptyHash) {}

void Observer::Hear(LogLevel level, std::string_view text) {
    // An expected error is recognised by a part of its text. It is not counted, and is printed
    // only when verbose.
    const bool isFault =
        level == LogLevel::Error &&
        std::ranges::none_of(ExpectedErrors, [text](std::string_view known) { return text.find(known) != text.npos; });
    _errorCount += isFault;
    if (isFault || _isVerbose)
        Log::Print(level, text);
}

void Observer::Look() {
    if (!PlayerManager::HasSaveData())
        return;
    const bool isInFight = LoadingManager::InGameScene() && LoadingManager::IsSettled();
    const SaveData& save = PlayerManager::SaveData();
    // A change of level, or between fighting and not fighting, restarts the patience that
    // `IsStuck` measures.
    if (const std::pair stage(save.Level, isInFight); std::exchange(_stage, stage) != stage)
        _stageFrame = Clock::Frame();
    // Holds only in the first frame of a fight. The save's totals are kept from that moment
    // because the record wants the difference: 40 kills before and 55 now make 15.
    if (!std::exchange(_isInFight, isInFight) && isInFight) {
        _fights.push_back({.Map = LevelManager::CurrentMap()->AssetName(), .Level = save.Level});
        _killsBeforeFight = save.KillCount;
        _scrapBeforeFight = save.Scrap;
    }
    // A finished fight's record stays as it is, even while its scene is still up. The step above
    // has added a record by now, so `back` is valid.
    if (isInFight && !_fights.back().IsOver)
        LookAtFight();
    if (!isInFight)
        LookAtShop();
    // "Results" is also the word when no node is selected, so it counts only after a loss or a won
    // run.
    _areResultsOpen = (HasLost() || HasWonRun()) && ScreenName() == "Results";
    _wereResultsOpen |= _areResultsOpen;
}

void Observer::LookAtFight() {
    const EntityManager& horde = *EntityManager::Instance();
    const SaveData& save = PlayerManager::SaveData();
    FightRecord& fight = _fights.back();
    // A pause adds nothing to any of the fight's times.
    const float seconds = UpdateManager::IsPaused() ? 0 : Clock::Delta();
    fight.Seconds += seconds;
    // Taken before the time is added, so that the health below is stored only in the frame where
    // the boss time leaves 0.
    const bool wasBossAlarmed = fight.BossSeconds > 0;
    fight.BossSeconds += horde.IsBossAlarmed() ? seconds : 0;
    fight.Kills = static_cast<int>(save.KillCount - _killsBeforeFight);
    fight.ScrapGained = save.Scrap - _scrapBeforeFight;
    if (const PlayerController* robot = save.PlayerDatas[0].CurrentInstance()) {
        fight.SecondsAlive += robot->IsDead() ? 0 : seconds;
        if (_fights.size() == 1)
            LookAtTutorial(!robot->IsDead());
        fight.LowestHealth = std::min(fight.LowestHealth, robot->EntityInstanceData()._normalizedHealth);
        if (!wasBossAlarmed && fight.BossSeconds > 0)
            fight.HealthAtBoss = robot->EntityInstanceData()._normalizedHealth;
    }
    // These walks over the entities run in one frame of 60, so a peak between two of them is not
    // recorded. Counting frames also ties the hash to the same points of the simulation.
    if (Clock::Frame() % FramesPerSecond == 0) {
        fight.MostEnemiesInView = std::max(fight.MostEnemiesInView, EnemiesInView(horde));
        fight.MostEnemiesAlive = std::max(fight.MostEnemiesAlive, EnemiesAlive(horde));
        CheckEntities();
    }

    fight.IsOver = horde.IsGameOver();
    if (fight.IsOver) {
        // A node that is still selected at the end means that the level was won and the run goes
        // on. Without one the run is over, and the save tells whether it was a victory.
        const bool hasRunEnded = LevelManager::SelectedNodeIndex() == LevelManager::NoSelection;
        fight.IsWon = !hasRunEnded || save.WasVictory();
        if (hasRunEnded && fight.IsWon) {
            // A later victory replaces the modules of an earlier one. `HasWonRun` depends on this
            // list having entries.
            _winningModules.clear();
            for (const CharacterModuleInstance& module : save.PlayerDatas[0].Equipment())
                _winningModules.push_back(module.GUID());
        }
    }
}

void Observer::LookAtTutorial(bool isAlive) {
    const TutorialController* tutorial = TutorialController::Instance();
    // Passes once, in the first frame that finds all hints done. A robot that falls later does not
    // change the answer.
    if (_hasTutorialEnded || !tutorial || tutorial->Index() < tutorial->EntryCount())
        return;
    _hasTutorialEnded = true;
    _tutorialSurvived = isAlive;
}

void Observer::LookAtShop() {
    const SaveData& save = PlayerManager::SaveData();
    // A bought offer is struck off the save's selections; a reroll fills them again.
    const auto offersLeft = static_cast<int>(
        std::ranges::count_if(save.SelectionsCharacterModules,
                              [](const auto& offer) { return offer.Collectable() != nullptr; }) +
        std::ranges::count_if(save.SelectionsItems, [](const auto& offer) { return offer.Collectable() != nullptr; }));
    const bool isInShop = ScreenName() == "Shop";
    // The first frame of a visit only opens a count, since the earlier number of offers does not
    // belong to this visit. After that, going from 6 offers to 5 adds 1, while a reroll from 2 to
    // 6 adds 0.
    if (isInShop && !_isInShop)
        _shopPurchases.push_back(0);
    else if (isInShop)
        _shopPurchases.back() += std::max(0, _offersLeft - offersLeft);
    _isInShop = isInShop;
    _offersLeft = offersLeft;
}

void Observer::CheckEntities() {
    for (const EntityInstanceData& entity : EntityManager::Instance()->Entities()) {
        if (entity.IsEmpty())
            continue;
        // The first bad entity ends the check, so its values and those of the entities after it
        // stay out of the hash this time.
        if (!IsFinite(entity._position) || !std::isfinite(entity._normalizedHealth))
            return Fail(fmt::format("entity {} ({}, {}, {}) has a position or health that is not finite", entity._id,
                                    KindName(entity), EnumName(entity._state), EnumName(entity._team)));
        // Only position and health are copied out for hashing. Their raw bytes are used, so even a
        // tiny difference shows.
        const Vec4 state(entity._position, entity._normalizedHealth);
        _hash = Hashed(_hash, std::as_bytes(std::span(&state, 1)));
    }
}

int Observer::LevelsWon() const {
    // A fight still going on has `IsWon` false and does not count.
    return static_cast<int>(std::ranges::count(_fights, true, &FightRecord::IsWon));
}

int Observer::Kills() const {
    int kills = 0;
    for (const FightRecord& fight : _fights)
        kills += fight.Kills;
    return kills;
}

bool Observer::IsStuck() const {
    // A fight that began at frame 1000 counts as stuck from frame 73001 on.
    return Clock::Frame() - _stageFrame > (_isInFight ? FightPatienceFrames : MenuPatienceFrames);
}

// Leaves `_hash` untouched, so asking does not alter later results. Without save data, the
// entities' hash stands alone.
uint64_t Observer::StateHash() const {
    if (!PlayerManager::HasSaveData())
        return _hash;
    const std::string save = RecordText::Write(PlayerManager::SaveData());
    return Hashed(_hash, std::as_bytes(std::span(save)));
}

} // namespace halvorn
