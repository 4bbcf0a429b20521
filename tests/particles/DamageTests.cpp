/*
 * Fires single shots at one enemy on a small range and checks the damage rules: the formula, kills
 * and their credit, life steal, side effects and division by zero. Each test sets weapon, stats or
 * health first, then lets Hit fire and advance the simulation, and reads the recorded hits and the
 * entities afterwards. Unless a test says otherwise, a hit does 10 damage to a target with 100
 * health, so a normalized health of 0.05 means 5 points.
 */
#include "FiringRange.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

/// A range with one enemy, which `Hit` shoots once.
struct Duel : FiringRange {
    EntityInstanceData& Target = AddEnemy({12, 0, 20});
    EntityInstanceData& Shooter = Entities[Player];
    // Relies on the enemy added above being the first, with index 0; the members are initialized
    // in the order in which they stand here.
    EntityValueData& TargetStats = Stats[0];
    EntityValueData& ShooterStats = Stats[Player];

    const ParticleData& Hit() {
        // The shot starts a tenth of a unit short of the enemy's centre, so a single step is
        // enough for it to land.
        const ParticleData& shot = Fire({11.9f, 1, 20}, Axis::Right, 10);
        Step();
        return shot;
    }
};

struct DamageCase {
    const char* Name;
    void (*Prepare)(Duel&);
    float HealthDamage;
    float ShieldDamage = 0;
};

TEST(ParticleDamage, TheFormula) {
    const DamageCase cases[] = {
        {"the roll lies within the range",
         [](Duel& d) {
             // The draw lies in the middle of the range: 10 + 0.5 * 20 = 20.
             d.Weapon.DamagePhysicalBase = {10, 30};
         },
         20},
        {"bases add before modifiers scale",
         [](Duel& d) {
             // Flat parts are summed first and modifiers after that: (10 + 6 - 2) * (1 + 0.75 -
             // 0.25) = 14 * 1.5 = 21.
             d.ShooterStats.DamagePhysical = {6, 0.75f};
             d.TargetStats.PhysicalResistance = {2, 0.25f};
         },
         21},
        {"resistance never heals",
         [](Duel& d) {
             // Both parts go negative here, 10 - 50 = -40 and 1 - 3 = -2. Multiplied as they are
             // they would make 80 damage, so they must be held at zero beforehand.
             d.TargetStats.PhysicalResistance = {50, 3};
         },
         0},
        {"a robot's bonus needs a weapon of that kind",
         [](Duel& d) {
             d.ShooterStats.DamageFrost = {9, 0};
         },
         10},
        {"missing health strengthens physical damage",
         [](Duel& d) {
             // Half the health is 50 missing points, which add 50 * 0.1 = 5 to the base and 50 *
             // 0.02 = 1 to the modifier: (10 + 5) * 2 = 30.
             d.Shooter._normalizedHealth = 0.5f;
             d.ShooterStats.DamagePhysicalPerMissingHealth = {0.1f, 0.02f};
         },
         30},
        {"a chance of 1.6 crits twice, and the flat bonus passes the upgrade by",
         [](Duel& d) {
             d.Weapon.CriticalChanceBase = 1.6f;
             d.Weapon.CriticalDamageModifier = 0.5f;
             d.Weapon.UpgradeMultiplier = 2;
             d.ShooterStats.CriticalDamage = {2, 0.5f};
         },
         86},
        {"a weak point",
         [](Duel& d) {
             // The weapon's modifier doubles the hit and the robot's flat bonus comes on top: 10 *
             // 2 + 3 = 23.
             d.Spheres[1].IsWeakpoint = true;
             d.Weapon.WeakPointDamageModifier = 1;
             d.ShooterStats.WeakPointDamage = {3, 0};
         },
         23},
        {"the shield goes first",
         [](Duel& d) {
             // Half of a shield of 8 absorbs 4, and the remaining 6 reach the health.
             d.TargetStats.MaxShield = {8, 0};
             d.Target._normalizedShield = 0.5f;
         },
         6, 4},
        {"the extra shield swallows a lethal hit",
         [](Duel& d) {
             d.Target._normalizedHealth = 0.05f;
             d.Target._extraShieldState = ExtraShieldState::Active;
         },
         0},
        {"but no other", [](Duel& d) { d.Target._extraShieldState = ExtraShieldState::Active; }, 10},
        {"a healthy, resistant body keeps one point",
         [](Duel& d) {
             // A tenth of 5000 would still kill five times over, yet the loss stops at 99 of 100.
             d.Weapon.DamagePhysicalBase = {5000, 5000};
             d.TargetStats.PhysicalResistance = {0, 0.9f};
         },
         99},
        {"a prop takes nothing", [](Duel& d) { d.Target._team = Team::NeutralFriendly; }, 0},
    };
    for (const DamageCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Duel duel;
        test.Prepare(duel);
        const float healthBefore = duel.Target._normalizedHealth;
        // Checked twice below, once as the hit was recorded and once as the health really lost, so
        // the two cannot drift apart.
        duel.Hit();
        ASSERT_EQ(duel.Hits.size(), 1u);
        EXPECT_NEAR(duel.Hits[0].HealthDamage, test.HealthDamage, 1e-3f);
        EXPECT_NEAR(duel.Hits[0].ShieldDamage, test.ShieldDamage, 1e-3f);
        EXPECT_NEAR(100 * (healthBefore - duel.Target._normalizedHealth), test.HealthDamage, 1e-3f);
    }
}

TEST(ParticleDamage, OnlyTheFirstKillingHitIsFatalAndEitherWeaponCreditsItsRobot) {
    Duel duel;
    duel.Target._normalizedHealth = 0.05f;
    // This shot waits for the step inside Hit, so both land in the same frame. Its owner id is
    // that of a weapon, four above the robot's, and the kill must still be credited to the robot.
    duel.Fire({11.9f, 1, 20}, Axis::Right, 10).OwnerId = FiringRange::Player + 4;
    duel.Hit();
    ASSERT_EQ(duel.Hits.size(), 2u);
    EXPECT_TRUE(duel.Hits[0].WasFatal);
    EXPECT_FALSE(duel.Hits[1].WasFatal);
    EXPECT_EQ(duel.Target._killerId, FiringRange::Player);
    EXPECT_EQ(duel.Shooter._killsPerFrame, 2);

    ParticleData bossShot;
    for (const int hand : {4, 5}) {
        bossShot.OwnerId = FiringRange::Boss + hand;
        EXPECT_EQ(duel.Frame.GetOwnerValueIndex(bossShot), FiringRange::Boss);
    }
}

TEST(ParticleDamage, StealsShowWholePointsByChance) {
    // The steal's modifier, the draw, the number shown, and the shooter's health afterwards, from 50.
    for (const auto& [steal, luck, shown, health] :
         {std::array{0.23f, 0.2f, 3.f, 52.3f}, {0.23f, 0.5f, 2, 52.3f}, {-0.23f, 0.5f, 3, 47}, {-9, 0.5f, 49, 1}}) {
        Duel duel;
        duel.Luck = luck;
        duel.Shooter._normalizedHealth = 0.5f;
        duel.ShooterStats.LifeSteal = {0, steal};
        duel.Hit();
        // The steal is recorded as a hit of its own on the shooter, ahead of the one on the enemy.
        ASSERT_EQ(duel.Hits.size(), 2u);
        EXPECT_EQ(duel.Hits[0].TargetId, FiringRange::Player);
        EXPECT_EQ(duel.Hits[0].HealthDamage, shown);
        EXPECT_NEAR(duel.Shooter._normalizedHealth * 100, health, 1e-3f);
    }
}

TEST(ParticleDamage, AHitPushesTwiceFreezesAndPoisons) {
    Duel duel;
    duel.Weapon.KnockbackBase = 2;
    duel.Weapon.FreezeBase = 2;
    duel.Weapon.PoisonBase = 5;
    duel.Target._poisoned = 0;
    duel.Hit();
    // Kept from the first hit on purpose: the second adds another 5 poison, but the next poison
    // tick stays due one second after the first.
    const float now = duel.Frame.Time;
    EXPECT_EQ(duel.Target._externalForce, Vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(duel.Target._freezeEndTime, now + 2);
    EXPECT_FLOAT_EQ(duel.Target._alertedTime, now + 1.5f);

    duel.Hit();
    EXPECT_FLOAT_EQ(duel.Target._externalForce.x, 5);
    EXPECT_EQ(duel.Target._poisoned, 10);
    EXPECT_FLOAT_EQ(duel.Target._nextPoisonTime, now + 1);
}

// A minimum damage and a maximum health of zero both end up as divisors. The results must be plain
// numbers, because an infinity or NaN would spread through every later calculation with that
// health.
TEST(ParticleDamage, ZeroDivisorsGiveNumbers) {
    Duel duel;
    duel.Weapon.DamagePhysicalBase = {0, 10};
    duel.TargetStats.MaxHealth = ModBaseValue::zero;
    EXPECT_EQ(duel.Hit().RealtiveToMinimumDamage, 1);
    EXPECT_EQ(duel.Target._normalizedHealth, 0);
    EXPECT_EQ(duel.Hits.at(0).HealthDamageRelative, 0);
}

} // namespace
} // namespace halvorn
