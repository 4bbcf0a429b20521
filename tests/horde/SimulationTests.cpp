/*
 * Runs the horde's jobs without the game around them, on a square floor that each test fills by
 * hand. Begin loads a handful of kinds from the text below and builds the state and the jobs, Add
 * files an entity in a slot and a bucket, and Step schedules one frame and waits for it. Tests
 * keep references to the records and read the results there between steps. Settings are changed
 * before Begin. The view, the players and the time live in the fixture and are handed over anew
 * with each step.
 */
#include "data/DataContent.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/assets/ContentTypes.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Image.h"
#include "horde/jobs/GoreFlight.h"
#include "horde/jobs/HordeSimulation.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace halvorn {
namespace {

using enum EntityState;

// Kinds build on "unarmed" and override single fields. It has no rate of fire, and the gunner's 20
// rounds per minute make one attack every 3 seconds. Its burst amount of 2 comes on top of the
// first volley, so an attack has three.
constexpr char Kinds[] = R"({"asset": "EntityConfiguration", "assets": {
  "unarmed": {"movementSpeed": 4, "rotationSpeed": 10, "attackRange": 1.5, "usePrediction": false,
              "hitSpheres": [{}, {"radius": 0.5}, {}]},
  "gunner": {"base": "./unarmed", "attackRange": 7, "attackSpawnDelay": 0.2, "attackBurstAmount": 2,
             "attackBurstInterval": 0.1,
             "modifiers+": [{"stat": "General_MaxHealth", "base": 50}, {"stat": "Attack_RoundsPerMinute", "base": 20}]},
  "digger": {"base": "./unarmed", "animationClips": {"Spawning": "clips/crawler/spawn"}},
  "gore": {"base": "./unarmed"},
  "crate": {"base": "./unarmed", "radius": 0.9},
  "spawns": {"asset": "TestSpawns", "startEntities": [{"entity": "./unarmed"}, {"entity": "./gunner"}, {"entity": "./digger"}],
             "waveEntities": [{"entity": "./digger"}]}
}})";
// Has to follow the catalog's numbering: start entities in their order, then gore, then props. The
// digger appears again among the wave entities but keeps its number.
enum Kind { Unarmed, Gunner, Digger, GoreChunk, Crate };

// Wraps the spawn data in an asset, so that it can be written in the same text as the kinds it
// names.
struct TestSpawns : Asset {
    void Describe(Fields& fields) override { Spawns.Describe(fields); }

    SpawnData Spawns;
};

/// The jobs alone, on a walled square of floor with one player in the middle, seen from straight above.
class Simulation : public testing::Test {
protected:
    static constexpr int Size = 64;
    static constexpr float FrameTime = 1.f / 60;
    static constexpr Vec3 Middle{32.3f, 0, 32.3f};

    void Begin(int workers = 0) {
        EngineOptions options{.LoadsContentFolder = false,
                              .ExtraContent = ShippedContent({"clips/crawler", "models/rigs", "models/palette"}),
                              .Workers = workers};
        options.ExtraContent.push_back({"kinds.json", Kinds});
        options.RegisterContent = [](ContentTypes& types) {
            RegisterDataContent(types);
            types.AddAsset<TestSpawns>("TestSpawns");
        };
        _engine.emplace(std::move(options));

        // Void everywhere, then floor pasted two cells in from each side. That leaves cells 2 to
        // 61 walkable inside a ring of void two cells wide.
        Image layout({Size, Size}, {0, 255, 128, 255});
        layout.Paste(Image({Size - 4, Size - 4}, {255, 255, 128, 255}), {2, 2});
        const std::array props{&GetAsset<EntityConfiguration>("kinds/crate")};
        const EntityCatalog kinds({.Spawns = &GetAsset<TestSpawns>("kinds/spawns").Spawns,
                                   .Gore = &GetAsset<EntityConfiguration>("kinds/gore"),
                                   .Props = props});
        State.emplace(Settings, _weapons, kinds, BucketGrid(layout, 1), 1);
        Jobs.emplace(*State);
    }

    EntityInstanceData& Add(Kind kind, Vec3 position, EntityState state, Team team = Team::Enemy) {
        // Throws if no slot is free, so a test that lowers MaximumEntities must leave room for all
        // it adds.
        const int slot = State->Slots.TakeSlot().value();
        const EntityInstanceData record(slot, -1, team, position, NoRotation, Vec3(1), kind, 0, 1, 0, Time, -1, -1);
        // Gore is filed among the dead from the start, everything else among the living.
        EXPECT_TRUE(State->Place(record, State->Grid.PositionToIndex(position), kind == GoreChunk));
        State->Slots.StatsOf(slot) = EntityValueData::CreateEntityValueData(State->Kinds[kind]);
        State->Slots[slot].SetState(state);
        // The time of 0.1 marks a chaser as alerted long ago, as the clock starts at 10. -1 stands
        // for not alerted.
        State->Slots[slot]._alertedTime = state == Approaching ? 0.1f : -1;
        return State->Slots[slot];
    }

    void Step(int frames = 1) {
        const Mat4 fromAbove = glm::scale(Mat4(1), Vec3(0.05f)) * glm::mat4_cast(Euler(-90, 0, 0));
        for (int i = 0; i < frames; ++i) {
            Jobs->ResetPerFrameValues();
            // Time moves on before it is passed, so after a step it equals the time the jobs
            // worked with.
            Jobs->Schedule({.Time = Time += FrameTime,
                            .DeltaTime = FrameTime,
                            .FrameCount = ++_frame,
                            .View = View,
                            .ToViewpointMatrix = fromAbove,
                            .Players = Players});
            // Waiting here lets the tests read and write records while no job is running.
            Jobs->LastJob().Complete();
        }
    }

    // Checks that grid and records agree: a living entity stands in exactly one bucket, anyone
    // else in none. Free places must match the fill count, and nobody may be filed in a blocked
    // bucket or far from the one it stands in.
    void ExpectEveryoneFiledOnce() {
        std::vector<int> filings(State->Slots.Count());
        for (const EntityBucket& bucket : State->Grid.Buckets()) {
            EXPECT_EQ(std::ranges::count(bucket._entityInBucket, -1), 4 - bucket._fillAmount);
            for (const int slot : bucket._entityInBucket) {
                if (slot >= 0) {
                    ++filings[slot];
                    EXPECT_FALSE(bucket.IsBlocked());
                    EXPECT_LT(Distance(State->Slots[slot]._position, bucket.CenterPosition()), 1);
                }
            }
        }
        for (int slot = 0; slot < State->Slots.Count(); ++slot)
            EXPECT_EQ(filings[slot], State->Slots[slot].IsAlive()) << slot;
    }

    Simulation() {
        Settings.WallAvoidRange = 5;
        Settings.EntityAvoidRange = 2;
    }

    HordeSettings Settings;
    // Covers the whole floor unless a test narrows it.
    FloorView View{0, Size, 0, Size, Size, 0};
    // The player carries the id -1, which a hunter takes as its target. It is not the same as
    // NoTarget.
    std::vector<TargetCandidate> Players{{Middle, Vec3(0), -1}};
    float Time = 10;

private:
    std::optional<TestEngine> _engine;
    WeaponRegistry _weapons;
    int _frame = 0;

protected:
    // Declared after the engine, with the jobs last, so destruction runs the other way: jobs,
    // state, then engine.
    std::optional<HordeState> State;
    std::optional<HordeSimulation> Jobs;
};

TEST_F(Simulation, AnEnemyThatSeesThePlayerWakesItsNeighbours) {
    Begin();
    // At 7 units the lookout notices the player, at 14 the neighbour does not. The sleeper is 20
    // from the player and 27 from the lookout, too far for either to wake it.
    const auto& lookout = Add(Unarmed, Middle + Vec3(7, 0, 0), Idle);
    const auto& neighbour = Add(Unarmed, Middle + Vec3(14, 0, 0), Idle);
    const auto& sleeper = Add(Unarmed, Middle + Vec3(-20, 0, 0), Idle);
    Step();
    EXPECT_EQ(lookout._state, Alerted);
    EXPECT_EQ(neighbour._state, Idle);

    for (int frame = 0; frame < 60 && neighbour._state == Idle; ++frame)
        Step();
    EXPECT_EQ(neighbour._state, Alerted);
    EXPECT_EQ(neighbour._previousState, Idle);
    // The alarm is passed on about three quarters of a second after the lookout's own, give or
    // take two frames.
    EXPECT_NEAR(Time - lookout._alertedTime, 0.75f, 0.03f);

    Step(300);
    EXPECT_LT(Distance(neighbour._position, Middle), 2.1f);
    EXPECT_EQ(neighbour._targetId, -1);
    EXPECT_EQ(neighbour._attackTime, -1) << "without a rate of fire it never attacks";
    EXPECT_EQ(sleeper._state, Idle);

    Players.clear();
    Step();
    EXPECT_EQ(neighbour._state, Idle);
    EXPECT_EQ(neighbour._targetId, EntityInstanceData::NoTarget);
}

TEST_F(Simulation, AnAttackFiresItsVolleysOnTimeAndThenPauses) {
    Begin();
    const auto& gunner = Add(Gunner, Middle + Vec3(0, 0, -6), Approaching);
    // The time of the first step, from which the attack's delay runs.
    const float start = Time + FrameTime;
    std::vector<float> volleys;
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        if (gunner._spawnAttackState == EntitySpawnAttackState::SpawnAttackThisFrame)
            volleys.push_back(Time - start);
    }
    // The first volley comes after the delay of 0.2, two more follow 0.1 apart, and the next
    // attack starts 3 seconds after the first.
    const std::vector<float> expected{0.2f, 0.3f, 0.4f, 3.2f, 3.3f};
    // 200 frames last 3.33 seconds, so the fifth volley, due at 3.3, may just miss the end. A
    // sixth would make at() throw and fail the test.
    ASSERT_GE(volleys.size(), expected.size() - 1);
    for (size_t i = 0; i < volleys.size(); ++i)
        EXPECT_NEAR(volleys[i], expected.at(i), 2.5f * FrameTime) << i;
}

TEST_F(Simulation, AGunnerWalksRoundAPropThatHidesThePlayer) {
    Begin();
    Add(Crate, Middle + Vec3(0.2f, 0, -3), Idle, Team::NeutralFriendly);
    Step();
    // At 6 units the player is already within the range of 7, so only the crate in between can
    // keep the gunner from attacking at once.
    const auto& gunner = Add(Gunner, Middle + Vec3(0, 0, -6), Approaching);
    Step(10);
    EXPECT_EQ(gunner._state, Approaching);
    Step(120);
    EXPECT_GT(gunner._attackTime, 0);
    EXPECT_GT(std::abs(gunner._position.x - Middle.x), 0.5f);
}

TEST_F(Simulation, AFrozenEnemyStandsStillButCanBePushed) {
    Begin();
    auto& enemy = Add(Unarmed, {10.5f, 0, 10.5f}, Approaching);
    // Five seconds outlast the 90 frames of this test, so the enemy is frozen during the push as
    // well.
    enemy._freezeEndTime = Time + 5;
    Step(30);
    EXPECT_EQ(enemy._position, Vec3(10.5f, 0, 10.5f));

    enemy.SetExternalForce({12, 0, 0});
    Step(60);
    // About 1.58 units, from bucket 10 into bucket 12, so the check below also covers refiling a
    // pushed enemy.
    EXPECT_NEAR(enemy._position.x, 10.5f + 5 * 0.95f / 3, 0.1f);
    ExpectEveryoneFiledOnce();
}

TEST_F(Simulation, AnEnemyKilledWhileSpawningDiesOnceItIsOut) {
    Begin();
    auto& digger = Add(Digger, {10.5f, 0, 10.5f}, Spawning);
    digger._normalizedHealth = 0;
    // After half a second the digger is still coming out and its death has to wait. It follows
    // within the next 40 frames.
    Step(30);
    EXPECT_EQ(digger._state, Spawning);
    Step(40);
    EXPECT_EQ(digger._state, Dead);
    EXPECT_EQ(State->Grid[digger._bucketIndex]._fillAmountDead, 1);
}

TEST_F(Simulation, ASummonFollowsItsPlayerFightsDrawsFireAndExpires) {
    Begin();
    auto& summon = Add(Gunner, Middle + Vec3(-15, 0, 0), Alerted, Team::Player);
    summon._expirationTime = Time + 12;
    // Add only fills the slot and the grid, so the list of summons is filled by hand.
    State->Slots.AddPlayerSummon(summon._id);
    Step(300);
    EXPECT_LT(Distance(summon._position, Middle), 3);
    EXPECT_EQ(summon._attackTime, -1);

    Players[0].Position.x += 3;
    const auto& enemy = Add(Unarmed, summon._position + Vec3(-2, 0, 2), Approaching);
    Step(90);
    // The two choose each other, though the player is there for the enemy to hunt.
    EXPECT_EQ(summon._targetId, enemy._id);
    EXPECT_EQ(enemy._targetId, summon._id);
    EXPECT_GT(summon._attackTime, 0);

    Step(210);
    // Ten of the twelve seconds are over. The enemy never attacks, so the loss comes from age
    // alone: 0.4 is what the 2 remaining seconds are of the last 5.
    EXPECT_NEAR(summon._normalizedHealth, 0.4f, 0.01f);
    // 725 frames in all make 12.08 seconds, just past the expiry.
    Step(125);
    EXPECT_EQ(summon._state, Dead);
    State->Slots.RemovePlayerSummon(summon._id);
    EXPECT_TRUE(State->Slots.PlayerTeam().empty());
}

TEST_F(Simulation, PlacesAreKeptFreedAndWaitedFor) {
    // Two places for three entities of a kind, so that one must wait.
    Settings.MaximumVisibleEntitiesOfType = 2;
    Players.clear();
    Begin();
    auto& a = Add(Unarmed, {10.5f, 0, 10.5f}, Idle);
    auto& b = Add(Unarmed, {20.5f, 0, 10.5f}, Idle);
    const auto places = [&] {
        const auto list = State->Visible.PlacesOf(Unarmed);
        return std::vector(list.begin(), list.end());
    };
    Step();
    auto& waiter = Add(Unarmed, {50.5f, 0, 10.5f}, Idle);
    Step();
    // The third is in view and marked visible, but has no place.
    EXPECT_EQ(places(), (std::vector{a._id, b._id}));
    EXPECT_TRUE(waiter._isVisible);

    View.TopRightX = View.BottomRightX = 40;
    Step();
    EXPECT_FALSE(waiter._isVisible) << "it leaves although it never had a place";
    EXPECT_EQ(State->Visible.Leaving().size(), 1u);

    View = {15, Size, 15, Size, Size, 0};
    Step();
    // The waiter takes over the place that a left, and b stays second. Places are not moved up
    // when one becomes free.
    EXPECT_EQ(places(), (std::vector{waiter._id, b._id}));
    EXPECT_FALSE(a._isVisible);
}

TEST_F(Simulation, ASlotIsReusedOnlyOnceItHasLeftTheView) {
    Settings.MaximumEntities = 1;
    Begin();
    auto& enemy = Add(Unarmed, {10.5f, 0, 10.5f}, Idle);
    Step();
    // Released while in view, the slot is held back until a step has taken it out of the visible
    // lists.
    State->Release(enemy);
    EXPECT_FALSE(State->Slots.TakeSlot());
    Step();
    EXPECT_TRUE(State->Slots.TakeSlot());
    ExpectEveryoneFiledOnce();
}

TEST_F(Simulation, GoreBouncesReportsItsHitsAndComesToRest) {
    Settings.GoreGravity = -15;
    Settings.GoreBounceSpeedDampening = {0.4f, 0.4f};
    // Without a chance to dissolve on a bounce, the chunk must bounce on until it rests.
    Settings.GoreBounceDissolveChance = 0;
    Begin();
    auto& chunk = Add(GoreChunk, {10.5f, 1, 10.5f}, Dead, Team::NeutralFriendly);
    chunk.SetArc(GoreFlight::Launch(chunk._position, Normalized(Vec3(1, 1, 0)), 5, Time));
    size_t bounces = 0;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        // Hits are added up after each step, since they are reported frame by frame.
        bounces += Jobs->GoreHits().size();
    }
    EXPECT_GE(bounces, 2u);
    EXPECT_EQ(chunk.Arc().StartSpeed, 0);
    EXPECT_FLOAT_EQ(chunk._position.y, 0.075f);
    // By plain ballistics a throw of 5 at 45 degrees from height 1 first lands near x = 12.8, so
    // getting past 13 takes a bounce.
    EXPECT_GT(chunk._position.x, 13);
    EXPECT_EQ(chunk._bucketIndex, State->Grid.PositionToIndex(chunk._position));
}

TEST_F(Simulation, AChunkThatFindsNoRoomLeavesTheGridButKeepsItsSlot) {
    // Four chunks for the heap and the one that is thrown use up every slot.
    Settings.MaximumEntities = 5;
    Settings.GoreBounceDissolveChance = 0;
    Begin();
    for (int i = 0; i < EntityBucket::MaxNumberOfDeadEntitiesPerBucket; ++i) {
        // At x = 11.2, 11.4, 11.6 and 11.8 they fill the places for the dead in bucket (11, 10).
        // Their arcs have no speed, so they stay there.
        auto& heap = Add(GoreChunk, {11.2f + 0.2f * i, 0.075f, 10.5f}, Dead, Team::NeutralFriendly);
        heap.SetArc({.StartPosition = heap._position, .StartTime = Time});
    }
    auto& chunk = Add(GoreChunk, {10.5f, 1, 10.5f}, Dead, Team::NeutralFriendly);
    chunk.SetArc(GoreFlight::Launch(chunk._position, Normalized(Vec3(1, 1, 0)), 3, Time));
    Step(60);

    const auto isFiled = [&](int slot) {
        return std::ranges::any_of(State->Grid.Buckets(), [&](const EntityBucket& bucket) {
            return std::ranges::count(bucket._entityInBucket, slot) +
                       std::ranges::count(bucket._deadEntityInBucket, slot) >
                   0;
        });
    };
    EXPECT_FALSE(isFiled(chunk._id));
    EXPECT_EQ(chunk._state, Dead);
    // The chance to dissolve on a bounce is 0, so only the lack of room can have started this.
    EXPECT_GE(chunk._dissolveTime, 0);
    EXPECT_EQ(State->Grid[IVec2(11, 10)]._fillAmountDead, 4);
    Step(10);
    EXPECT_FALSE(State->Slots.TakeSlot()) << "a slot is handed out only once its corpse has dissolved in view";
}

TEST_F(Simulation, AHordeOnWorkerThreadsClosesInRoundAWall) {
    Begin(3);
    // Seven cells of wall at x = 26 stand between the chasers on the left and the player at 32.3.
    // Writing the grid directly does without a second layout.
    for (int y = 29; y < 36; ++y)
        State->Grid[IVec2(26, y)]._bucketState = BucketWalkableType::BlockedEdge;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 15; ++y) {
            const Vec3 corner = FromXZ(Vec2(x, y));
            // One enemy to a cell: 150 chasers, 50 of them gunners, and as many wanderers in the
            // far corner.
            Add(y % 3 == 0 ? Gunner : Unarmed, corner + Vec3(4.5f, 0, 25.5f), Approaching);
            Add(Unarmed, corner + Vec3(50.5f, 0, 4.5f), Wandering);
        }
    }
    Step(900);

    ExpectEveryoneFiledOnce();
    const auto chasers = std::ranges::count_if(State->Slots.Entities(), [](auto& e) { return e._alertedTime > 0; });
    const auto arrived = std::ranges::count_if(
        State->Slots.Entities(), [](auto& e) { return e._alertedTime > 0 && Distance(e._position, Middle) < 13; });
    // At least 150, as a wanderer may be alerted along the way and then counts as a chaser too.
    EXPECT_GE(chasers, 150);
    // One in ten may still be on its way after 15 seconds: of 150 chasers, 135 must be within 13
    // units.
    EXPECT_GE(arrived, chasers * 9 / 10);
}

} // namespace
} // namespace halvorn
