/*
 * Plays the first level step by step and checks what only the whole game shows: population, waves,
 * kills, summons, poison, bosses and the end of a run. Tests usually enter the level, write
 * straight into entity records to bring about a situation, and step until the outcome shows or a
 * limit is reached. Such writes take effect in the next step, so the order of writing, stepping
 * and checking matters throughout. Enemies act on their own meanwhile, which is why many tests
 * raise the player's health first.
 */
#include "control/MovementController.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/input/InputSystem.h"
#include "engine/text/Localization.h"
#include "horde/LevelFixture.h"
#include "levels/MarkerPathsController.h"
#include "levels/props/DefenseTurret.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/BossController.h"

namespace halvorn {
namespace {

using HordeLevelTest = LevelFixture;

TEST_F(HordeLevelTest, IsPopulatedWithAClearStartAndAnOpenWay) {
    Enter();
    // Kinds are numbered with entities first, then props, and the chest comes right after both.
    const int chest = Horde().EntityTypeCount() + Horde().PropTypeCount();
    EXPECT_GT(LivingEnemies(), 50);
    EXPECT_GT(Count([](auto& e) { return e.IsFilled() && Horde().IsLitter(e._prototyp); }), 50);
    EXPECT_GT(Count([](auto& e) { return e._propId != -1; }), 50);
    EXPECT_GT(Count([&](auto& e) { return e._prototyp == chest; }), 0);
    EXPECT_EQ(Count([](auto& e) { return e._team == Team::Enemy && Distance(e._position, Robot().Position()) < 8; }),
              0);
    EXPECT_EQ(Count([](auto& e) { return e._team == Team::Enemy && Horde().IsBossArea(e._position); }), 0);
    // The path and the groups are not there on entering, so both get up to 300 steps to appear.
    EXPECT_TRUE(Game().StepUntil([] { return !MarkerPathsController::Instance()->PathToBoss().empty(); }, 300));
    EXPECT_TRUE(Game().StepUntil([] { return Count([](auto& e) { return e._groupId >= 0; }) > 20; }, 300));
}

TEST_F(HordeLevelTest, WavesComeInAllTheirWays) {
    Enter();
    MakePlayerInvincible();
    Game().Step();
    for (int wave = 0; wave < 20; ++wave)
        Horde().EntitySpawnWave();
    const auto inState = [](EntityState state) { return Count([=](auto& e) { return e._state == state; }); };
    // Some enemies must be approaching straight after the calls, without a step, while those that
    // spawn visibly may take up to 120 steps.
    EXPECT_GT(inState(EntityState::Approaching), 5);
    EXPECT_TRUE(Game().StepUntil([&] { return inState(EntityState::Spawning) > 0; }, 120));

    Horde().ActivateBosses();
    // No step lies between the two counts, so neither a death nor a late arrival can blur them.
    const int before = LivingEnemies();
    Horde().EntitySpawnWave();
    EXPECT_EQ(LivingEnemies(), before);
}

TEST_F(HordeLevelTest, ThousandsOfKillsPayOutAndReuseTheirSlots) {
    ApplicationOptions options;
    // Worker threads take part here, so the long run covers the jobs running beside the main
    // thread.
    options.Engine.Workers = 2;
    Enter(options);
    MakePlayerInvincible();
    // Only what is logged after entering counts towards the last check.
    Game().Logged.Clear();
    // Chunks of gore that found no room on the crowded floor keep their slots, dead, off the grid.
    const auto usedSlots = [] {
        return Count([](auto& e) {
            return e._state == EntityState::Dead && !Horde().IsLitter(e._prototyp) && e._bucketIndex >= 0;
        });
    };

    // 110 rounds of 40 make 4400 kills, far more than the 300 slots that may still be in use at
    // the end. Slots therefore have to be handed on while the fight goes on.
    constexpr int Rounds = 110;
    constexpr int KillsPerRound = 40;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<int> victims;
        for (int i = 0; i < KillsPerRound; ++i)
            victims.push_back(AddEnemy("enemies/hound", 1, 7));
        // New enemies need these steps to reach the list of visible entities, which is checked
        // before each is killed.
        Game().Step(2);
        for (const int slot : victims) {
            ASSERT_NE(std::ranges::count(Horde().VisibleEntities(), slot), 0) << "an enemy in view is not drawn";
            Record(slot)._normalizedHealth = 0;
            // No weapon struck the blow, so the killer is written by hand for the kill to be
            // credited to the player.
            Record(slot)._killerId = PlayerSlot();
            Horde().CreateGoreDeathFeedback(slot, Axis::Back, -1);
        }
        Game().Step(24);
    }
    Game().Step(300);

    const SaveData& save = PlayerManager::SaveData();
    // At least, not exactly: enemies from the level itself may die as well.
    EXPECT_GE(save.KillCount, Rounds * KillsPerRound);
    EXPECT_GE(save.Experience, save.KillCount * 2);
    EXPECT_GT(save.CollectedScrapCount, 0);
    EXPECT_GT(save.CollectedPickupCount, 0);
    EXPECT_LT(usedSlots(), 300);
    EXPECT_EQ(Game().Logged.Errors, std::vector<std::string>());
}

TEST_F(HordeLevelTest, EnemiesKillThePlayerAndAreNamed) {
    Enter();
    // A hundredth of the health and no shield let the hounds finish the player well within the 600
    // steps.
    Record(PlayerSlot())._normalizedHealth = 0.01f;
    Record(PlayerSlot())._normalizedShield = 0;
    for (int i = 0; i < 5; ++i)
        AddEnemy("enemies/hound", 2, 3);
    ASSERT_TRUE(Game().StepUntil([] { return Horde().IsGameOver(); }, 600));
    EXPECT_EQ(PlayerManager::Instance()->FirstPlayer().KilledBy, Localization::Get("enemies/hound.name"));

    // The level stays up for a while after the end and is then torn down. From there on Horde()
    // has nothing to refer to, so the last lines ask for the instance itself.
    Game().Step(170);
    EXPECT_NE(EntityManager::Instance(), nullptr);
    EXPECT_TRUE(Game().StepUntil([] { return !EntityManager::Instance(); }, 120));
}

TEST_F(HordeLevelTest, AHornetAimsAheadOfARunningPlayer) {
    Enter();
    MakePlayerInvincible();
    const EntityInstanceData& hornet = Record(AddEnemy("enemies/hornet", 4, 5));
    ASSERT_TRUE(Game().StepUntil([&] { return hornet._state == EntityState::Attacking; }, 600));
    const Vec3 toHornet = hornet._position - Robot().Position();
    // The player has to run across the line of fire, as running along it would leave nothing to
    // aim ahead of. If the hornet lies mostly along x, W is pressed, otherwise D.
    Game().Keyboard().Press(std::abs(toHornet.x) > std::abs(toHornet.z) ? Control::W : Control::D);
    Game().Step(25);
    // An aim straight at the player would make this difference zero. A positive share along the
    // player's velocity means that the hornet points to where the player is going.
    const Vec3 stray = hornet._rotation * Axis::Forward - Normalized(Robot().Position() - hornet._position);
    EXPECT_GT(Dot(stray, Normalized(Record(PlayerSlot())._velocity)), 0.05f);
}

TEST_F(HordeLevelTest, PoisonHalvesAndItsLastTickIsNotHealed) {
    Enter();
    const auto poison = [](float amount) {
        // A next time of 0 is long past, so the first tick falls in the very next step.
        Record(PlayerSlot())._poisoned = amount;
        Record(PlayerSlot())._nextPoisonTime = 0;
    };
    poison(10);
    std::vector<float> ticks;
    for (int frame = 0; frame < 300; ++frame) {
        // A bite would count as a tick.
        for (int slot = 0; slot < Horde().MaximumEntities(); ++slot)
            Record(slot)._canAttack = false;
        Game().Step();
        // A hit is stamped with the time of its own step, so equality picks out exactly the steps
        // that did damage.
        if (Record(PlayerSlot())._lastHitTime == UpdateManager::Time())
            ticks.push_back(Record(PlayerSlot())._lastHealthDamageTaken);
    }
    // Each tick deals what is left and halves it: 10, 5, 2.5, 1.25. The 0.625 that would come next
    // is not dealt.
    EXPECT_EQ(ticks, (std::vector{10.f, 5.f, 2.5f, 1.25f}));

    // Strong healing and a deadly tick meet in one step. Were the healing to count after the tick,
    // the player would stand up again and the game would go on.
    Horde().AddEntityValue(PlayerSlot(), EntityValueDataType::General_HealingRegeneration, 100, 0);
    poison(1e6f);
    Game().Step();
    EXPECT_TRUE(Horde().IsGameOver());
    EXPECT_EQ(PlayerManager::Instance()->FirstPlayer().KilledBy, Localization::Get("poison"));
}

TEST_F(HordeLevelTest, TheLastBossFallingWinsOnlyOnceItsFightHasBegun) {
    Enter();
    const auto drainBosses = [] {
        for (const auto& boss : PlayerManager::Instance()->Bosses())
            Record(boss->CurrentInstance()->EntityIndex())._normalizedHealth = 0;
    };
    // Emptied before the fight begins, the bosses must not count as beaten, even once they are
    // activated.
    drainBosses();
    Game().Step(2);
    Horde().ActivateBosses();
    Game().Step(2);
    EXPECT_FALSE(Horde().IsGameOver());

    // The same write now ends the game within one step, because the fight is on.
    drainBosses();
    Game().Step();
    EXPECT_TRUE(Horde().IsGameOver());
    EXPECT_TRUE(LevelManager::Instance()->SelectedMapNode()->IsBossDefeated);
    EXPECT_GT(PlayerManager::Instance()->Experience(), 0);
}

TEST_F(HordeLevelTest, SummonsTakeTheirSummonersStats) {
    Enter();
    Game().Step();
    Horde().AddEntityValue(PlayerSlot(), EntityValueDataType::Extra_SummonsHealth, 100, 0);
    const int summon = Horde().AddSummon(PlayerSlot(), Team::Player, 5, EntityManager::AnySummonKind, false);
    ASSERT_GE(summon, 0);
    // The horde chooses the kind of the summon, so it is read back from the record before its own
    // base health is worked out.
    const EntityConfiguration& kind = *Horde().EntityConfigurations()[Record(summon)._prototyp];
    // The player's 100 must arrive in the base value, on top of what the kind brings along.
    EXPECT_FLOAT_EQ(Horde().EntityValues()[summon].MaxHealth.Base(),
                    EntityValueData::CreateEntityValueData(kind).MaxHealth.Base() + 100);
    EXPECT_EQ(Horde().ActivePlayerTeamEntitiesCount(), 1);
    Game().Step(310);
    EXPECT_EQ(Horde().ActivePlayerTeamEntitiesCount(), 0);
}

TEST_F(HordeLevelTest, OnlyASummonsDeathInViewTakesItOffTheList) {
    Enter();
    Game().Step();
    // Beyond the top of the view, but near enough to be moved, and so to die.
    int unseen = -1;
    // Two rows past the end of the view. The loop walks along the columns until one is open ground
    // and the horde also finds room there.
    const int row = Horde().VisibleEndY() + 2;
    for (int column = Horde().VisibleStartTopX(); column <= Horde().VisibleEndTopX() && unseen < 0; ++column) {
        const int bucket = column + Horde().Width() * row;
        if (Horde().Buckets()[bucket].IsOpenGround())
            unseen = Horde().AddEntity(bucket, KindOf("enemies/hound"), Team::Player, 0.2f);
    }
    ASSERT_GE(unseen, 0);
    ASSERT_FALSE(Horde().IsInsideVisibleWindow(Record(unseen)._position));
    Record(unseen).SetState(EntityState::Idle);
    const int seen = Horde().AddSummon(PlayerSlot(), Team::Player, 2, EntityManager::AnySummonKind, false);
    ASSERT_GE(seen, 0);
    Game().Step(200);

    EXPECT_EQ(Record(unseen)._state, EntityState::Dead);
    EXPECT_EQ(Record(seen)._state, EntityState::Dead);
    // Both are dead, yet the one that died unseen is still listed. The list may therefore hold
    // dead entities, and its size is no count of the living.
    EXPECT_EQ(std::vector(Horde().ActivePlayerTeamEntities().begin(), Horde().ActivePlayerTeamEntities().end()),
              std::vector{unseen});
}

TEST_F(HordeLevelTest, AListedPropOutOfViewTicksItsPoisonAndFiresNoVolley) {
    Enter();
    MakePlayerInvincible();
    // A turret, whose volley would be shots of its weapon.
    const auto isArmedProp = [](const EntityInstanceData& e) {
        return e.IsFilled() && e._prototyp >= Horde().EntityTypeCount() &&
               Horde().EntityConfigurations()[e._prototyp]->WeaponConfiguration();
    };
    const auto slots = Horde().Entities().first(Horde().MaximumEntities());
    const auto found = std::ranges::find_if(slots, isArmedProp);
    ASSERT_NE(found, slots.end());
    // Id and kind are copied, since the checks below compare against them over many steps.
    const int turret = found->_id;
    const int kind = found->_prototyp;
    const WeaponConfiguration& weapon = *Horde().EntityConfigurations()[kind]->WeaponConfiguration();
    const auto shots = [&] {
        int count = 0;
        // Other weapons may use the same render type, so a particle counts only if both its
        // configuration and its owner match.
        for (const ParticleConfiguration* shot : weapon.ProjetileParticleConfigurations())
            for (int index = 0; index < 1 << 16; ++index)
                if (const ParticleData* particle = ParticleManager::Instance()->FindParticle(shot->RenderType(), index))
                    count += particle->ConfigId == shot->Id() && particle->OwnerId == turret;
        return count;
    };

    // Its own rhythm is held, so that only a volley of the visible pass could fire.
    DefenseTurret::SetAttackBlockerCount(1);
    const Vec3 beside = found->_position + 4.f * Axis::Back;
    const auto isListed = [&] { return std::ranges::count(Horde().VisibleEntitiesOf(kind), turret) == 1; };
    ASSERT_TRUE(Game().StepUntil(
        [&] {
            // Teleporting before each step holds the player beside the turret until it is listed,
            // whatever else moves them.
            Robot().MovementController()->Teleport(beside);
            return isListed();
        },
        300));
    // Sixty quiet steps show that the turret does not fire by itself, so a later shot must come
    // from the state written below.
    Game().Step(60);
    ASSERT_EQ(shots(), 0);

    // Out of view has to come first: shots are counted over all live particles, and those of the
    // visible pass would spoil a later count of zero.
    for (const bool isVisible : {false, true}) {
        SCOPED_TRACE(isVisible ? "in view" : "out of view");
        // A slot handed on while its place is still taken is listed, but was never seen.
        EntityInstanceData& prop = Record(turret);
        prop._isVisible = isVisible;
        prop.SetState(EntityState::Attacking);
        prop._spawnAttackState = EntitySpawnAttackState::SpawnAttackThisFrame;
        prop._poisoned = 0.01f;
        prop._nextPoisonTime = 0;
        Game().Step();
        ASSERT_TRUE(isListed());
        // Poison ticks in both passes, while the volley depends on the turret being visible.
        EXPECT_EQ(prop._lastHitTime, UpdateManager::Time());
        EXPECT_EQ(shots() > 0, isVisible);
    }
}

TEST_F(HordeLevelTest, AWaveFromBehindGathersOnTheWayBackToTheStart) {
    Enter();
    MakePlayerInvincible();
    const Vec3 start = Robot().Position();
    const auto isFarOn = [&](const EntityBucket& bucket) {
        // Far from the start, so that there is a way back on which a wave can gather behind the
        // player.
        return bucket.IsOpenGround() && Distance(bucket.CenterPosition(), start) > 40;
    };
    const auto farOn = std::ranges::find_if(Horde().Buckets(), isFarOn);
    ASSERT_NE(farOn, Horde().Buckets().end());
    Robot().MovementController()->Teleport(farOn->CenterPosition());
    Game().Step(120);

    // Of the three ways, only this one brings nobody at once and some in the next frames.
    for (int attempt = 0; attempt < 40; ++attempt) {
        // Taken before the wave, so that enemies created earlier do not count as new.
        const float now = UpdateManager::Time();
        const auto isNew = [&](auto& e) { return e._creationTime >= now && e._state == EntityState::Approaching; };
        const auto isNewAndNear = [&](auto& e) { return isNew(e) && Distance(e._position, Robot().Position()) < 4; };
        const int nearBefore = Count(isNewAndNear);
        Horde().EntitySpawnWave();
        const int atOnce = Count(isNew);
        Game().Step(2);
        // Nobody at once but somebody two steps later marks the wave from behind. It must not have
        // added anyone within 4 units of the player.
        if (atOnce == 0 && Count(isNew) > 0) {
            EXPECT_EQ(Count(isNewAndNear), nearBefore);
            return;
        }
        // Moves time on, so that enemies of this attempt are older than the next one's start.
        Game().Step();
    }
    FAIL() << "no wave came from behind";
}

TEST_F(HordeLevelTest, AfterTheSecondOfThreePlayersHasLeftTheThirdIsHuntedAndItsDeathEndsTheGame) {
    Enter();
    // Made after entering, as they need the input system, and as locals they are gone before the
    // fixture's game is.
    VirtualGamepad second(*InputSystem::Instance());
    VirtualGamepad third(*InputSystem::Instance());
    // The second pad comes up twice: its first toggle joins, its second leaves. The third player
    // joins in between.
    for (VirtualGamepad* pad : {&second, &third, &second}) {
        Game().Step();
        PlayerManager::Instance()->TogglePlayer(pad->Device());
        Game().Step(60);
    }
    // With the first dead and the second gone, only the third keeps the game running.
    Record(PlayerSlot())._normalizedHealth = 0;
    Game().Step(2);
    ASSERT_FALSE(Horde().IsGameOver());

    // The third player keeps slot and index 2 although the second has left, so neither moves up.
    Record(PlayerSlot() + 2)._normalizedHealth = 0.01f;
    Record(PlayerSlot() + 2)._normalizedShield = 0;
    for (int i = 0; i < 5; ++i)
        AddEnemy("enemies/hound", 3, 5);
    ASSERT_TRUE(Game().StepUntil([] { return Horde().IsGameOver(); }, 600));
    EXPECT_EQ(PlayerManager::Instance()->FindActivePlayer(2)->KilledBy, Localization::Get("enemies/hound.name"));
}

} // namespace
} // namespace halvorn
