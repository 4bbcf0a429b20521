/*
 * Checks path search, grid queries, a walking agent, obstacle avoidance and ballistic arcs on
 * small hand-made cases. GridOf turns rows of text into a grid, and WallAndPocket is the map that
 * the search, push and agent tests share. Cells are one unit wide there, and a cell's y is the
 * world's z. A finder keeps its last path, so the expectations read it right after each search.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/math/Rotation.h"
#include "engine/navigation/AvoidanceQuery.h"
#include "engine/navigation/Ballistics.h"
#include "engine/navigation/PathAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/AllocationCount.h"

namespace halvorn {
namespace {

/// The first row is y = 0, and '#' is closed.
NavigationGrid GridOf(const std::vector<std::string_view>& rows, NeighbourMode mode = NeighbourMode::Eight) {
    // The width comes from the first row, and the loop reads that many characters from each row,
    // so no row may be shorter.
    NavigationGrid grid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 1, mode);
    for (int index = 0; index < grid.CellCount(); ++index) {
        const IVec2 cell = grid.CellOf(index);
        grid.SetOpen(cell, rows[cell.y][cell.x] != '#');
    }
    return grid;
}

// The wall in column 3 is open only at y = 3. The two cells at the top right are sealed off and
// serve as a goal that cannot be reached.
const std::vector<std::string_view> WallAndPocket{
    "...#...#.",
    "...#...#.",
    "...#...##",
    ".........",
};

TEST(PathFinder, FindsTheShortestWayWithoutCuttingCorners) {
    SquareGridPathFinder finder;
    EXPECT_TRUE(finder.Find(GridOf(WallAndPocket), {0, 0}, {6, 0}));
    // The way goes down to y = 3, through the gap and up again. Entering the gap diagonally would
    // cut a corner, so it takes 4 straight and 4 diagonal steps. Without diagonals it is 3 + 6 + 3
    // = 12.
    EXPECT_NEAR(finder.PathLength(), 4 + 4 * std::sqrt(2.f), 1e-4);
    EXPECT_EQ(finder.Path().front(), IVec2(0, 0));
    EXPECT_EQ(finder.Path().back(), IVec2(6, 0));

    EXPECT_TRUE(finder.Find(GridOf(WallAndPocket, NeighbourMode::Four), {0, 0}, {6, 0}));
    EXPECT_EQ(finder.PathLength(), 12);
    // The two open cells touch at a corner between closed ones, which is no way through.
    EXPECT_FALSE(finder.Find(GridOf({".#", "#."}), {0, 0}, {1, 1}));
}

TEST(PathFinder, EndsNearestToAGoalThatItCannotReach) {
    const NavigationGrid grid = GridOf(WallAndPocket);
    SquareGridPathFinder finder;
    EXPECT_FALSE(finder.Find(grid, {0, 0}, {8, 0}));
    // (6, 0) is 2 cells from the goal, nearer than any other cell on this side of the wall.
    EXPECT_EQ(finder.Path().back(), IVec2(6, 0));
    EXPECT_FALSE(grid.ReachableFrom({0, 0}).IsOpen({8, 0}));

    // One start is closed and the other lies outside the grid. Neither has a cell to end on, so
    // the path is empty.
    for (const IVec2 badStart : {IVec2(3, 0), IVec2(-4, 99)}) {
        EXPECT_FALSE(finder.Find(grid, badStart, {0, 0}));
        EXPECT_TRUE(finder.Path().empty());
    }
}

TEST(PathFinder, SpreadsASearchOverSeveralCalls) {
    const NavigationGrid grid = GridOf(WallAndPocket);
    SquareGridPathFinder finder;
    finder.Begin(grid, {0, 0}, {6, 0});
    EXPECT_FALSE(finder.Advance(3));
    // Advance returns true once the search is over, and the result is read after that.
    while (!finder.Advance(3)) {
    }
    EXPECT_TRUE(finder.ReachedGoal());
    // Eight steps, as in the length above, make nine cells.
    EXPECT_EQ(finder.Path().size(), 9u);
}

NavigationGrid OpenField(int size) {
    NavigationGrid grid(size, size, 1);
    for (int index = 0; index < grid.CellCount(); ++index)
        grid.SetOpen(grid.CellOf(index), true);
    return grid;
}

/// A winding corridor through the whole grid, whose way is as long as the grid is large.
NavigationGrid Serpentine(int size) {
    NavigationGrid grid = OpenField(size);
    // Closes the odd columns but for one cell, at the far end and at the near end in turn, so the
    // way runs the full height of each open column. With an even size the last column is such a
    // wall, and its far corner is closed.
    for (int x = 1; x < size; x += 2)
        for (int y = 0; y < size; ++y)
            grid.SetOpen({x, y}, y == (x % 4 == 1 ? size - 1 : 0));
    return grid;
}

/// Its far corner is closed, so that a search for it takes in every cell.
NavigationGrid ClosedCorner(int size) {
    NavigationGrid grid = OpenField(size);
    grid.SetOpen({size - 1, size - 1}, false);
    return grid;
}

TEST(PathFinder, NoSearchOnAReservedGridAsksTheHeapForMemory) {
    constexpr int Size = 120;
    // The first takes the longest way, the second has the widest frontier.
    const struct {
        NavigationGrid Grid;
        size_t ShortestPath;
    } cases[] = {{Serpentine(Size), Size * Size / 3}, {ClosedCorner(Size), Size - 1}};
    for (const auto& [grid, shortestPath] : cases) {
        SquareGridPathFinder finder;
        finder.Reserve(grid);
        // Counting starts after Reserve, which is where memory may be taken.
        const AllocationCount allocations;
        // The far corner is closed in both grids, so the result says nothing here; the path's
        // length below shows that the search really ran.
        finder.Find(grid, {0, 0}, {Size - 1, Size - 1});
        // Under a sanitizer nothing is counted, and only the sanitizer watches the search.
        if (AllocationCount::IsAvailable()) {
            EXPECT_EQ(allocations.Count(), 0);
        }
        EXPECT_GE(finder.Path().size(), shortestPath);
    }
}

TEST(NavigationGrid, LinesLeaveNoDiagonalGap) {
    const NavigationGrid grid(20, 20, 0.5f);
    for (float yaw = 0; yaw < 360; yaw += 15) {
        const Vec3 from(5, 0, 5);
        const Vec3 to = from + Euler(0, yaw, 0) * Vec3(0, 0, 4);
        const std::vector<IVec2> cells = grid.CellsOnLine(from, to);
        EXPECT_EQ(cells.back(), grid.CellAt(to));
        // Neighbours in a line share a side, which is a distance of 1. A diagonal step would give
        // about 1.41 and could slip between two closed cells.
        for (size_t index = 1; index < cells.size(); ++index)
            EXPECT_EQ(Distance(Vec2(cells[index]), Vec2(cells[index - 1])), 1) << yaw;
    }
}

TEST(NavigationGrid, APushSlidesAlongAWallAndNeverCrossesIt) {
    const NavigationGrid grid = GridOf(WallAndPocket);
    // The wall's face is at x = 3. The part of the step along the wall is kept in full, and the
    // part into it ends just short of the face.
    EXPECT_LT(Distance(grid.ConstrainStep({2.8f, 0, 0.5f}, {3.2f, 0, 1.2f}), Vec3(3, 0, 1.2f)), 0.02f);
    // A step straight into the wall has nothing to slide along, so it is dropped as a whole.
    EXPECT_EQ(grid.ConstrainStep({2.8f, 0, 0.5f}, {3.9f, 0, 0.5f}), Vec3(2.8f, 0, 0.5f));
    EXPECT_EQ(grid.NearestOpenCell({-30, 0, 1.5f}), IVec2(0, 1));
    EXPECT_FALSE(GridOf({"##"}).NearestOpenCell({}));
}

TEST(PathAgent, WalksRoundWallsAndReplansWhenTheFloorChanges) {
    World world;
    NavigationSurface surface;
    surface.Grid = GridOf(WallAndPocket);
    SceneObject& walker = SceneObject::Create("Walker");
    PathAgent& agent = walker.AddComponent<PathAgent>();
    // An ASSERT inside the lambda leaves only the lambda, so the test goes on after a failed walk.
    const auto walk = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const Vec3 before = walker.Position();
            agent.Move(0.05f);
            ASSERT_TRUE(surface.Grid.IsOpen(surface.Grid.CellAt(walker.Position())));
            // A speed of 2 for 0.05 seconds is 0.1 a frame; the rest allows for rounding.
            ASSERT_LE(Distance(before, walker.Position()), 0.1001f);
        }
    };
    agent.SetMaxSpeed(2);
    agent.Teleport({0.5f, 0, 0.5f});
    agent.SetDestination({6.3f, 0, 0.4f});
    // 100 frames can cover 10 units, a little more than the 9.66 of the way from cell to cell.
    walk(100);
    EXPECT_EQ(walker.Position(), Vec3(6.3f, 0, 0.4f));
    EXPECT_EQ(agent.DesiredVelocity(), Vec3(0));

    agent.SetDestination({0.5f, 0, 0.5f});
    walk(5);
    EXPECT_NEAR(Length(agent.DesiredVelocity()), 2, 1e-4);
    // Closes the only gap while the agent is still on the right of the wall. It then has to end at
    // the open cell nearest to its goal, (4, 0).
    surface.Grid.SetOpen({3, 3}, false);
    walk(100);
    EXPECT_EQ(surface.Grid.CellAt(walker.Position()), IVec2(4, 0));
}

TEST(Avoidance, TakesTheNearestHeadingThatClearsEveryObstacle) {
    struct Case {
        const char* Name;
        Vec3 Position{};
        Vec3 Velocity{};
        float Turn;
    };
    // With both radii at 0.5, an obstacle 2.02 away hides asin(1 / 2.02), about 30 degrees, to
    // each side. Its bearing is 8.5, so the nearest clear heading is about -21, within the
    // tolerance of 3. The touching one overlaps, and the answer is a right angle from its bearing
    // of 18.
    const Case cases[]{
        {"behind", {0, 0, -2}, {}, 0},
        {"out of range", {0, 0, 7}, {}, 0},
        {"running away", {0, 0, 2}, {0, 0, 3}, 0},
        {"ahead and to the right", {0.3f, 0, 2}, {}, -22},
        {"ahead and to the left", {-0.3f, 0, 2}, {}, 22},
        {"touching", {0.2f, 0, 0.6f}, {0, 0, 3}, -72},
    };
    // The cases are turned with the facing, so the same turns must come out, also where angles
    // wrap round at 180.
    for (const float yaw : {0.f, 100.f, -170.f}) {
        const Quat facing = Euler(0, yaw, 0);
        for (const Case& test : cases) {
            AvoidanceQuery query({}, facing * Axis::Forward, 0.5f, 6, 3);
            query.InsertObstacle(facing * test.Position, facing * test.Velocity, 0.5f);
            EXPECT_NEAR(DeltaAngle(yaw, Yaw(query.FindClosestDirection().value())), test.Turn, 3) << test.Name;
        }
    }
}

TEST(Avoidance, FindsTheOneGapAndFailsWithoutIt) {
    AvoidanceQuery query({}, Axis::Forward, 0.3f, 6, 3);
    // Seven obstacles leave only the way back open. Each hides about 32 degrees to either side, so
    // neighbours 45 apart overlap, and a gap of some 13 degrees remains on each side of straight
    // back.
    for (float yaw = -135; yaw <= 135; yaw += 45)
        query.InsertObstacle(Euler(0, yaw, 0) * Vec3(0, 0, 1.5f), {}, 0.5f);
    EXPECT_LT(query.FindClosestDirection().value().z, -0.9f);
    query.InsertObstacle({0, 0, -1.5f}, {}, 0.5f);
    EXPECT_FALSE(query.FindClosestDirection());
}

TEST(Ballistics, TheFlatArcLandsOnItsTarget) {
    const Vec3 start(1, 1.3f, 2);
    const Vec3 target(7, 0, -3);
    for (const float gravity : {-15.f, 0.f, 4.f}) {
        const Vec3 velocity = SolveBallisticArc(start, target, 12, gravity).value();
        // Nothing accelerates the shot sideways, so x alone gives the time of flight.
        const float time = (target.x - start.x) / velocity.x;
        EXPECT_NEAR(Length(velocity), 12, 1e-3);
        EXPECT_LT(Distance(start + velocity * time + Vec3(0, gravity * time * time / 2, 0), target), 1e-3);
        // Of the two arcs that can hit a target, the flat one leaves at less than 45 degrees here.
        EXPECT_LT(velocity.y, Length(XZ(velocity)));
    }
    // At speed 5 the shot gets about 2.7 units far, even with the drop of 1.3, and the target is
    // 7.8 away.
    EXPECT_FALSE(SolveBallisticArc(start, target, 5, -15));
    EXPECT_FALSE(SolveBallisticArc(start, start, 5, -15));
}

} // namespace
} // namespace halvorn
