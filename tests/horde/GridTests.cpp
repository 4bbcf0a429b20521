/*
 * Checks the rules of the bucket grid, its buckets, the spawn table and the muzzle offsets against
 * small cases worked out by hand. Grids are drawn as rows of characters, painted into a layout
 * image and decoded by BucketGrid, so a test can point at the very cell it expects something of.
 * Each test builds its own objects, and nothing here starts a game.
 */
#include "engine/graphics/Image.h"
#include "horde/BucketGrid.h"
#include "horde/EntityCatalog.h"
#include "horde/EntityInstanceData.h"
#include "horde/combat/EnemyAttacks.h"
#include "horde/spawn/StartPopulation.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using enum BucketWalkableType;

/// Rows from the top: '.' floor, '#' void, 'e' wall edge, 'B' boss area, 'g' its entrance.
BucketGrid GridOf(std::vector<std::string_view> rows) {
    Image layout({static_cast<int>(rows[0].size()), static_cast<int>(rows.size())});
    for (int y = 0; y < layout.Height(); ++y) {
        for (int x = 0; x < layout.Width(); ++x) {
            // The last string becomes y = 0, so cells count upwards while the drawing reads
            // downwards. The first row sets the width, and the others must be at least as long.
            const char c = rows[rows.size() - 1 - y][x];
            const float blue = c == 'B' ? 0.7f : c == 'g' ? 0.2f : 0.5f;
            layout.Set(x, y, Pixel::From({c == '#' ? 0.f : 1.f, c == 'e' ? 0.3f : 1.f, blue, 1}));
        }
    }
    // With buckets of 2 units, cell (1, 1) spans 2 to 4 on both axes.
    return BucketGrid(layout, 2);
}

TEST(BucketGrid, DecodesTheLayout) {
    const BucketGrid grid = GridOf({"###..B", //
                                    "###..g", //
                                    "....e.", //
                                    "......"});
    // Floor turns marginal when void touches it, even by a corner as at (3, 1), but a drawn edge
    // does not do that to (5, 1). Void that touches floor is an edge, and void among void is
    // plainly blocked.
    const std::pair<IVec2, BucketWalkableType> cases[] = {
        {{0, 0}, Wanderable},  {{0, 1}, Marginal}, {{3, 1}, Marginal},   {{4, 1}, BlockedEdge},
        {{0, 2}, BlockedEdge}, {{1, 3}, Blocked},  {{5, 1}, Wanderable},
    };
    for (const auto& [cell, type] : cases)
        EXPECT_EQ(grid[cell]._bucketState, type) << cell.x << ", " << cell.y;
    EXPECT_TRUE(grid[IVec2(5, 3)]._isBossArea);
    EXPECT_TRUE(grid[IVec2(5, 2)]._isBossAreaEntrance);
    EXPECT_TRUE(grid[IVec2(5, 1)].IsOpenGround());

    EXPECT_EQ(grid.PositionToIndex({-1, 0, 0}), 0);
    // 12.1 lies past the sixth and last column, and the index simply runs on to 6, the first cell
    // of the next row.
    EXPECT_EQ(grid.PositionToIndex({12.1f, 0, 0}), 6);
    EXPECT_EQ(grid.FindAt({0, 0, -3}), nullptr);
    // The centre meets floor only at its corners, which is enough to make it an edge.
    EXPECT_EQ(GridOf({".#.", "###", ".##"})[IVec2(1, 1)]._bucketState, BlockedEdge);
}

TEST(BucketGrid, WallsPushTowardsTheCentre) {
    const BucketGrid grid = GridOf({"..#", "#..", ".#."});
    // The push equals the way back to the centre of the bucket at (3, 3), on the axes where void
    // lies ahead. At (3.5, 3.5) both straight neighbours are floor, but the void across the corner
    // pushes on both axes. The rim of the grid, as at (0.5, 0.5), does not push.
    const std::pair<Vec3, Vec3> cases[] = {
        {{3, 0, 3}, {0, 0, 0}},
        {{2.5f, 0, 3.5f}, {0.5f, 0, 0}},
        {{3.5f, 0, 2.5f}, {0, 0, 0.5f}},
        {{2.5f, 0, 2.5f}, {0.5f, 0, 0.5f}},
        {{3.5f, 0, 3.5f}, {-0.5f, 0, -0.5f}},
        {{0.5f, 0, 0.5f}, {0, 0, 0}},
    };
    for (const auto& [position, push] : cases)
        EXPECT_EQ(grid.GetWallPushForce(position), push) << position.x << ", " << position.z;
}

TEST(BucketGrid, LargePropsTolerateAMarginOnTwoSides) {
    const std::pair<IVec2, bool> cases[] = {
        {{-3, 0}, true}, {{0, 3}, true}, {{3, -3}, true}, {{3, 0}, false}, {{0, -3}, false}};
    for (const auto& [offset, isFree] : cases) {
        // A fresh grid for each case keeps a single marginal cell on the floor.
        BucketGrid grid = GridOf(std::vector<std::string_view>(7, "......."));
        grid[IVec2(3) + offset]._bucketState = Marginal;
        EXPECT_EQ(grid.IsFreeForRandomProp({3, 3}, 3), isFree) << offset.x << ", " << offset.y;
    }
}

TEST(EntityBucket, KeepsItsDeadPackedAndItsCountsTrue) {
    EntityBucket bucket;
    for (int id = 0; id < 8; ++id)
        EXPECT_TRUE(bucket.AddEntity(id, true));
    EXPECT_FALSE(bucket.AddEntity(8, true));
    EXPECT_FALSE(bucket.SetDead(5));

    bucket.RemoveEntity(1);
    EXPECT_TRUE(bucket.SetDead(5));
    // The first four ids fill the places of the dead and the next four spill over among the
    // living. Once 1 is gone, 5 can move over, and its old place becomes -1 without shifting 6 and
    // 7.
    EXPECT_EQ(bucket._deadEntityInBucket, (EntityBucket::Places{5, 0, 2, 3}));
    EXPECT_EQ(bucket._entityInBucket, (EntityBucket::Places{4, -1, 6, 7}));
    EXPECT_EQ(bucket._fillAmount, 3);
    EXPECT_EQ(bucket._fillAmountDead, 4);
}

TEST(SpawnRules, WeightsAndTheLevelModifier) {
    SpawnTable table;
    EXPECT_FALSE(table.Choose(0));
    table.Add(7, 0);
    table.Add(8, 5);
    // A roll picks the first entry whose running total reaches it: 0 stops at weight 0, while 1 to
    // 5 need the total of 5.
    EXPECT_EQ(table.Choose(0), 7);
    EXPECT_EQ(table.Choose(1), 8);
    EXPECT_EQ(table.Choose(5), 8);

    // Level 5 lies four fifths of the way from 1 to 2, hence 1.8, and level 6 starts again at 1.
    const std::tuple<int, int, float> cases[] = {{1, 15, 1}, {5, 15, 1.8f}, {6, 15, 1}, {0, 15, 1}, {4, 2, 1}};
    for (const auto& [level, levelCount, modifier] : cases)
        EXPECT_FLOAT_EQ(ByLevelSpawnModifier({1, 2}, level, levelCount), modifier) << level;
}

TEST(MuzzlePattern, ZigZagsBackwards) {
    const auto muzzlesOf = [](EntityWieldingType wielding) {
        const MuzzlePattern pattern(wielding, {0.5f, 2, 1});
        std::vector<Vec2> muzzles;
        for (const Vec3 offset : pattern.Offsets())
            muzzles.push_back(XZ(offset));
        return muzzles;
    };
    EXPECT_EQ(muzzlesOf(EntityWieldingType::Single), (std::vector<Vec2>{{0.5f, 1}}));
    EXPECT_EQ(muzzlesOf(EntityWieldingType::Triple), (std::vector<Vec2>{{0, 1}, {0.5f, 1}, {-0.5f, 1}}));
    // Sides alternate from shot to shot. The first two share z = 1, then each step goes back by
    // 0.5 until -1.
    EXPECT_EQ(muzzlesOf(EntityWieldingType::Hex),
              (std::vector<Vec2>{{0.5f, 1}, {-0.5f, 1}, {0.5f, 0.5f}, {-0.5f, 0}, {0.5f, -0.5f}, {-0.5f, -1}}));
}

} // namespace
} // namespace halvorn
