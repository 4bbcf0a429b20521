#include "hud/overlay/GuideMarker.h"
#include "hud/overlay/OverlayLayout.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

TEST(OverlayLayout, AnchorsFillCornersRowsAndArcs) {
    using enum AnchorType;
    const OverlaySettings settings;
    // Half a pixel for each unit of a row, and 2,000 for the distance from a corner.
    const OverlayMetrics metrics{.ScreenSize = {1200, 800}, .UIScaling = 0.5f, .UIFingerSize = 2};
    const struct {
        AnchorType Anchor;
        float Distance, Angle;
        int Index;
        Vec2 Expected{};
    } cases[] = {
        {PassiveActions_Player1, 100, 0, 0, {50, 690}},      {PassiveActions_Player1, 100, 0, 7, {100, 662.5f}},
        {PassiveActions_Player2, 100, 0, 1, {1150, 672.5f}}, {PassiveActions_Player3, 100, 0, 6, {100, 100}},
        {PassiveActions_Player4, 100, 0, 0, {1150, 100}},    {ActiveActions_Player1, 100, 0, 2, {150, 750}},
        {ActiveActions_Player4, 100, 0, 2, {1050, 50}},      {LeftBottomOffset, 0.1f, 270, 0, {200, 0}},
        {RightBottomOffset, 0.1f, 0, 0, {1200, 200}},        {LeftTopOffset, 0.1f, 180, 0, {0, 600}},
        {RightTopOffset, 0.1f, 90, 0, {1000, 800}},
    };
    for (const auto& test : cases) {
        const OverlayElementSettings element{
            .Anchor = test.Anchor, .DefaultPositioningAngle = test.Angle, .DefaultPositionDistance = test.Distance};
        EXPECT_LT(Distance(GetAnchorPosition(element, test.Index, settings, metrics), test.Expected), 0.01f)
            << EnumName(test.Anchor) << ' ' << test.Index;
    }
}

TEST(OverlayLayout, NumbersDropLeadingZerosUnlessForced) {
    const auto written = [](int number, bool isForced) {
        std::string text;
        for (const DigitPlace place : {DigitPlace::Hundreds, DigitPlace::Tens, DigitPlace::Units})
            text += DigitAt(number, place, isForced) ? std::to_string(*DigitAt(number, place, isForced)) : ".";
        return text;
    };
    for (const auto& [number, text] :
         {std::pair{-1, "..."}, {0, "..."}, {5, "..5"}, {10, ".10"}, {42, ".42"}, {103, "103"}, {1500, "999"}})
        EXPECT_EQ(written(number, false), text);
    EXPECT_EQ(written(5, true), "005");
    EXPECT_EQ(written(0, true), "000");
}

TEST(OverlayLayout, APanelMovesBetweenTheRowsAboveAndBelowItWhereItFits) {
    const Vec2 screen(1000, 800);
    const Rect panel{{300, 200}, {700, 500}};
    const Rect topRow{{50, 480}, {950, 780}};
    const Rect lowBottomRow{{50, 20}, {950, 150}};
    const Rect highBottomRow{{50, 20}, {950, 230}};
    const Rect beside{{0, 100}, {250, 700}};
    const Rect tall{{50, 300}, {950, 780}};
    const struct {
        std::vector<Rect> Areas;
        float Expected;
    } cases[] = {
        {{}, 0},
        {{beside}, 0},                     // it shares none of the panel's width
        {{lowBottomRow}, 0},               // it is clear already
        {{topRow}, -30},                   // down below the row, with the margin
        {{highBottomRow}, 40},             // up above it
        {{topRow, lowBottomRow}, -30},     // below the one and still above the other
        {{tall, lowBottomRow}, 0},         // no room between: it only keeps on the screen
        {{{{50, 480}, {950, 1200}}}, -30}, // a row that reaches off the screen
    };
    for (const auto& test : cases)
        EXPECT_FLOAT_EQ(ShiftBetween(panel, test.Areas, screen, 10), test.Expected) << test.Areas.size();
    // Too high for the screen: centred on it.
    EXPECT_FLOAT_EQ(ShiftBetween({{0, 100}, {10, 1000}}, {}, screen, 10), -150);
}

TEST(GuideMarker, APathIsMarkedWhereItFirstLeavesTheScreen) {
    const VisibleFloor floor{{20, 0, 20}, {8, 0, 29}, {32, 0, 29}, {11, 0, 13}, {29, 0, 13}};
    // Two cells to the right and then straight down, although the goal lies far to the left.
    std::vector<IVec2> path{{10, 10}, {11, 10}};
    for (int y = 10; y > 2; --y)
        path.emplace_back(12, y);
    for (int x = 11; x >= 0; --x)
        path.emplace_back(x, 3);

    const std::optional<Vec3> exit = FindScreenExit(path, 2, {1, 64}, floor);
    ASSERT_TRUE(exit);
    EXPECT_LT(Distance(*exit, Vec3(24, 0, 13)), 0.01f);
    EXPECT_FALSE(FindScreenExit(std::span(path).first(4), 2, {1, 64}, floor)) << "the goal is on screen";
    EXPECT_FALSE(FindScreenExit(path, 2, {0, 0}, floor));
    EXPECT_FALSE(FindScreenExit({}, 2, {1, 64}, floor));
}

} // namespace
} // namespace halvorn
