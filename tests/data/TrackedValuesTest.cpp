/*
 * Pins down how float, integer and base-and-modifier values keep a total together with a short
 * history of changes stamped with a frame. Changes go in first, in frame order, and the questions
 * about single frames are then answered from that history.
 */
#include "data/stats/TrackedValues.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(TrackedValues, AFloatAnswersForExactlyTheFrameAsked) {
    FloatValue value(1);
    // The last argument multiplies the amount, so the total runs 1 + 1 * 1 + 0.5 * 2 - 3 * 1 = 0.
    // This first change counts in the total but leaves no entry in the history.
    value.Change(1, UntrackedFrame, 0, 1);
    value.Change(0.5f, 50, 11, 2);
    value.Change(-3, 51, 12, 1);

    EXPECT_EQ(value.Value(), 0);
    EXPECT_TRUE(value.HasValueIncreased(50));
    EXPECT_FALSE(value.HasValueDecreased(50));
    // The bound is exclusive: the drop is exactly 3, which is more than 2.5 but not more than 3.
    EXPECT_TRUE(value.HasValueDecreasedBy(51, 2.5f));
    EXPECT_FALSE(value.HasValueDecreasedBy(51, 3));
    EXPECT_FALSE(value.HasValueChanged(40));
    EXPECT_FALSE((value + FloatValue::one).HasValueChanged(51));
    EXPECT_EQ(value.ToString(), "0 (frame: 51 | 3 : 50 | 2 : 0)");
}

TEST(TrackedValues, AModBaseValueAlsoAnswersForEarlierFrames) {
    ModBaseValue value(2);
    value.Change({0, 0.5f}, 50, 11, 1);

    EXPECT_TRUE(value.HasValueIncreased(40));
    EXPECT_FALSE(value.HasValueDecreased(40));
    EXPECT_FALSE(value.HasValueChanged(51));
    EXPECT_EQ(value.ToString(), "3 (base: 2 modifier: 0.5  frame: 50 | 2 : 0 | 0 : 0)");
}

TEST(TrackedValues, FourBuffsEndingInOneFrameAreAllUndone) {
    LogCapture log;
    const ModBaseValue buff(0, 0.25f);
    ModBaseValue damage(10, 1);
    FloatValue speed(4);
    IntValue count(4);
    for (int i = 0; i < 4; ++i) {
        damage.Change(buff.Inverse(), 120, 12, 1);
        speed.Change(-1, 120, 12, 1);
        count.Change(-1, 120, 12, 1);
    }

    EXPECT_EQ(damage, ModBaseValue(10));
    EXPECT_EQ(speed.Value(), 0);
    EXPECT_TRUE(count.HasValueChangedTo(120, 0));
    EXPECT_TRUE(count.HasValueChangedTo(120, 2));
    // The count passes 3, 2, 1 and 0, and three places hold the last three.
    EXPECT_FALSE(count.HasValueChangedTo(120, 3)) << "only the oldest event is lost";
    EXPECT_EQ(log.Errors.size(), 2u) << "floats lose it silently";
    EXPECT_TRUE(log.Contains("Mod Base Value was changed more than 3 times in one frame."));
}

TEST(TrackedValues, AStatPushesAnAmountAwayFromZeroBeforeScalingIt) {
    const ModBaseValue stat(10, 0.5f);
    // (4 + 10) * 1.5 = 21 and (-4 - 10) * 1.5 = -21, while 0 is pushed upwards to 10 * 1.5 = 15.
    EXPECT_EQ(4 * stat, 21);
    EXPECT_EQ(-4 * stat, -21);
    EXPECT_EQ(0 * stat, 15);
    // Both total 2, yet they differ because their parts do.
    EXPECT_NE(ModBaseValue(1, 1), ModBaseValue(2, 0));
    EXPECT_EQ(ModBaseValue(0, 5), ModBaseValue::zero);
}

} // namespace
} // namespace halvorn
