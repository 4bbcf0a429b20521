/*
 * Checks how a shot pattern fans or scatters the projectiles of one shot. Weapons come from a
 * small JSON table, and Fire asks a new pattern for each group's direction and turns it into
 * degrees from the aim. The tests read those angles directly or gather them over many shots.
 * Modifiers sit in the shared shooter, so a test sets them before it fires.
 */
#include "control/ShotPattern.h"
#include "data/DataContent.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/math/Rotation.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr char Weapons[] = R"({"asset": "WeaponConfiguration", "assets": {
    "additive": {"projectilesPerShot": 3, "shotPattern": "AdditiveAngle", "patternDeviation": 30},
    "maximum": {"base": "./additive", "shotPattern": "MaximumAngle"},
    "single": {"base": "./maximum", "projectilesPerShot": 1},
    "spray": {"projectilesPerShot": 2, "deviation": 10, "verticalSpread": 0}
}})";

class ShotPatternTest : public testing::Test {
protected:
    /// How far to the right of the aim each projectile of one shot flies, in degrees.
    std::vector<float> Fire(const std::string& weapon, bool ignoreDeviation = false) {
        ShotPattern pattern(GetAsset<WeaponConfiguration>("weapons/" + weapon), _shooter, Axis::Right, ignoreDeviation,
                            1);
        std::vector<float> angles;
        for (int group = 0; group < pattern.Count(); ++group)
            angles.push_back(DeltaAngle(Yaw(Axis::Right), Yaw(pattern.Next())));
        return angles;
    }

    TestEngine _engine{{{"weapons.json", Weapons}}, RegisterDataContent};
    EntityValueData _shooter;
};

TEST_F(ShotPatternTest, FansAreCentredOnTheAim) {
    // Both fans have three projectiles and a deviation of 30: additive puts 30 degrees between
    // neighbours, while maximum fits the whole fan into 30, so its outer projectiles stand at 15
    // on each side.
    const std::pair<std::string, std::vector<int>> cases[] = {
        {"additive", {-30, 0, 30}}, {"maximum", {-15, 0, 15}}, {"single", {0}}};
    for (const auto& [weapon, expected] : cases) {
        std::vector<int> angles;
        std::ranges::transform(Fire(weapon, true), std::back_inserter(angles), RoundToInt);
        EXPECT_EQ(angles, expected) << weapon;
    }
}

TEST_F(ShotPatternTest, AFractionOfAProjectileIsAChanceAndAccuracyNarrowsTheCone) {
    constexpr int Shots = 2000;
    _shooter.ProjectilesPerShot = ModBaseValue(0, 0.25f);
    for (const auto& [accuracy, cone] : {std::pair{0.f, 10.f}, {1.f, 10.f}, {6.f, 2.5f}, {30.f, 0.1f}}) {
        _shooter.Accuracy = ModBaseValue(accuracy);
        float widest = 0;
        int projectiles = 0;
        for (int shot = 0; shot < Shots; ++shot) {
            for (const float angle : Fire("spray")) {
                widest = std::max(widest, std::abs(angle));
                ++projectiles;
            }
        }
        EXPECT_NEAR(widest, cone, cone / 50) << accuracy;
        // The mean is 2.5 per shot, so 2000 shots give about 5000 projectiles, with 100 allowed
        // either way for chance.
        EXPECT_NEAR(projectiles, 2.5 * Shots, 0.05 * Shots);
    }
    // Two projectiles less five is below zero, which must give an empty shot.
    _shooter.ProjectilesPerShot = ModBaseValue(-5);
    EXPECT_TRUE(Fire("spray").empty());
}

} // namespace
} // namespace halvorn
