/*
 * Pins down the numeric conventions of ranges, rounding, angles, line geometry, quaternions and
 * bone weights, using small inputs whose results can be worked out by hand. The tests share no
 * fixture or state: each builds its inputs and calls the helpers directly. Results are compared
 * exactly where the floats come out exact, and within a tolerance where rounding is expected.
 */
#include "core/utils/ExtensionMethods.h"
#include "core/utils/FloatRange.h"
#include "core/utils/IntRange.h"
#include "core/utils/JobExtensionMethods.h"
#include "core/utils/MathUtils.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Random.h"

#include <set>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(Ranges, OnlyTheLerpClamps) {
    const FloatRange range(2, 5);
    EXPECT_EQ(range.GetLerpedValueInRange(1.5f), 5);
    EXPECT_EQ(range.GetLerpedValueInRange(-0.5f), 2);
    // A factor of 2 runs past the end: 2 + 2 * (5 - 2) = 8. The lerp above stops at the ends
    // instead.
    EXPECT_EQ(range.GetRandomValueInRange(2), 8);
    EXPECT_EQ(range.GetAverageValueInRange(), 3.5f);
}

TEST(Ranges, IntegerPicksExcludeTheMaximumAndTruncate) {
    Random random(1);
    std::set<int> picks;
    for (int i = 0; i < 100; ++i)
        picks.insert(IntRange(2, 4).GetRandomValueInRange());
    // The set drops duplicates, so a hundred picks shrink to the distinct values, and the maximum
    // 4 must not be among them.
    EXPECT_EQ(picks, (std::set{2, 3}));
    // An empty range still yields its minimum, although the maximum is otherwise excluded.
    EXPECT_EQ(IntRange(3, 3).GetRandomValueInRange(), 3);
    EXPECT_EQ(IntRange(0, 10).GetRandomValueInRange(0.999f), 9);
    // -5 + 0.05 * 10 is -4.5, which truncates towards zero to -4; rounding down would give -5.
    EXPECT_EQ(IntRange(-5, 5).GetRandomValueInRange(0.05f), -4);
}

TEST(Ranges, EqualRangesHashAlike) {
    // The two ranges differ in their sign bits, and a NaN is unequal even to itself under the
    // plain float comparison. Equality and hash must therefore both level these differences.
    const FloatRange a(0.f, NAN), b(-0.f, -NAN);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_TRUE(FloatRange(1, 2) != FloatRange(1, 3));
    EXPECT_EQ(FloatRange(0.5f, 2).ToString(), "[0.5 - 2]");
}

TEST(MathUtils, RoundsTiesToEvenAndWrapsAngles) {
    EXPECT_EQ(MathUtils::Round(2.5f, 1), 2);
    EXPECT_EQ(MathUtils::Round(-3.5f, 1), -4);
    // The second argument is the number of steps per unit: 0.375 * 4 = 1.5, a tie that goes to the
    // even 2, and 2 / 4 = 0.5.
    EXPECT_EQ(MathUtils::Round(0.375f, 4), 0.5f);
    EXPECT_EQ(MathUtils::ClampInnerAngle(-190), 170);
    // 540 - 360 lands on the edge of the range, which is reported as 180 and not as -180.
    EXPECT_EQ(MathUtils::ClampInnerAngle(540), 180);
    EXPECT_NEAR(MathUtils::GetSignedAngleY(Axis::Right, Axis::Forward), -90, 1e-3);
    EXPECT_NEAR(MathUtils::GetSignedAngleY(Axis::Forward, Axis::Back), 180, 1e-3);
}

TEST(MathUtils, SegmentsCrossOnTheFloorWithinTheTolerance) {
    // The first case lies at height 5 yet crosses at height 0, and the second reverses a segment.
    // In the next two the crossing is 0.5 past the end of a segment of length 1, so a tolerance of
    // 1 accepts it and 0.1 does not. The last pair overlaps on one line and has no single
    // crossing.
    const struct {
        Vec3 P1, P2, P3, P4;
        float Epsilon;
        std::optional<Vec3> Crossing;
    } cases[] = {
        {{0, 5, 0}, {2, 5, 2}, {0, 5, 2}, {2, 5, 0}, 0, Vec3(1, 0, 1)},
        {{2, 0, 2}, {0, 0, 0}, {0, 0, 2}, {2, 0, 0}, 0, Vec3(1, 0, 1)},
        {{0, 0, 0}, {1, 0, 0}, {1.5f, 0, -1}, {1.5f, 0, 1}, 1, Vec3(1.5f, 0, 0)},
        {{0, 0, 0}, {1, 0, 0}, {1.5f, 0, -1}, {1.5f, 0, 1}, 0.1f, std::nullopt},
        {{0, 0, 0}, {4, 0, 4}, {3, 0, 0}, {4, 0, 3}, 0.1f, std::nullopt},
        {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, which shows that a miss also writes the result, as
        // zero.
        Vec3 point(9);
        EXPECT_EQ(MathUtils::LineSegmentsIntersectionWithPrecisonControlXZ(c.P1, c.P2, c.P3, c.P4, point, c.Epsilon),
                  c.Crossing.has_value());
        EXPECT_EQ(point, c.Crossing.value_or(Vec3(0)));
    }
}

TEST(MathUtils, FindsWhereLinesMeetOrPass) {
    Vec3 a{}, b{};
    EXPECT_TRUE(MathUtils::LineLineIntersection(a, {0, 0, 0}, Axis::Right, {3, 0, -2}, Axis::Forward));
    EXPECT_EQ(a, Vec3(3, 0, 0));
    // Raised by 1, the second line passes over the first, so only the closest points exist, one on
    // each line.
    EXPECT_FALSE(MathUtils::LineLineIntersection(a, {0, 0, 0}, Axis::Right, {3, 1, -2}, Axis::Forward));
    EXPECT_TRUE(MathUtils::ClosestPointsOnTwoLines(a, b, {0, 0, 0}, Axis::Right, {3, 1, -2}, Axis::Forward));
    EXPECT_EQ(a, Vec3(3, 0, 0));
    EXPECT_EQ(b, Vec3(3, 1, 0));
    EXPECT_EQ(MathUtils::NearestPointOnFiniteLine({0, 0, 0}, {2, 0, 0}, {5, 1, 0}), Vec3(2, 0, 0));
    // The line is endless here: the distance is 3 - 1 = 2, although the point lies 5 beyond the
    // second end.
    EXPECT_EQ(MathUtils::GetDistanceToLine({7, 3}, {0, 1}, {2, 1}), 2);
    EXPECT_TRUE(JobExtensionMethods::LinePlaneIntersection(a, {1, 4, 0}, Axis::Down, Axis::Up, {0, 1, 0}));
    EXPECT_EQ(a, Vec3(1, 1, 0));
    EXPECT_FALSE(JobExtensionMethods::LinePlaneIntersection(a, {1, 4, 0}, Axis::Right, Axis::Up, {0, 1, 0}));
}

TEST(JobExtensionMethods, TurnsInRadians) {
    const Quat quarter = Euler(0, 90, 0);
    EXPECT_NEAR(JobExtensionMethods::Angle(NoRotation, quarter), Pi / 2, 1e-5);
    EXPECT_EQ(JobExtensionMethods::Angle(NoRotation, -NoRotation), 0);
    EXPECT_NEAR(Yaw(JobExtensionMethods::RotateTowards(NoRotation, quarter, Pi / 6) * Axis::Forward), 30, 1e-3);
    // A step of 9 radians exceeds the quarter turn, so the rotation stops at its target.
    EXPECT_NEAR(Yaw(JobExtensionMethods::RotateTowards(NoRotation, quarter, 9) * Axis::Forward), 90, 1e-3);
}

TEST(ExtensionMethods, ConesWidenFromTheirTipAndWeightsMergeByBone) {
    const auto inside = [](Vec3 point) {
        return ExtensionMethods::IsPointInsideCone(point, {0, 0, 1}, Axis::Forward, 10, 5);
    };
    EXPECT_TRUE(inside({0, 2, 6}));
    // Halfway along the length of 10 the radius is half of 5, so a height of 2 is inside and 3 is
    // not.
    EXPECT_FALSE(inside({0, 3, 6}));
    EXPECT_FALSE(inside({0, 0, 0.9f}));
    EXPECT_TRUE(inside({0, 0, 11}));
    EXPECT_FALSE(inside({0, 0, 11.1f}));

    EXPECT_EQ(ExtensionMethods::GetAverage({}), Vec3());
    const std::array points{Vec3(1, 2, 3), Vec3(3, 4, 5)};
    EXPECT_EQ(ExtensionMethods::GetAverage(points), Vec3(2, 3, 4));

    const BoneWeight arm{{2, 5, 0, 0}, {0.6f, 0.4f, 0, 0}};
    const BoneWeight hand{{5, 7, 0, 0}, {0.8f, 0.2f, 0, 0}};
    EXPECT_EQ(ExtensionMethods::GetWeightWithIndex(hand, 5), 0.8f);
    EXPECT_EQ(ExtensionMethods::GetWeightWithIndex(hand, 2), 0);
    const BoneWeight merged = ExtensionMethods::Merge(arm, hand);
    // The first argument decides the bones. Bone 2 gets (0.6 + 0) / 2 = 0.3 and bone 5 gets (0.4 +
    // 0.8) / 2 = 0.6, while bone 7 of the hand finds no slot.
    EXPECT_EQ(merged.Bones, arm.Bones);
    EXPECT_FLOAT_EQ(merged.Weights[0], 0.3f);
    EXPECT_FLOAT_EQ(merged.Weights[1], 0.6f);
}

} // namespace
} // namespace halvorn
