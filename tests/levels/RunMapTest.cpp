/*
 * Checks the map of a run: how it is rolled from rules, repaired, judged playable and walked.
 * Rules with chosen chances go into the map builder, which returns levels of nodes linked upwards
 * and back to their parents. The builder takes no generator, so each test creates a seeded one
 * first, along with a log capture that shows which repairs took place.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "levels/run/RunMapBuilder.h"
#include "support/LogCapture.h"

namespace halvorn {
namespace {

using enum MapNodeType;

constexpr int AreasPerFight = 6;
// Three fight types with 6 areas each and one final boss area make 19. Valid indices run from 0 to
// 18, so 19 itself is the first one out of range.
constexpr int AllAreas = 3 * AreasPerFight + 1;

RunMapRules RulesWith(std::initializer_list<std::pair<MapNodeType, float>> chances) {
    RunMapRules rules;
    rules.MapsPerLevel = {2, 5};
    for (const auto& [type, chance] : chances)
        rules.Probabilities[ToIndex(type)] = {{0, chance}};
    for (const MapNodeType type : {Normal, Superior, Elite}) {
        rules.MapThemeTypes[ToIndex(type)] = {MapThemeType::Beach, MapThemeType::Lava, MapThemeType::Ice};
        rules.BossAreaCounts[ToIndex(type)] = AreasPerFight;
    }
    rules.BossAreaCounts[ToIndex(Boss)] = 1;
    return rules;
}

RunMapRules MixedRules() {
    return RulesWith(
        {{Shop, 0.12f}, {Treasure, 0.12f}, {Upgrade, 0.12f}, {Event, 0.12f}, {Elite, 0.15f}, {Superior, 0.2f}});
}

void ExpectSoundNode(const RunMap& map, const MapNode& node, bool wasRetyped) {
    // The first parent list holds indices into the level directly below, so the node has to lie on
    // level 1 or higher.
    ASSERT_FALSE(node.ParentNodes[0].empty());
    EXPECT_EQ(std::set(node.UpperLinks.begin(), node.UpperLinks.end()).size(), node.UpperLinks.size());
    std::set<MapThemeType> parentThemes;
    for (const int index : node.ParentNodes[0]) {
        const MapNode& parent = map[node.Level - 1].Nodes[index];
        parentThemes.insert(parent.Theme);
        // Two special nodes may not follow each other, unless a repair changed types after the
        // roll. The repair doesn't look at neighbours, so the rule is waived then.
        EXPECT_TRUE(wasRetyped || !parent.IsSpecialNode() || !node.IsSpecialNode());
    }
    // A special node has no theme of its own but takes over that of one of its parents.
    EXPECT_TRUE(!node.IsSpecialNode() || parentThemes.contains(node.Theme));
    EXPECT_EQ(node.BossAreaIndex == -1, !HasBosses(node.NodeType));
    if (!node.IsSpecialNode()) {
        // Areas lie in one row of blocks, 6 to a type, counted downwards from Normal. Index 7
        // gives 7 / 6 = 1, so its node must have the type one place below Normal.
        EXPECT_EQ(node.BossAreaIndex / AreasPerFight, ToIndex(Normal) - ToIndex(node.NodeType));
    }
}

TEST(RunMap, EveryRollIsLinkedFromTheShopToTheFinalBoss) {
    for (int seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        const Random random(seed);
        const LogCapture log;
        const RunMap map = CreateRunMap(MixedRules());
        ASSERT_EQ(map.size(), 14u);
        ASSERT_TRUE(IsPlayable(map, AllAreas));
        EXPECT_EQ(map.front().Nodes.at(0).Theme, MapThemeType::Construction);
        EXPECT_EQ(map.back().Nodes.at(0).NodeType, Boss);
        // Level 0 is left out because the start shop has no parents.
        for (size_t level = 1; level < map.size(); ++level) {
            for (const MapNode& node : map[level].Nodes)
                ExpectSoundNode(map, node, log.Contains("count was zero"));
        }
    }
}

TEST(RunMap, RepairsWhatTheCurvesGetWrong) {
    const Random random(1);
    const LogCapture log;
    // Upgrade is certain wherever it is allowed, which provokes the repairs: level 1 can't have it
    // after the shop, level 2 consists of nothing else, and Elite never turns up.
    const RunMap map = CreateRunMap(RulesWith({{Upgrade, 1}, {Superior, 0.1f}}));
    for (const MapNode& node : map[1].Nodes)
        EXPECT_EQ(node.NodeType, Superior) << "no special node may follow the start shop";
    EXPECT_TRUE(log.Contains("All nodes on level 2 were the same, before fix: Upgrade"));
    EXPECT_TRUE(log.Contains("MapNodeType count was zero: Elite"));
    // Missing types are written to the middle node of level 7, each over the one before, so the
    // last one is what stays.
    EXPECT_EQ(map[7].Nodes[map[7].Nodes.size() / 2].NodeType, Normal) << "the last missing type remains";
}

TEST(RunMap, AFightAvoidsItsParentsThemesWhileThereAreOthers) {
    const Random random(2);
    const LogCapture log;
    RunMapRules rules = RulesWith({{Normal, 1}});
    // One node per level makes the map a single chain, in which each node has exactly one parent
    // and one grandparent.
    rules.FirstMapsPerLevel = rules.MapsPerLevel = {1, 1};
    const RunMap map = CreateRunMap(rules);
    for (int level = 3; level <= 6; ++level) {
        // With three themes to choose from, a fight can differ from both fights before it.
        // Starting at level 3 keeps the shop, with its own theme, out of the comparison.
        const std::set themes{map[level].Nodes[0].Theme, map[level - 1].Nodes[0].Theme, map[level - 2].Nodes[0].Theme};
        EXPECT_EQ(themes.size(), 3u) << level;
    }
    EXPECT_EQ(map[12].Nodes[0].ParentNodes.size(), 7u);
}

TEST(RunMap, ADamagedMapIsNotPlayable) {
    const Random random(3);
    const LogCapture log;
    // The first test finds seed 3 playable under the same rules, so a refusal below comes from the
    // damage alone.
    const RunMap whole = CreateRunMap(MixedRules());
    const std::function<void(RunMap&)> damages[]{
        [](RunMap& map) { map.clear(); },
        [](RunMap& map) { map.back().Nodes.clear(); },
        [](RunMap& map) { map[0].Nodes[0].UpperLinks.push_back(9); },
        [](RunMap& map) { map[0].Nodes[0].UpperLinks.clear(); },
        [](RunMap& map) { map[2].Nodes[1].Index = 0; },
        [](RunMap& map) { map[2].Nodes[0].NodeType = static_cast<MapNodeType>(8); },
        [](RunMap& map) { map[2].Nodes[0].Theme = static_cast<MapThemeType>(-1); },
        [](RunMap& map) { map.back().Nodes[0].BossAreaIndex = -1; },
        [](RunMap& map) { map.back().Nodes[0].BossAreaIndex = AllAreas; },
    };
    for (const auto& damage : damages) {
        RunMap map = whole;
        damage(map);
        // The address difference is the position in the array and names the damage that went
        // unnoticed.
        EXPECT_FALSE(IsPlayable(map, AllAreas)) << &damage - damages;
    }
}

TEST(RunMap, OnlyVisitedNodesLeadOnAndOnlyEventsConvert) {
    const Random random(4);
    const LogCapture log;
    RunMap map = CreateRunMap(MixedRules());
    // A link alone isn't enough: the node below must also have been visited before it leads on.
    EXPECT_FALSE(IsParent(map, 1, 0));
    map[0].Nodes[0].IsVisited = true;
    EXPECT_TRUE(IsParent(map, 1, 0));

    MapNode node;
    node.NodeType = Event;
    node.ConvertEvent(Elite);
    // The first conversion has already made this an Elite node, so the second must leave it alone
    // and log the type it found.
    node.ConvertEvent(Shop);
    EXPECT_TRUE(node.NodeType == Elite && node.WasEvent);
    EXPECT_TRUE(log.Contains("Map node is not an event, cannot change: Elite"));
}

} // namespace
} // namespace halvorn
