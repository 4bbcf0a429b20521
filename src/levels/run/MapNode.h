#pragma once

#include <memory>
#include <vector>

#include "data/enums/MapEnums.h"

namespace halvorn {

class BossData;

/// The type of the one node that a run starts on.
inline constexpr MapNodeType StartNodeType = MapNodeType::Shop;

/// Shops, treasures, upgrades and events: the nodes that are not fights, or not yet.
constexpr bool IsSpecialType(MapNodeType type) {
    return type < MapNodeType::Boss;
}

/// Equal, or both special.
constexpr bool IsSimilarType(MapNodeType a, MapNodeType b) {
    return a == b || (IsSpecialType(a) && IsSpecialType(b));
}

/// Fights, and events, which may turn into one.
constexpr bool HasBosses(MapNodeType type) {
    return type >= MapNodeType::Event;
}

/// One stop on the run map. Everything but ParentNodes is saved.
struct MapNode {
    MapNodeType NodeType = MapNodeType::Shop;
    std::vector<std::shared_ptr<BossData>> BossDatas;
    MapThemeType Theme = MapThemeType::Rubbish;
    int Level = 0;
    int Index = 0;
    bool IsBossDefeated = false;
    bool IsVisited = false;  ///< It was cleared.
    bool IsSelected = false; ///< The players started it.
    bool WasEvent = false;
    std::vector<int> UpperLinks; ///< The nodes of the next level that it leads to.
    int BossAreaIndex = 0;       ///< Into LevelManager's list of all boss areas; -1 on a node without bosses.

    /// Generation g holds the indexes of its ancestors g + 1 levels below: first its parents, then only fights.
    std::vector<std::vector<int>> ParentNodes;

    MapNode() = default;
    MapNode(int level, int index) : Level(level), Index(index) {}

    void Select() { IsSelected = true; }

    /// Decides what an event is. Any other node logs an error and stays as it is.
    void ConvertEvent(MapNodeType targetType);

    bool IsSpecialNode() const { return IsSpecialType(NodeType); }
    bool LinksTo(int upperIndex) const;
};

/// One level of the run map.
struct MapNodes {
    std::vector<MapNode> Nodes;
};

/// The levels of a run, from the start node to the final boss.
using RunMap = std::vector<MapNodes>;

/// Whether a visited node of the level below leads to this one.
bool IsParent(const RunMap& map, int level, int index);

/// Whether any of a node's ParentNodes was visited.
bool HasVisitedAncestor(const RunMap& map, const MapNode& node);

/// Derives every node's ParentNodes from the links.
void BuildAncestors(RunMap& map);

/// Keeps only the first of each link, in one pass over them, so that a list can then name each node of the level above
/// once, and one node beyond. `Links` is a vector of anything that reads as an int. Gives whether any was dropped.
template <class Links>
bool DropRepeatedLinks(Links& links, size_t upperNodeCount) {
    std::vector<bool> isLinked(upperNodeCount + 1);
    const auto isRepeated = [&](int link) {
        const size_t node = link >= 0 && static_cast<size_t>(link) < upperNodeCount ? link : upperNodeCount;
        const bool isSeen = isLinked[node];
        isLinked[node] = true;
        return isSeen;
    };
    return std::erase_if(links, isRepeated) > 0;
}

/// Whether a map read from a file can be played: no empty level, and every node's place, type, theme, links and boss
/// area in range.
bool IsPlayable(const RunMap& map, int bossAreaCount);

} // namespace halvorn
