/*
 * Checks the way from a generated map picture to walkable, sculpted ground. The red channel of a
 * layout image tells floor from wall; the map graph draws such images, the level layout reads them
 * as a grid to place centres, routes and boss areas, and the terrain turns them into heights and
 * normals. Most tests paint a small layout by hand, so that expected cells and positions can be
 * worked out from the room rectangles.
 */
#include <gtest/gtest.h>

#include "data/maps/MapGraph.h"
#include "engine/math/Rotation.h"
#include "levels/floor/FloorTerrain.h"
#include "levels/floor/LevelLayout.h"
#include "levels/floor/MapGeneratorSettings.h"
#include "levels/floor/MapGraphRunner.h"

namespace halvorn {
namespace {

constexpr int Threshold = 20;
constexpr Pixel Floor{255, 128, 128, 255};
constexpr Pixel Wall{0, 128, 128, 255};

/// Solid wall, with floor in the boxes given as (x, y) and size.
Image LayoutWith(IVec2 size, std::initializer_list<std::pair<IVec2, IVec2>> rooms) {
    Image layout(size, Wall);
    for (const auto& [corner, roomSize] : rooms)
        layout.Paste(Image(roomSize, Floor), corner);
    return layout;
}

TEST(MapGraph, DrawsConnectedRoomsInsideASolidBorder) {
    MapGraph graph;
    graph.IslandDensity = 0.01f;
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        // The picture is the map plus a border of 32 on each side, 128 + 2 * 32 = 192 by 96 + 2 *
        // 32 = 160. Centres are given without that border, so 32 is added before they are looked
        // up in the grid.
        const auto [pixels, centers] = RunMapGraph(graph, {{128, 96}, 32, 3, 3}, RandomGenerator(seed)).value();
        ASSERT_EQ(pixels.Size(), IVec2(192, 160));
        ASSERT_GE(centers.size(), 4u);
        const NavigationGrid reachable = LevelLayout(pixels, Threshold, 1).Grid().ReachableFrom(centers[0] + 32);
        for (const IVec2 center : centers)
            EXPECT_TRUE(reachable.IsOpen(center + 32));

        // Painting wall over the inner 128 by 96 leaves just the border to differ, so a full match
        // with a solid image proves that no floor runs into it.
        Image border = pixels;
        border.Paste(Image({128, 96}, Wall), {32, 32});
        EXPECT_TRUE(std::ranges::equal(border.Bytes(), Image(border.Size(), Wall).Bytes()));
    }
    graph.Kind = MapGraphKind::Arena;
    EXPECT_EQ(RunMapGraph(graph, {{128, 128}, 32, 3, 3}, RandomGenerator())->CenterPoints.size(), 1u);
    EXPECT_FALSE(RunMapGraph(graph, {{0, 128}, 32, 3, 3}, RandomGenerator()));
}

TEST(LevelLayout, RoomCentresMoveClearOfWalls) {
    const LevelLayout layout(LayoutWith({12, 12}, {{{2, 2}, {8, 8}}}), Threshold, 0.5f);
    EXPECT_EQ(layout.PlaceCenter({5, 5}), Vec3(2.5f, 0, 2.5f));
    // The room covers pixels 2 to 9. Pixel 2 touches the wall, so the centre moves to pixel 3,
    // which is 1.5 at half a unit per pixel; likewise 9 moves to 8, giving 4. A centre that starts
    // in the wall has no place at all.
    EXPECT_EQ(layout.PlaceCenter({2, 5}), Vec3(1.5f, 0, 2.5f));
    EXPECT_EQ(layout.PlaceCenter({5, 9}), Vec3(2.5f, 0, 4));
    EXPECT_FALSE(layout.PlaceCenter({1, 5}));
}

TEST(LevelLayout, TheRouteIsTheLongestWalkAndStartsAtItsLowerEnd) {
    // A hairpin: its two ends lie close together, but are the farthest apart on foot.
    const LevelLayout layout(LayoutWith({30, 10}, {{{1, 1}, {28, 3}}, {{1, 6}, {28, 3}}, {{26, 1}, {3, 8}}}), Threshold,
                             1);
    const std::vector<Vec3> points{{2, 0, 7}, {27, 0, 4}, {2, 0, 2}};
    const LevelRoute route = layout.FindLongestRoute(points, 2, 6).value();
    EXPECT_EQ(route.Start, points[2]);
    EXPECT_EQ(route.End, points[0]);
    EXPECT_NEAR(route.BossAreaAngle(), -90, 10);

    // The two ends at x = 2 are 5 apart in a straight line. A second argument of 5 already rules
    // that pair out, so the x values no longer add up to 4.
    EXPECT_NE(layout.FindLongestRoute(points, 5, 6)->End.x + layout.FindLongestRoute(points, 5, 6)->Start.x, 4);
    // When the approach distance exceeds the whole walk, the approach ends up in the middle of the
    // start's own cell.
    EXPECT_EQ(layout.FindLongestRoute(points, 2, 1000)->Approach, Vec3(2.5f, 0, 2.5f));
    EXPECT_FALSE(layout.FindLongestRoute(points, 100, 6));

    // A point inside a wall is no end of a route, whichever of the two it would be.
    for (const std::vector<Vec3>& withWall :
         {std::vector<Vec3>{{2, 0, 5}, {2, 0, 7}, {2, 0, 2}}, std::vector<Vec3>{{2, 0, 7}, {2, 0, 2}, {2, 0, 5}}}) {
        const LevelRoute walled = layout.FindLongestRoute(withWall, 2, 6).value();
        EXPECT_EQ(walled.Start, Vec3(2, 0, 2));
        EXPECT_EQ(walled.End, Vec3(2, 0, 7));
    }
}

TEST(LevelLayout, ABossAreaTurnsWithItsPropsAndOpensClosesOrKeeps) {
    // Red decides what a merged pixel does to the floor: 255 opens it, 0 closes it and 128 keeps
    // what the layout had. The other channels are taken over in each case, as the blue of 200
    // shows below.
    Image area({9, 9}, {128, 128, 200, 255});
    area.Set(4, 1, {255, 128, 0, 255});
    area.Set(4, 7, {0, 128, 200, 255});
    LevelLayout layout(LayoutWith({20, 20}, {{{10, 0}, {10, 20}}}), Threshold, 1);
    layout.Merge(Rotate(area, 90), {10, 0, 10});

    // Pixel (4, 1) lies 3 before the centre (4, 4). Turned by 90 degrees it lands at (7, 10),
    // where the layout had wall, and pixel (4, 7) lands at (13, 10), where it had floor.
    const Vec3 entrance = Vec3(10, 0, 10) + AngleAxis(90, Axis::Up) * Vec3(0, 0, -3);
    EXPECT_EQ(layout.Pixels().Get(RoundToInt(entrance.x), RoundToInt(entrance.z)), (Pixel{255, 128, 0, 255}));
    EXPECT_FALSE(layout.Grid().IsOpen({13, 10}));
    EXPECT_EQ(layout.Pixels().Get(11, 10), (Pixel{255, 128, 200, 255}));
    EXPECT_EQ(layout.Pixels().Get(9, 10), (Pixel{0, 128, 200, 255}));
}

TEST(LevelLayout, FloorThatCannotBeReachedBecomesWall) {
    LevelLayout layout(LayoutWith({20, 10}, {{{1, 1}, {8, 8}}, {{12, 2}, {3, 2}}}), Threshold, 1);
    // The second room is 3 by 2 and has no link to the first, so exactly its 6 cells are turned
    // into wall.
    EXPECT_EQ(layout.RemoveDeadFloor(layout.ReachableFrom({3, 0, 3})), 6);
    EXPECT_FALSE(layout.Grid().IsOpen({12, 2}));
    EXPECT_TRUE(layout.Grid().IsOpen({8, 8}));
}

class FloorTerrainTest : public testing::Test {
protected:
    FloorTerrainTest() { Settings.PerlinHeightModifiers = {{.Scale = 0.3f, .Power = 0.4f, .Offset = -0.5f}}; }

    MapGeneratorSettings Settings;
    const Image Layout = LayoutWith({16, 16}, {{{3, 3}, {5, 10}}});
};

TEST_F(FloorTerrainTest, WallsRiseFromAFlatFloorWithoutSeams) {
    const FloorTerrain terrain(Layout, {2, 2}, false, Settings);
    for (int index = 0; index < 16 * 16; ++index) {
        if (Layout.Get(index % 16, index / 16) == Floor)
            ASSERT_EQ(terrain.Heights()[index], 0);
        else
            ASSERT_GE(terrain.Heights()[index], Settings.MinHeight * Settings.Scale);
    }
    EXPECT_EQ(terrain.Normals()[5 + 5 * 16], Axis::Up);
    EXPECT_EQ(std::ranges::max(terrain.PaintHeightMap().Bytes()), 255);
    // Two tiles across 16 samples give 8 cells and 9 vertices a side. The last column of one tile
    // must equal the first column of the next, in height and normal, or a crack or a lighting edge
    // would show.
    for (int row = 0; row <= 8; ++row) {
        EXPECT_EQ(terrain.Tile({0, 0}).Positions[8 + row * 9].y, terrain.Tile({1, 0}).Positions[row * 9].y);
        EXPECT_EQ(terrain.Tile({0, 0}).Normals[8 + row * 9], terrain.Tile({1, 0}).Normals[row * 9]);
    }

    // At half a unit per sample, x = 3.75 is sample 7.5: midway between floor column 7, which has
    // height 0, and wall column 8. Hence half of the wall's height.
    EXPECT_FLOAT_EQ(terrain.HeightAt({3.75f, 0, 2.5f}), terrain.Heights()[8 + 5 * 16] / 2);
    EXPECT_EQ(terrain.HeightAt({-1e9f, 0, -1e9f}), terrain.Heights()[0]);
}

TEST_F(FloorTerrainTest, PitsLeaveTheHeightMapEmpty) {
    const FloorTerrain terrain(Layout, {2, 2}, true, Settings);
    EXPECT_LT(terrain.Heights()[0], 0);
    // With pits the walls sink below the floor, so the flat floor at 0 is the highest point and
    // nothing is left to paint.
    EXPECT_EQ(terrain.MaxHeight(), 0);
    EXPECT_EQ(std::ranges::max(terrain.PaintHeightMap().Bytes()), 0);
}

} // namespace
} // namespace halvorn
