/*
 * Checks the timing by which a turret changes between its intervals, including an interruption.
 */
#include <gtest/gtest.h>

#include <vector>

#include "levels/props/TurretRhythm.h"

namespace halvorn {
namespace {

TEST(TurretRhythm, AnInterruptionDelaysTheCycleByItsOwnLength) {
    const std::vector<float> intervals{3, 2};
    TurretRhythm rhythm(intervals);
    rhythm.Start(10);
    rhythm.Interrupt(11);
    EXPECT_FALSE(rhythm.Advance(15));
    // The change due at 13 had 2 seconds left at 11, so it now falls at 18. Reaching that moment
    // exactly isn't enough; it has to be passed.
    rhythm.Resume(16);
    EXPECT_EQ(rhythm.CurrentInterval(), 2) << "a beam fired now lasts for the rest of the interval";

    EXPECT_FALSE(rhythm.Advance(18));
    EXPECT_TRUE(rhythm.Advance(18.25f));
    EXPECT_FALSE(rhythm.Advance(20.25f));
    EXPECT_TRUE(rhythm.Advance(20.5f));
    EXPECT_EQ(rhythm.CurrentInterval(), 3);

    EXPECT_FALSE(TurretRhythm().Advance(1000));
}

} // namespace
} // namespace halvorn
