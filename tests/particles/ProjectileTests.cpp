/*
 * Checks the particle jobs against values worked out by hand. Each test sets up a `FiringRange`,
 * fires, steps at 60 frames a second and reads the particle, the hits or the bodies. Distances,
 * speeds and step counts are chosen together, so that a shot has passed everything it could have
 * hit before the results are read. Decoys such as dead, distant or friendly bodies show that the
 * right target was picked.
 */
#include "FiringRange.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// At the height of the torsos, so a shot along x meets the middle of a body that stands at z = 20.
constexpr Vec3 Muzzle{10, 1, 20};

void AsBeam(ParticleStart& start) {
    start.Type = ParticleType::Beam;
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 0.01f) {
    EXPECT_LT(Distance(actual, expected), tolerance) << PointText(actual) << " is not " << PointText(expected);
}

TEST(ParticleMotion, FollowsItsFormula) {
    using enum ParticleMovementType;
    const float diagonal = std::sqrt(0.5f);
    // One second after the start, with a speed of 4, an acceleration of 2 and a gravity of −2.
    for (const auto& [movement, direction, offset] :
         std::initializer_list<std::tuple<ParticleMovementType, Vec3, Vec3>>{
             {Ballistic, {diagonal, diagonal, 0}, {4 * diagonal + 2, 4 * diagonal - 1, 0}},
             {Simple, Axis::Right, {6, -2, 0}},
             {SimpleReversed, Axis::Right, {48, -32, 0}},
             {Orbiting, Axis::Right, {-3 * std::sin(6.f), -2, 3 * std::cos(6.f)}},
             {Missile_Dull, Axis::Right, {4 + 1.f / 3, 0, 0}}}) {
        FiringRange range;
        range.Shot.MovementType = movement;
        // Some of the paths lead below the floor, where a ground hit would end them before the
        // second is over.
        range.Shot.CheckGroundCollision = false;
        range.Shot.Acceleration = 2;
        range.Shot.Gravity = -2;
        range.Shot.OrbitRadius = 3;
        const ParticleData& particle = range.Fire(Muzzle, direction, 4);
        // Sixty steps make t = 1. Simple moves by 4·1 + 2·1² = 6 along its direction and by -2·1²
        // = -2 in height. SimpleReversed uses the time left of its 5 seconds instead: 4·4 + 2·4² =
        // 48 and -2·4² = -32. Orbiting turns the 6 into an angle in radians on a circle of radius
        // 3.
        range.Step(60);
        ExpectNear(particle.CurrentPosition, Muzzle + offset, 0.02f);
    }
}

TEST(ParticleMotion, FadesScalesAnimatesAndEmits) {
    FiringRange range;
    range.Shot.FadeInDuration = range.Shot.ScaleOutDuration = 1;
    range.Shot.TextureSheetAnimationFPS = 11;
    range.Shot.TextureSheetAnimationDimension = 4;
    // Half a second at speed 4 covers 2 units, which makes two emissions. A distance of exactly 1
    // would leave the second one to rounding on the last frame.
    range.Shot.SubParticleEmitDistanceRange = {0.99f, 0.99f};
    const ParticleData& particle = range.Fire(Muzzle, Axis::Right, 4);
    int emissions = 0;
    for (int frame = 0; frame < 30; ++frame) {
        range.Step();
        // The flag holds for one frame only, so it has to be read after every single step.
        emissions += particle.EmitSubParticleThisFrame ? 1 : 0;
    }
    EXPECT_EQ(emissions, 2);
    EXPECT_NEAR(particle.CurrentAlpha, 0.5f, 0.01f);
    EXPECT_EQ(particle.AnimationSheetIndex, 1);
    // Now 285 steps, or 4.75 of the 5 seconds, have passed. A quarter of the last second is left,
    // and so a quarter of the scale. The 20 steps after that go past the end.
    range.Step(255);
    EXPECT_NEAR(particle.CurrentScale.y, 0.25f, 0.01f);
    range.Step(20);
    EXPECT_FALSE(range.IsAlive(particle));
}

TEST(ParticleMotion, DirectedQuadsTurnByQuarters) {
    using enum ParticleOrientationType;
    // Lies along no axis, so that a swapped axis or a wrong sign changes the result.
    const Vec3 direction = Normalized(Vec3(1, 0, 2));
    for (const auto& [orientation, quarters] : {std::pair{FaceDownAndUpToCamera, 0.f},
                                                {FaceForwardAndUpToCamera, 1},
                                                {FaceLeftAndUpToCamera, 2},
                                                {FaceRightAndUpToCamera, 3}}) {
        FiringRange range;
        range.Shot.Orientation = orientation;
        const ParticleData& particle = range.Fire(Muzzle, direction, 0);
        range.Step();
        const Quat expected = LookRotation(direction, -range.Frame.CameraForward) * Euler(90, 90 * quarters, 0);
        for (const Vec3 axis : {Axis::Right, Axis::Up, Axis::Forward})
            ExpectNear(TransformVector(particle.Matrix4x4, axis), expected * axis);
    }
}

TEST(ParticleHits, AShotStopsAtTheNearestEnemyOnItsPath) {
    // At 200 a shot moves 3.3 units a frame, more than a body is wide. Its second frame runs from
    // x = 13.3 to 16.7, past both living enemies on the line, so the whole path has to be searched
    // and the nearer one chosen. The farther one was added first, so the order of the slots must
    // not decide.
    for (const float speed : {8.f, 200.f}) {
        FiringRange range;
        range.AddEnemy({15.2f, 0, 20});
        range.AddEnemy({12, 0, 23});
        range.AddEnemy({11, 0, 20})._state = EntityState::Dead;
        const EntityInstanceData& nearest = range.AddEnemy({14.5f, 0, 20.1f});
        const ParticleData& shot = range.Fire(Muzzle, Axis::Right, speed);
        range.Step(60);
        ASSERT_EQ(range.Hits.size(), 1u);
        EXPECT_EQ(range.Hits[0].TargetId, nearest._id);
        EXPECT_FLOAT_EQ(nearest._normalizedHealth, 0.9f);
        EXPECT_EQ(nearest._state, EntityState::Alerted);
        EXPECT_FALSE(range.IsAlive(shot));
    }
}

TEST(ParticleHits, HighShotsPassOverPlayersAndSummonsUnlessABossFiresThem) {
    constexpr int BossesLeftHand = FiringRange::Boss + 4;
    for (const int owner : {1, BossesLeftHand}) {
        FiringRange range;
        // Lets the shot go on after its first hit, so that it can reach both bodies.
        range.Shot.BasePenetrationChance = 1;
        range.PlaceRobot(FiringRange::Boss, {20, 0, 28});
        range.AddHead(FiringRange::Boss, 3.5f);
        range.AddEnemy({20, 0, 22})._team = Team::Player;
        range.PlaceRobot(FiringRange::Player, {20, 0, 18});
        // Flies at height 2.5, a full unit above the tops of the two torsos on its way. In 90
        // steps it covers 15 units, past the bodies at z = 22 and z = 18.
        ParticleData& shot = range.Fire({20, 2.5f, 27}, Axis::Back, 10);
        shot.Team = Team::Enemy;
        // 72 lies beyond the last body, at 68, but still has to count as the boss.
        shot.OwnerId = owner;
        range.Step(90);
        EXPECT_EQ(range.Hits.size(), owner == BossesLeftHand ? 2u : 0u);
    }
}

TEST(ParticleHits, APiercingShotHitsEachBodyOnceAndADodgerShowsAMiss) {
    FiringRange range;
    range.Shot.BasePenetrationChance = 1;
    range.AddEnemy({12, 0, 20});
    range.Stats[range.AddEnemy({14, 0, 20})._id].DodgeChance = FloatValue(1);
    range.PlaceRobot(FiringRange::Player + 1, {16, 0, 20});
    range.PlaceRobot(FiringRange::Boss, {18, 0, 20});
    // At 5 units a second the shot spends about 12 frames inside each torso, yet each may be hit
    // only once. The player at x = 16 is on its own side and is passed over.
    range.Fire(Muzzle, Axis::Right, 5);
    range.Step(150);
    ASSERT_EQ(range.Hits.size(), 3u);
    EXPECT_EQ(range.Hits[0].TargetId, 0);
    EXPECT_EQ(range.Hits[1].DamageNumberType, DamageNumberType::Miss);
    EXPECT_EQ(range.Hits[2].TargetId, FiringRange::Boss);
}

TEST(ParticleHits, AShotWaitsForTheWeakPointThatItIsHeadingInto) {
    FiringRange range;
    // Shares its centre with the torso but is much smaller. The shot enters the torso at about x =
    // 13.5 and this sphere only at 13.85, so taking the first contact would miss the weak point.
    range.Spheres[0] = {Axis::Up, 0.15f, true, true};
    range.AddEnemy({14, 0, 20});
    range.Fire(Muzzle, Axis::Right, 4);
    range.Step(90);
    ASSERT_EQ(range.Hits.size(), 1u);
    EXPECT_EQ(range.Hits[0].DamageNumberType, DamageNumberType::Weakpoint);
}

TEST(ParticleHits, TheShortReachKindPassesWhatIsFurtherAway) {
    for (const auto& [distance, hits] : {std::pair{1.f, 1u}, {2.f, 0u}}) {
        FiringRange range;
        range.AddEnemy({10 + distance, 0, 20});
        range.Fire(Muzzle, Axis::Right, 5, [](ParticleStart& start) { start.ConfigId = 295; });
        // A second at speed 5 would carry the shot past either enemy, so only the reach of its
        // kind can explain the miss at distance 2.
        range.Step(60);
        EXPECT_EQ(range.Hits.size(), hits);
    }
}

TEST(ParticleHits, IndexesOutOfRangeMeanNoWeaponOrNoOwner) {
    const LogCapture log;
    FiringRange range;
    range.Shot.IsExploding = true;
    range.Weapon.ExplosionRangeBase = 3;
    const EntityInstanceData& enemy = range.AddEnemy({12, 0, 20});
    range.Fire(Muzzle, Axis::Right, 10, [](ParticleStart& start) { start.WeaponIndex = 7; });
    range.Fire(Muzzle, Axis::Right, 10, [](ParticleStart& start) { start.OwnerId = 9999; });
    range.Fire(Muzzle, Axis::Right, 0, AsBeam).WeaponIndex = -3;
    // Tests a position that is not finite. Like the mines below, the shot runs out a tenth of a
    // second after the start.
    range.Fire({1e30f, 1, Infinity}, Axis::Right, 10).KillTime = 10.1f;
    // Ownerless mines blow up beside the enemy as they run out.
    range.Fire({12, 1, 21.5f}, Axis::Right, 0, [](ParticleStart& start) { start.OwnerId = -1; }).KillTime = 10.1f;
    range.Fire({12, 1, 21.5f}, Axis::Right, 0, [](ParticleStart& start) { start.OwnerId = 9999; }).KillTime = 10.1f;
    range.Step(30);
    // Hits are still recorded, but none of them costs the enemy any health.
    EXPECT_EQ(range.Hits.size(), 2u);
    EXPECT_EQ(enemy._normalizedHealth, 1);
    EXPECT_EQ(log.Errors,
              std::vector<std::string>{"CheckHitSphereExplosionCollisionByScreenDistance critical failure!"});
}

TEST(ParticleHits, EveryHitOfAFrameCountsWithManyWorkers) {
    FiringRange range(4);
    // 768 hits of 16 make 12288, which leaves 4096 of 16384, or 0.25. Each hit takes exactly
    // 1/1024, which a float holds without rounding, so the sum can be compared exactly and a
    // single lost hit would show.
    range.Stats[range.AddEnemy({12, 0, 20})._id].MaxHealth = ModBaseValue(16384);
    range.Weapon.DamagePhysicalBase = {16, 16};
    for (int i = 0; i < 768; ++i)
        range.Fire(Muzzle, Axis::Right, 10);
    range.Step(20);
    EXPECT_EQ(range.Entities[0]._normalizedHealth, 0.25f);
    EXPECT_EQ(range.Entities[FiringRange::Player]._hitOtherCountPerFrame, 768);
    // The hits come in the order of the particles, whichever worker found them.
    EXPECT_TRUE(std::ranges::is_sorted(range.Hits, {}, &ParticleHitData::ParticleId));
}

TEST(ParticleGround, AGrenadeLobbedAlongAnAxisBouncesThenThrowsAGroupOutward) {
    FiringRange range;
    range.Shot.MovementType = ParticleMovementType::Ballistic;
    range.Shot.Gravity = -10;
    // Keeps the grenade from going off on a body, so that only its blast can hurt the enemies.
    range.Shot.CheckEntityCollision = false;
    range.Shot.GroundCollisionBehaviour = ParticleCollisionBehaviourType::Bounce;
    range.Shot.SpeedDampening = 0.5f;
    range.Shot.MinimumBounceSpeed = 2;
    range.Shot.IsExploding = true;
    range.Shot.ExplosionDetectionMode = ExplosionDetectionMode::FloorDistance;
    range.Shot.FloorImpactDecalKill = BucketFloorBurnParticleSize::Big;
    range.Weapon.ExplosionRangeBase = 2;
    range.Weapon.KnockbackBase = 3;
    const EntityInstanceData& before = range.AddEnemy({15, 0, 21.5f});
    const EntityInstanceData& behind = range.AddEnemy({15, 0, 18.5f});
    const EntityInstanceData& outside = range.AddEnemy({15, 0, 23});
    // It rises at 3.54, so the first hop lasts 2·3.54 / 10 = 0.71 seconds and covers 2.5 units. It
    // bounces there and goes off at its second landing, near x = 15 between the two closer
    // enemies.
    const ParticleData& grenade = range.Fire({10, 0, 20}, Normalized(Vec3(1, 1, 0)), 5);
    range.Step(120);

    EXPECT_FALSE(range.IsAlive(grenade));
    ASSERT_EQ(range.GroundImpacts.Size(), 2u);
    EXPECT_TRUE(range.GroundImpacts.Items()[0].IsBounce);
    EXPECT_EQ(range.GroundImpacts.Items()[1].BucketFloorBurnParticleSize, BucketFloorBurnParticleSize::Big);
    EXPECT_NEAR(range.GroundImpacts.Items()[1].HitPoint.x, 15, 0.3f);
    // The push of 3 points away from the blast. Even if that is 0.3 off in x, the part along z is
    // still 3·1.5 / 1.53 = 2.94.
    EXPECT_GT(before._externalForce.z, 2.9f);
    EXPECT_LT(behind._externalForce.z, -2.9f);
    EXPECT_EQ(outside._normalizedHealth, 1);
}

TEST(ParticleExplosions, TheBlastOfADirectHitSparesItsVictimAndFindsAPlayerAfterAGap) {
    for (const ExplosionDetectionMode mode : EnumValues<ExplosionDetectionMode>()) {
        FiringRange range;
        range.Shot.IsExploding = range.Shot.IsTargettingSameTeam = true;
        range.Shot.ExplosionDetectionMode = mode;
        range.Weapon.ExplosionRangeBase = 2;
        range.AddEnemy({13, 0, 20});
        range.AddEnemy({14, 0, 20});
        // The slot before this one stays empty, so a search that stopped at the first missing
        // player would not find this one.
        range.PlaceRobot(FiringRange::Player + 2, {13, 0, 21.5f});
        range.Fire(Muzzle, Axis::Right, 10);
        range.Step(30);
        EXPECT_EQ(range.Hits.size(), 3u);
        for (const int slot : {0, 1, FiringRange::Player + 2})
            EXPECT_FLOAT_EQ(range.Entities[slot]._normalizedHealth, 0.9f) << slot;
    }
}

TEST(ParticleBeams, ABeamEndsAtItsVictimAndTicksAtItsWeaponsRate) {
    FiringRange range;
    range.AddEnemy({22, 0, 20});
    range.AddEnemy({18, 0, 20});
    const ParticleData& beam = range.Fire(Muzzle, Axis::Right, 0, AsBeam);
    // At 300 rounds a minute the beam ticks every 0.2 seconds. Ticks at 0, 0.2, 0.4, 0.6 and 0.8
    // take 50 health, and 58 steps end just before a sixth at 1.0.
    range.Step(58);
    EXPECT_TRUE(range.IsAlive(beam));
    EXPECT_NEAR(beam.CurrentScale.x, 7.25f, 0.01f);
    EXPECT_FLOAT_EQ(range.Entities[1]._normalizedHealth, 0.5f);
    EXPECT_EQ(range.Entities[0]._normalizedHealth, 1);
}

TEST(ParticleGuidance, AMissileTurnsOntoTheNearestEnemyButNeverOntoAProp) {
    FiringRange range;
    range.Shot.MovementType = ParticleMovementType::Missile_Homing;
    range.Shot.TurnSpeed = 300;
    range.Shot.DetectionRange = 10;
    range.Shot.ChangeAngleMaximum = 1;
    range.Shot.ChangeIntervalMinimum = range.Shot.ChangeIntervalMaximum = 0.1f;
    range.Luck = 0.8f;
    // The closest body of all, about 2.2 away, but neutral. Of the two real enemies, slot 2 is 6.3
    // away and slot 1 is 9, both within the detection range of 10.
    range.AddEnemy({11, 0, 18})._team = Team::NeutralFriendly;
    range.AddEnemy({10, 0, 29});
    range.AddEnemy({12, 0, 26});
    range.Fire(Muzzle, Axis::Right, 8);
    range.Step(120);
    ASSERT_EQ(range.Hits.size(), 1u);
    EXPECT_EQ(range.Hits[0].TargetId, 2);
}

TEST(ParticleGuidance, AnEnemysOrbitalStrikeStartsClearOfItsVictimAndSweepsOntoIt) {
    FiringRange range;
    range.Shot.MovementType = ParticleMovementType::Orbital_Beam;
    range.Shot.CheckEntityCollision = false;
    range.Shot.IsExploding = true;
    range.Shot.ExplosionDetectionMode = ExplosionDetectionMode::FloorDistance;
    range.Shot.TurnSpeed = 200;
    range.Shot.DetectionRange = 20;
    // Smaller than the 5 units between the beam and its victim at the start, so the first frame
    // must not do any damage.
    range.Weapon.ExplosionRangeBase = 1;
    range.AddEnemy({10, 0, 20});
    const EntityInstanceData& victim = range.PlaceRobot(FiringRange::Player + 2, {20, 0, 20});
    ParticleData& beam = range.Fire({10, 15, 20}, Axis::Down, 4, AsBeam);
    beam.Team = Team::Enemy;
    beam.OwnerId = 0;
    range.Step();
    EXPECT_NEAR(Distance(beam.CurrentPosition, victim._position), 5, 0.2f);
    EXPECT_EQ(victim._normalizedHealth, 1);
    // At speed 4 the 5 units take 1.25 of these 2 seconds. The blast reaches the victim after
    // about one, which leaves time for the four or more ticks of 10 that bring its health below
    // 0.7.
    range.Step(120);
    EXPECT_LT(Distance(beam.CurrentPosition, victim._position), 0.3f);
    EXPECT_LT(victim._normalizedHealth, 0.7f);
}

} // namespace
} // namespace halvorn
