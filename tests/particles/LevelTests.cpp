/*
 * Checks how particles work together with the rest of a running game: feedback for hits, particles
 * that follow a parent, room in the pools, calls made while the jobs run, and the reaction to low
 * memory. Most tests create particles through the manager, step the game and look at copies of the
 * living ones. The last test drives a game of its own, because it has to interrupt the loading
 * that the fixture has already finished.
 */
#include "ParticleLevel.h"

#include "control/MovementController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleEmissionConfiguration.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneObject.h"
#include "particles/ParticleRegistry.h"

#include <functional>

namespace halvorn {
namespace {

using enum ParticleRenderType;

class ParticlesInALevel : public ParticleLevel {
protected:
    ParticlesInALevel() : ParticleLevel(WithWorkers()) {}
    // Gives every test of this fixture a second check: an error logged at any time fails it, even
    // where the test body expects nothing about the log.
    void TearDown() override { EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>()); }

    /// A shot that starts inside the body in this slot.
    void Shoot(int target, Team team, int owner) {
        // The shot starts 0.2 to the left of a point inside the body and flies right, through that
        // point, so aim and distance play no part in the tests that use it.
        const Vec3 chest = Horde().Entities()[target]._position + Axis::Up * 1.1f;
        Particles().CreateParticle(Kind("shots/rivet"), team, owner, chest + Axis::Left * 0.2f, Axis::Right, -1,
                                   NoParentEntity, Weapon);
        Game.Step(3);
    }

private:
    static ApplicationOptions WithWorkers() {
        ApplicationOptions options;
        options.Engine.Workers = 2;
        return options;
    }
};

TEST_F(ParticlesInALevel, AHitShowsItsNumberSparksAndBarAndCountsForThePlayer) {
    const EntityInstanceData& enemy = AddEnemy({2, 0, 0});
    Game.Step(2);
    Shoot(enemy._id, Team::Player, Player().EntityIndex());
    EXPECT_LT(enemy._normalizedHealth, 1);
    // One hit of the test weapon deals 20, so the player's count has to reach at least that.
    EXPECT_GE(Player().PlayerData().DamageCount, 20);
    EXPECT_FALSE(Living("bits/spark").empty());
    ASSERT_EQ(Living("bars/enemy").size(), 1u);
    // The bar's width is the share of health left times the width of its kind, so at 0.9 health it
    // is nine tenths as wide as a full one.
    EXPECT_NEAR(Living("bars/enemy")[0].CurrentScale.x, enemy._normalizedHealth * Kind("bars/enemy").BaseScale().x,
                1e-3f);
}

TEST_F(ParticlesInALevel, WhenTheSecondOfThreePlayersLeavesTheThirdIsStillHitAndAllBarsFollow) {
    VirtualGamepad second(*InputSystem::Instance());
    VirtualGamepad third(*InputSystem::Instance());
    // The second pad is toggled twice, so its player joins and leaves again, while the third joins
    // in between. The 60 frames after each toggle let the robot come or go before the next one.
    for (VirtualGamepad* pad : {&second, &third, &second}) {
        Game.Step();
        PlayerManager::Instance()->TogglePlayer(pad->Device());
        Game.Step(60);
    }
    ASSERT_EQ(PlayerManager::Instance()->FindPlayerRobot(1), nullptr);
    // Two units apart is far more than the tolerance of 0.5 below, so a bar that followed the
    // wrong player would be noticed.
    Player(2).MovementController()->Teleport(Player().Position() + Axis::Right * 2.f);
    Game.Step(3);

    const EntityInstanceData& enemy = AddEnemy({-2, 0, 2});
    Shoot(Player(2).EntityIndex(), Team::Enemy, enemy._id);
    EXPECT_GT(Player(2).EntityInstanceData()._lastHitTime, 0);
    ASSERT_EQ(Living("bars/ammunition").size(), 2u);
    for (const ParticleData& bar : Living("bars/ammunition")) {
        EXPECT_GT(bar.CurrentScale.x, 0);
        // A player is stored as a negative parent: -1 is player 0 and -3 is player 2, as -1 - (-3)
        // = 2. The third player therefore keeps index 2 after the second has left.
        EXPECT_NEAR(bar.CurrentPosition.x, Player(-1 - bar.ParentEntityDataIndex).Position().x, 0.5f);
    }
}

TEST_F(ParticlesInALevel, AFoeFiresTheHotFormOfAPlayersShot) {
    ParticleRegistry registry;
    // Only the player's kind is registered here, so finding the hostile one shows that it was
    // brought in along with it.
    registry.Register(Kind("shots/rivet"));
    EXPECT_NE(registry.Find(Kind("hostile/rivet").Id()), nullptr);

    const Vec3 high = Player().Position() + Axis::Up * 6.f;
    // One shot for the player and two for the enemy, so the counts 1 and 2 below tell the two
    // forms apart. They start 6 above the player and fly up, away from all bodies on the ground.
    for (const Team team : {Team::Player, Team::Enemy, Team::Enemy})
        Particles().CreateShotParticle(Kind("shots/rivet"), team, -1, high, Axis::Up, 1, 0.5f, -1, NoParentEntity, -1);
    Particles().CreateShotParticle(Kind("enemy-shots/bolt"), Team::Enemy, -1, high, Axis::Up, 1, 0.5f, -1,
                                   NoParentEntity, -1);
    Game.Step();
    EXPECT_EQ(Living("shots/rivet").size(), 1u);
    EXPECT_EQ(Living("hostile/rivet").size(), 2u);
    EXPECT_EQ(Living("enemy-shots/bolt").size(), 1u);
}

TEST_F(ParticlesInALevel, AParticleDiesWithItsParentAndTheRestOfItsPoolGoesOn) {
    SceneObject& kept = SceneObject::Create("Kept");
    SceneObject& doomed = SceneObject::Create("Doomed");
    for (const SceneObject* parent : {&kept, &doomed})
        Particles().CreateParticle(Kind("status/aura"), Team::Player, -1, {}, {}, Particles().GetParentIndex(*parent));
    // Both auras live in the same pool. The step after this ends the one whose parent is gone, and
    // only then does the other parent move, which shows that its aura is still being updated.
    doomed.Destroy();
    Game.Step();
    kept.SetPosition({3, 1, 4});
    Game.Step();
    ASSERT_EQ(Living("status/aura").size(), 1u);
    EXPECT_EQ(Living("status/aura")[0].CurrentPosition, Vec3(3, 1, 4));
}

TEST_F(ParticlesInALevel, AGoneParentLeavesItsIndexToANewOneOnlyOnceNothingFollowsIt) {
    int firstIndex = -1;
    for (int round = 0; round < 40; ++round) {
        SceneObject& muzzle = SceneObject::Create("Muzzle");
        const int index = Particles().GetParentIndex(muzzle);
        // Asking again for the same object must not use up a second index.
        EXPECT_EQ(Particles().GetParentIndex(muzzle), index);
        if (round == 0)
            firstIndex = index;
        // However long the run, the parents that come and go share one place.
        EXPECT_EQ(index, firstIndex) << "round " << round;
        Particles().CreateParticle(Kind("status/aura"), Team::Player, -1, {}, {}, index);
        muzzle.Destroy();
        Game.Step();
        // Gone, but its flash has not yet been told.
        SceneObject& next = SceneObject::Create("Next");
        EXPECT_NE(Particles().GetParentIndex(next), index);
        next.Destroy();
        // These frames let the aura end and both indices come free. Without them the next round
        // could not get the first index again.
        Game.Step(3);
    }
    EXPECT_TRUE(Living("status/aura").empty());
}

TEST_F(ParticlesInALevel, AShieldsShimmerNeverTouchesAStrangerInItsOldSlot) {
    EntityInstanceData& enemy = AddEnemy({-2, 0, 2});
    const int slot = Player().EntityIndex();
    Horde().ModifyEntityValueData(slot, EntityValueDataType::General_MaxShield, ModBaseValue(500), 1);
    Horde().Entities()[slot]._normalizedShield = 1;
    const int stranger = Particles().CreateParticle(Kind("status/aura"), Team::Player, -1, {}, {});
    // The player's record now names a particle that is not a shimmer, as if the old shimmer had
    // ended and its slot had been taken by another. The hit has to notice this and create a new
    // shimmer instead of changing the aura.
    Horde().SetEntityShieldParticleIndex(slot, stranger);
    Game.Step(4);
    Shoot(slot, Team::Enemy, enemy._id);
    // The aura has no end in sight, so a kill time that is still huge shows that nobody made it
    // fade.
    EXPECT_GT(Particles().FindParticle(Additive, stranger)->KillTime, 1e6f);
    EXPECT_EQ(Living("shields/player").size(), 1u);
}

TEST_F(ParticlesInALevel, SpraysLeaveRoomForShotsAndTheirSlotsComeBack) {
    const auto& blast = GetAsset<ParticleEmissionConfiguration>("particles/explosions/large");
    for (int i = 0; i < 500; ++i)
        Particles().Emit(&blast, Player().Position(), Axis::Up, Team::Player, -1, 0, 1, 1, -1);
    // The sprays have used up what low priority may take, yet the shot below must still get a
    // slot, which an index of 0 or more proves.
    EXPECT_FALSE(Particles().IsFreeLowPriority(Additive));
    EXPECT_GE(Particles().CreateParticle(Kind("shots/rivet"), Team::Player, -1, Player().Position(), Axis::Up), 0);
    Particles().CreateGroundImpactFeedback({{}, IntMax, -1, BucketFloorBurnParticleSize::Big, false});
    Game.Step(100);
    EXPECT_TRUE(Living("bits/spark-far").empty());
    EXPECT_TRUE(Particles().IsFreeLowPriority(Additive));
}

TEST_F(ParticlesInALevel, WorkAskedForWhileTheJobsRunWaitsForTheEndOfTheFrame) {
    struct Asker : Component {
        Asker() : Component(UpdateStage::Animation, LateStage::Never) {}
        void Update() override {
            Particles().CreateParticleEndOfFrame(Kind("status/aura"), Team::Player, -1, {}, {}, -1, NoParentEntity, -1,
                                                 {this, [this](int index) { Index = index; }});
            // The callback writes `Index`, so if it is still -1 right after the call, the creation
            // was put off. Disabling the component then keeps it from asking again.
            HadToWait = Index < 0;
            SetEnabled(false);
        }
        int Index = -1;
        bool HadToWait = false;
    };
    const Asker& asker = SceneObject::Create("Asker").AddComponent<Asker>();
    Game.Step();
    EXPECT_TRUE(asker.HadToWait);
    EXPECT_NE(Particles().FindParticle(Additive, asker.Index), nullptr);
}

TEST_F(ParticlesInALevel, WhatReadsOrChangesThePoolsWhileTheJobsRunWaitsForThemFirst) {
    /// Asks one of the operations in each frame, between the start of the jobs and their end.
    struct Asker : Component {
        Asker() : Component(UpdateStage::Animation, LateStage::Never) {}
        void Update() override {
            // Once the list is used up nothing more is called. The operations refer to locals of
            // the test, so they may run only while its body does.
            if (Next < Operations.size())
                Operations[Next++]();
        }
        std::vector<std::function<void()>> Operations;
        std::size_t Next = 0;
    };
    SceneObject& muzzle = SceneObject::Create("Muzzle");
    // Looked up, faded and deleted below in that order, since deleting it any earlier would leave
    // the other calls without a particle.
    const int aura = Particles().CreateParticle(Kind("status/aura"), Team::Player, -1, {}, {});
    const int rivet = Kind("shots/rivet").Id();
    Asker& asker = SceneObject::Create("Asker").AddComponent<Asker>();
    // The first call in a frame ends the jobs' window, so each has a frame of its own.
    asker.Operations = {
        [&] { Particles().GetParentIndex(muzzle); },
        [&] {
            Particles().CreateParticleWithParentTransform(rivet, ParticleType::Default, Team::Player, -1, Vec2(1), 1, 0,
                                                          0, 1, muzzle, NoParentEntity, -1);
        },
        [&] { Particles().IsFreeLowPriority(Additive); },
        [&] { Particles().FindParticle(Additive, aura); },
        [&] { Particles().FadeOutParticle(Additive, aura, 0); },
        [&] { Particles().DeleteParticle(Additive, aura); },
    };
    Game.Step(static_cast<int>(asker.Operations.size()));
    EXPECT_EQ(asker.Next, asker.Operations.size());
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>());
}

TEST_F(ParticlesInALevel, LowMemoryLowersTheAtlasesUntilTheyAreAtTheirLowest) {
    SettingsManager::ParticleAtlasTextureSize().Change(ParticleAtlasTextureSize::Medium);
    Particles().OnLowMemory();
    EXPECT_TRUE(Game.Logged.Contains("ParticleAtlasTextureSize fromMedium to Low"));
    ASSERT_TRUE(Game.StepUntil([] { return !Particles().IsGeneratingAlases(); }));
    // The setting is already Low, so a second warning must not start the generation again.
    Particles().OnLowMemory();
    EXPECT_FALSE(Particles().IsGeneratingAlases());
}

TEST_F(ParticlesInALevel, AShimmerLastsWhileItsShieldHoldsAndEndsWhenItBreaks) {
    const EntityInstanceData& enemy = AddEnemy({-2, 0, 2});
    const int slot = Player().EntityIndex();
    Horde().ModifyEntityValueData(slot, EntityValueDataType::General_MaxShield, ModBaseValue(500), 1);
    const auto lifeLeftAfterAHit = [&](float shield) {
        // A full shield of about 500 easily outlasts a hit of 20. A share of 0.001 is only about
        // half a point, so the same hit breaks it.
        Horde().Entities()[slot]._normalizedShield = shield;
        Shoot(slot, Team::Enemy, enemy._id);
        // `at` throws when there is no shimmer, which fails the test instead of reading past the
        // end.
        return Living("shields/player").at(0).KillTime - UpdateManager::Time();
    };
    EXPECT_GT(lifeLeftAfterAHit(1), Kind("shields/player").FadeOutDuration());
    EXPECT_LE(lifeLeftAfterAHit(0.001f), Kind("shields/player").FadeOutDuration());
}

Routine ReportLowMemory() {
    // Waiting a frame lets the preparation callback return first, so the warning arrives in the
    // middle of the load.
    co_await NextFrame();
    Platform::Instance()->OnLowMemory.Raise();
}

TEST(ParticlesWhileLoading, LowMemoryStartsTheLoadAgainWithSmallerAtlases) {
    TestApplication game;
    ASSERT_TRUE(game.FinishLoading());
    SettingsManager::ParticleAtlasTextureSize().Change(ParticleAtlasTextureSize::High);
    Object listener;
    int preparations = 0;
    LoadingManager::Instance()->OnGameScenePreparation.Subscribe(&listener, [&] {
        // Only the first preparation sends the warning. The restarted load prepares the scene
        // again, and a warning each time would keep restarting it.
        if (++preparations == 1)
            StartRoutine(&listener, ReportLowMemory());
    });
    ASSERT_TRUE(game.EnterGame());
    game.Step(10);
    EXPECT_EQ(preparations, 2);
    EXPECT_EQ(SettingsManager::ParticleAtlasTextureSize().Value(), ParticleAtlasTextureSize::Medium);
    EXPECT_NE(PlayerManager::Instance()->FindPlayerRobot(0), nullptr);
    EXPECT_EQ(game.Logged.Errors, std::vector<std::string>());
}

} // namespace
} // namespace halvorn
