/*
 * Runs every kind of enemy in a live fight beside a motionless robot and checks that each trait
 * promised in a table shows up in the game's own state. The same table supplies the level content
 * handed to the fixture's base, so each kind under test is also known to the horde. A trial clears
 * the stage, adds a wounded onlooker and then the subject, and steps frame by frame while a
 * watcher collects what it sees. Trials are repeated and their results merged, because placement
 * varies. A last pass goes through the asset catalog, so that a kind absent from the table is
 * noticed.
 */
#include "control/MovementController.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "support/FirstFight.h"

#include <map>
#include <set>

namespace halvorn {
namespace {

NAMED_ENUM(Trait, Hurts, Pushes, Poisons, Slows, Repairs, Rouses, Sprints, Recharges, Emerges, BlowsUp, Spills, Helps);
using enum Trait;

/// What each kind's description promises. A kind that is missing here fails the test.
const std::map<std::string, std::set<Trait>> Promises{
    {"auger", {Hurts, Emerges}},
    {"bull", {Hurts, Pushes, Sprints}},
    {"clipper", {Hurts, Sprints}},
    {"coil", {Hurts, Recharges}},
    {"cow", {Hurts}},
    {"crusher", {Hurts, Pushes}},
    {"furnace", {Hurts, Recharges}},
    {"gunner", {Hurts}},
    {"heron", {Hurts}},
    {"hornet", {Hurts}},
    {"hound", {Hurts}},
    {"icebox", {Hurts, Slows}},
    {"keg", {Hurts, BlowsUp}},
    {"mender", {Hurts, Repairs}},
    {"pup", {Helps}},
    {"reaper", {Hurts, Emerges}},
    {"salamander", {Hurts}},
    {"sentry", {Helps}},
    {"siren", {Rouses}},
    {"skip", {Hurts, Spills}},
    {"spitter", {Hurts, Poisons}},
    {"stoker", {Hurts, Pushes}},
    {"tick", {Hurts, Emerges}},
    {"toad", {Hurts}},
    {"warden", {Hurts, Pushes, Recharges}},
};

/// Every first fight knows all kinds, and has none of them until a test adds one. Whatever is drawn is a tick.
ApplicationOptions WithEveryKind() {
    // This entry gives no weight, while every entry from the table, a second tick among them, has
    // weight 0 and is there only to make the kind known.
    std::string kinds = R"({"entity": "enemies/tick"})";
    for (const auto& [name, traits] : Promises)
        kinds += fmt::format(R"(, {{"entity": "enemies/{}", "weight": 0}})", name);
    std::string mixes = R"("all": {"abstract": true, "spawns": {"startSpawnChance": 0, "startEntities": [)" + kinds;
    mixes += R"(], "groupEntities": [], "waveEntities": []}})";
    for (const MapThemeType theme : EnumValues<MapThemeType>()) {
        std::string name(EnumName(theme));
        name[0] = static_cast<char>(std::tolower(name[0]));
        mixes += fmt::format(R"(, "{}": {{"base": ["maps/tiers/normal", "maps/themes/rubbish", "./all"]}})", name);
    }
    ApplicationOptions options;
    // The string is joined outside fmt::format, so both closing braces are literal: one ends the
    // assets, the other the document.
    options.Engine.ExtraContent.push_back(
        {"maps/normal.json", R"({"asset": "MapConfiguration", "assets": {)" + mixes + "}}"});
    return options;
}

/// A player who stands still and never fires, one machine on trial, and a wounded tick that looks on.
class Enemies : public FirstFight {
protected:
    Enemies() : FirstFight(WithEveryKind()) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FirstFight::SetUp());
        Build().Remove(EquipmentType::Drone);
        ASSERT_TRUE(Game.EnterGame());
        Horde().AddEntityValue(Robot().EntityIndex(), EntityValueDataType::General_DodgeChance, 0, -1);
        _start = Robot().Position();
    }

    /// Watches until everything promised has been seen, or the time is up.
    std::set<Trait> Try(const std::string& name, const std::set<Trait>& promises) {
        // Clearing comes first because it kills enemies, the onlooker included, and records the
        // robot's speed before the subject can change it.
        ClearStage();
        _onlooker = Add("tick", Team::Enemy);
        Record(_onlooker)._canAttack = false;
        // Half health leaves room both ways: a rise shows that the subject repairs, a fall that it
        // fights for the player.
        Record(_onlooker)._normalizedHealth = Wounded;
        _subject = Add(name, promises.contains(Helps) ? Team::Player : Team::Enemy);
        Record(_subject)._normalizedShield = 0;

        std::set<Trait> seen;
        for (int frame = 0; frame < FrameLimit && !std::ranges::includes(seen, promises); ++frame) {
            if (promises.contains(Sprints))
                StrikeSubject();
            // A spilling kind is killed only once it has been seen to hurt, since a dead one could
            // no longer show that.
            if (promises.contains(Spills) && seen.contains(Hurts))
                Record(_subject)._normalizedHealth = 0;
            // The onlooker would shove the robot across the level.
            Robot().MovementController()->Teleport(_start);
            Game.Step();
            Watch(seen);
        }
        return seen;
    }

private:
    // With up to four attempts in the test, a kind gets at most 4 * 720 = 2880 watched frames.
    static constexpr int FrameLimit = 720;
    /// Enough for a fuse to burn down.
    static constexpr int SettlingFrames = 45;
    static constexpr float Wounded = 0.5f;

    static EntityInstanceData& Record(int index) { return Horde().Entities()[index]; }
    static float SpeedOf(int index) { return Horde().EntityValues()[index].MovementSpeedModifier.Value(); }

    // Finds the kind by the address of its asset, and its place in the horde's list is the number
    // AddSummon takes. The asset must be in that list, which WithEveryKind sees to.
    static int Add(const std::string& name, Team team) {
        const auto kinds = Horde().EntityConfigurations();
        const auto kind = std::ranges::find(kinds, &GetAsset<EntityConfiguration>("enemies/" + name)) - kinds.begin();
        const int index = Horde().AddSummon(Robot().EntityIndex(), team, -1, static_cast<int>(kind), false);
        if (index < 0)
            throw std::runtime_error("there is no room beside the player");
        return index;
    }

    /// A hit is counted for one frame, from after the counters' reset.
    void StrikeSubject() const {
        // The index is passed as an argument because a coroutine keeps its parameters, whereas a
        // capture would be lost with the temporary lambda at the end of this statement.
        StartRoutine(&Robot(), [](int index) -> Routine {
            co_await Until(FramePoint::Update);
            ++Record(index)._getHitCountPerFrame;
        }(_subject));
    }

    // The robot is healed after the settling frames, as dying enemies may still harm it during
    // them, and its speed is read last as the baseline for Slows.
    void ClearStage() {
        KillEnemies();
        Game.Step(SettlingFrames);
        Self()._normalizedHealth = 1;
        Self()._poisoned = -1;
        _playerSpeed = SpeedOf(Robot().EntityIndex());
    }

    // Only adds traits, so one that shows for a single frame stays seen. Unpromised traits may be
    // noted too, such as BlowsUp for a spilling kind that Try has killed; the test asks only for
    // the promised ones.
    void Watch(std::set<Trait>& seen) const {
        const auto note = [&](Trait trait, bool happened) {
            if (happened)
                seen.insert(trait);
        };
        const EntityInstanceData& subject = Record(_subject);
        const auto isEnemy = [](const auto& other) { return other._team == Team::Enemy && other.IsAlive(); };
        // Both counters must rise in the same frame, so a hit the subject lands on somebody else
        // is not enough.
        note(Hurts, subject._hitOtherCountPerFrame > 0 && Self()._getHitCountPerFrame > 0);
        note(Pushes, Length(Self()._externalForce) > 1);
        note(Poisons, Self()._poisoned > 0);
        note(Slows, SpeedOf(Robot().EntityIndex()) < _playerSpeed);
        note(Repairs, Record(_onlooker)._normalizedHealth > Wounded);
        note(Helps, Record(_onlooker)._normalizedHealth < Wounded);
        note(Rouses, SpeedOf(_onlooker) > 0);
        note(Sprints, SpeedOf(_subject) > 0);
        note(Recharges, subject._normalizedShield > 0.5f);
        note(Emerges, subject._state == EntityState::Spawning);
        note(BlowsUp, !subject.IsAlive());
        // The dead subject is not counted and the onlooker is one living enemy, so a count of
        // three means that at least two more have appeared.
        if (!subject.IsAlive())
            note(Spills, std::ranges::count_if(Horde().Entities().first(Horde().MaximumEntities()), isEnemy) > 2);
    }

    Vec3 _start{0};
    float _playerSpeed = 0;
    int _subject = -1;
    int _onlooker = -1;
};

TEST_F(Enemies, DoWhatTheirDescriptionsSay) {
    for (const auto& [name, promises] : Promises) {
        // Where it is put down is drawn, and may be so near that its muzzle is past the robot.
        std::set<Trait> seen;
        // Traits from different attempts add up: Hurts in the first and Emerges in the second are
        // enough for the auger.
        for (int attempt = 0; attempt < 4 && !std::ranges::includes(seen, promises); ++attempt)
            seen.merge(Try(name, promises));
        for (const Trait trait : promises)
            EXPECT_TRUE(seen.contains(trait)) << name << ": " << EnumName(trait);
    }
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});

    // A rank keeps the name of its kind.
    for (const EntityConfiguration* kind : AssetCatalog::Instance()->All<EntityConfiguration>()) {
        const std::string& key = kind->Name().Key;
        // The key must match in full, so a stronger rank of the tick passes with
        // "enemies/tick.name" and a name of its own fails. Keys outside "enemies/" are let
        // through.
        const auto isItsName = [&](const auto& row) { return key == "enemies/" + row.first + ".name"; };
        EXPECT_TRUE(!key.starts_with("enemies/") || std::ranges::any_of(Promises, isItsName)) << key;
    }
}

} // namespace
} // namespace halvorn
