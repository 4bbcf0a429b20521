/*
 * Pins the conventions of the math code with worked values: how floats become ints, which way and
 * in what order rotations turn, and what happens at the ends of ranges and curves. The tests share
 * no state.
 */
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

#define EXPECT_CLOSE(a, b) EXPECT_LT(Distance(a, b), 1e-3f)

TEST(Scalar, EveryFloatHasAnInt) {
    // -2.9 is cut towards zero. Finite values out of range stop at the nearer end, while both
    // infinities give IntMin and a NaN gives 0.
    const std::pair<float, int> cases[] = {{-2.9f, -2},        {3e9f, IntMax},      {-3e9f, IntMin},
                                           {Infinity, IntMin}, {-Infinity, IntMin}, {std::nanf(""), 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ToInt(value), expected) << value;
    // A tie goes to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
}

TEST(Rotation, IsLeftHandedAndRollsFirst) {
    EXPECT_CLOSE(Euler(0, 90, 0) * Axis::Forward, Axis::Right);
    EXPECT_CLOSE(Euler(-90, 0, 0) * Axis::Forward, Axis::Up);
    // Roll takes Right to Up, pitch takes Up to Forward, and yaw takes Forward back to Right.
    EXPECT_CLOSE(Euler(90, 90, 90) * Axis::Right, Axis::Right);
    EXPECT_CLOSE(EulerAngles(Euler(20, 250, -30)), Vec3(20, 250, 330));
    EXPECT_NEAR(SignedAngle(Axis::Forward, Axis::Right, Axis::Up), 90, 1e-3);
}

TEST(Rotation, DegenerateDirectionsStayFinite) {
    EXPECT_EQ(LookRotation(Vec3(0)), NoRotation);
    for (const Vec3 direction : {Axis::Up, Axis::Down, Axis::Back, Normalized(Vec3(1, 2, 3))})
        EXPECT_CLOSE(LookRotation(direction) * Axis::Forward, direction);
    // Opposite directions leave the side of the turn open, so abs accepts either one; the length
    // of 2 is kept.
    const Vec3 turned = RotateTowards(Axis::Forward * 2.f, Axis::Back, Pi / 2);
    EXPECT_CLOSE(glm::abs(turned), Vec3(2, 0, 0));
}

TEST(Color, RoundTripsThroughHsvAndHex) {
    const Color amber = *Color::Parse("#FFB020");
    EXPECT_EQ(Color::FromHsv(amber.ToHsv()).ToHex(), "FFB020");
    EXPECT_FALSE(Color::Parse("#FFB02G"));
}

TEST(Random, IntegerDrawsExcludeTheirMaximum) {
    RandomGenerator generator(7);
    std::array<int, 4> seen{};
    for (int i = 0; i < 200; ++i)
        ++seen.at(generator.Range(0, 3));
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && !seen[3]);
    EXPECT_EQ(generator.Range(5, 5), 5);
}

TEST(Curve, IsConstantBeyondItsEnds) {
    const Curve curve{{0, 1}, {2, 5}};
    EXPECT_EQ(curve.Evaluate(-1), 1);
    EXPECT_EQ(curve.Evaluate(1), 3);
    EXPECT_EQ(curve.Evaluate(9), 5);
}

TEST(Noise, VariesAndTiles) {
    EXPECT_NE(Noise(0.3f, 0.6f), Noise(5.3f, 2.6f));
    // 4.3 and 8.6 lie one and two periods of 4 further on.
    EXPECT_NEAR(TilingNoise(0.3f, 0.6f, 4), TilingNoise(4.3f, 8.6f, 4), 1e-4);
}

} // namespace
} // namespace halvorn
