/*
 * Works on the links of the run map and checks whether a loaded map holds together. UpperLinks is
 * the source; BuildAncestors turns it round into ParentNodes through InheritAncestors.
 * HasVisitedAncestor reads that result, while IsParent follows the links themselves.
 * BuildAncestors uses links as indexes unchecked, so a map from a file has to pass IsPlayable
 * first.
 */
#include "levels/run/MapNode.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace halvorn {
namespace {

/// How many generations a node hands on to its children.
constexpr size_t InheritedGenerations = 6;

// The parent's generation 0 becomes the child's generation 1: for a parent on level 3 and its
// child on level 4, both mean level 2. Direct parents are added whatever their type; the filter
// applies once they are handed on.
void InheritAncestors(const RunMap& map, const MapNode& parent, MapNode& child) {
    child.ParentNodes[0].push_back(parent.Index);
    const size_t inherited = std::min(parent.ParentNodes.size(), InheritedGenerations);
    child.ParentNodes.resize(std::max(child.ParentNodes.size(), inherited + 1));
    for (size_t generation = 0; generation < inherited; ++generation) {
        std::vector<int>& ancestors = child.ParentNodes[generation + 1];
        for (const int index : parent.ParentNodes[generation]) {
            const bool isFight = !map[parent.Level - generation - 1].Nodes[index].IsSpecialNode();
            // Two parents may share an ancestor, which is listed once.
            if (isFight && std::ranges::find(ancestors, index) == ancestors.end())
                ancestors.push_back(index);
        }
    }
}

bool IsPlayable(const MapNode& node, int upperNodeCount, int bossAreaCount) {
    const auto isUpperNode = [&](int link) { return link >= 0 && link < upperNodeCount; };
    const int lowestBossArea = HasBosses(node.NodeType) ? 0 : -1;
    // On the last level upperNodeCount is 0, so no link passes and the list must be empty.
    return !EnumName(node.NodeType).empty() && !EnumName(node.Theme).empty() &&
           (upperNodeCount == 0 || !node.UpperLinks.empty()) && std::ranges::all_of(node.UpperLinks, isUpperNode) &&
           node.BossAreaIndex >= lowestBossArea && node.BossAreaIndex < bossAreaCount;
}

} // namespace

void MapNode::ConvertEvent(MapNodeType targetType) {
    if (NodeType != MapNodeType::Event) {
        Log::Error("Map node is not an event, cannot change: {}", EnumName(NodeType));
        return;
    }
    // BossAreaIndex stays as it is: the builder already gives events an area, so a fight made here
    // has one.
    NodeType = targetType;
    WasEvent = true;
}

bool MapNode::LinksTo(int upperIndex) const {
    return std::ranges::find(UpperLinks, upperIndex) != UpperLinks.end();
}

bool IsParent(const RunMap& map, int level, int index) {
    // Only the level below is read, so `level` may be one past the top.
    return level >= 1 && level <= std::ssize(map) &&
           std::ranges::any_of(map[level - 1].Nodes,
                               [&](const MapNode& node) { return node.IsVisited && node.LinksTo(index); });
}

bool HasVisitedAncestor(const RunMap& map, const MapNode& node) {
    for (size_t generation = 0; generation < node.ParentNodes.size(); ++generation) {
        for (const int index : node.ParentNodes[generation]) {
            if (map[node.Level - generation - 1].Nodes[index].IsVisited)
                return true;
        }
    }
    return false;
}

void BuildAncestors(RunMap& map) {
    for (MapNodes& level : map) {
        // One empty generation clears an earlier result and gives the first parent a list to go
        // into.
        for (MapNode& node : level.Nodes)
            node.ParentNodes.assign(1, {});
    }
    // Goes upward because a child copies its parents' lists, which must be complete by then.
    for (size_t level = 0; level + 1 < map.size(); ++level) {
        for (const MapNode& parent : map[level].Nodes) {
            for (const int link : parent.UpperLinks)
                InheritAncestors(map, parent, map[level + 1].Nodes[link]);
        }
    }
}

bool IsPlayable(const RunMap& map, int bossAreaCount) {
    for (int level = 0; level < std::ssize(map); ++level) {
        const std::vector<MapNode>& nodes = map[level].Nodes;
        const int upperNodeCount = level + 1 < std::ssize(map) ? static_cast<int>(map[level + 1].Nodes.size()) : 0;
        if (nodes.empty())
            return false;
        for (int index = 0; index < std::ssize(nodes); ++index) {
            const MapNode& node = nodes[index];
            // Ancestor lookups compute positions from Level and Index, so both must match the
            // node's real place.
            if (node.Level != level || node.Index != index || !IsPlayable(node, upperNodeCount, bossAreaCount))
                return false;
        }
    }
    return !map.empty();
}

} // namespace halvorn
