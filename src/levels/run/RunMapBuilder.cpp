/*
 * Makes a random run map: a start node, the levels between and a final boss. CreateRunMap runs a
 * RunMapBuilder once, whose steps pass data on through the map, the type counts and the level
 * spans. Links come first, since a node's type depends on its parents' types. Ancestors then
 * follow from links and types, themes from ancestors, and boss areas from themes and the spans
 * that ChooseThemes records.
 */
#include "levels/run/RunMapBuilder.h"

#include <algorithm>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/math/Random.h"

namespace halvorn {
namespace {

using Themes = std::vector<MapThemeType>;

// Holds as long as the special types stand before Boss in the enum.
constexpr int SpecialTypeCount = ToIndex(MapNodeType::Boss);

/// The nodes that each position of a level may link to, both ends included, between levels of these sizes.
struct LinkRule {
    int From;
    int To;
    std::array<IntRange, 4> Targets;
};

// LinkLevels uses these both upward and downward. From a level of 4 to one of 2, the first three
// nodes lead to node 0 and the last to node 1.
constexpr std::array<LinkRule, 6> LinkRules{{
    {4, 2, {{{0, 0}, {0, 0}, {0, 0}, {1, 1}}}},
    {2, 4, {{{0, 1}, {1, 2}}}},
    {2, 3, {{{0, 1}, {1, 2}}}},
    {4, 3, {{{0, 0}, {0, 0}, {1, 1}, {2, 2}}}},
    {3, 4, {{{0, 0}, {1, 1}, {3, 3}}}},
    {3, 2, {{{0, 0}, {0, 1}, {1, 1}}}},
}};

template <class T>
const T& Pick(const std::vector<T>& items) {
    return items[Random::Index(items.size())];
}

// Takes out one entry, not each match: a theme listed twice in the rules is still a candidate
// after one removal.
void RemoveOnce(Themes& themes, MapThemeType theme) {
    if (const auto found = std::ranges::find(themes, theme); found != themes.end())
        themes.erase(found);
}

/// The making of one run map.
class RunMapBuilder {
public:
    // Level 0 is the start, so 10 levels give a final level of 11 and a map of 12. The rules are
    // held by reference and must outlive the builder.
    explicit RunMapBuilder(const RunMapRules& rules) : _rules(rules), _finalLevel(rules.NumberOfLevels + 1) {}

    RunMap Build() {
        CreateLevels();
        LinkLevels();
        // Each level is finished, break-up included, before the next is drawn, because IsValidType
        // looks at the parents' types.
        for (int level = 1; level < _finalLevel; ++level) {
            DrawTypes(level);
            BreakUpUniformLevel(level);
        }
        AddMissingTypes();
        // Waits for the last type change, as InheritAncestors keeps or drops older ancestors by
        // type.
        BuildAncestors(_map);
        ChooseThemes();
        ChooseBossAreas();
        return std::move(_map);
    }

private:
    /// The first and last level on which a type occurs.
    struct LevelSpan {
        int First = -1;
        int Last = -1;
    };

    std::vector<MapNode>& Nodes(int level) { return _map[level].Nodes; }
    int NodeCount(int level) const { return static_cast<int>(_map[level].Nodes.size()); }

    float Probability(MapNodeType type, int level) const {
        return _rules.Probabilities[ToIndex(type)].Evaluate(static_cast<float>(level));
    }

    void CreateLevels() {
        _map.resize(_finalLevel + 1);
        for (int level = 0; level <= _finalLevel; ++level) {
            const IntRange counts = level == 1 ? _rules.FirstMapsPerLevel : _rules.MapsPerLevel;
            const int count = level == 0 || level == _finalLevel ? 1 : counts.GetRandomValueInRange();
            for (int index = 0; index < count; ++index)
                Nodes(level).emplace_back(level, index);
        }
        Nodes(0)[0].NodeType = StartNodeType;
        Nodes(0)[0].Theme = MapThemeType::Construction;
        Nodes(_finalLevel)[0].NodeType = MapNodeType::Boss;
        // DrawTypes skips both of these levels; uncounted, their types could be taken as missing
        // and added again.
        ++_nodeTypeCounts[ToIndex(StartNodeType)];
        ++_nodeTypeCounts[ToIndex(MapNodeType::Boss)];
    }

    /// Every node gets a parent, and then every node a child.
    void LinkLevels() {
        // Both passes may draw the same pair. A second entry would list the parent twice in
        // ParentNodes.
        const auto link = [](MapNode& node, int upperIndex) {
            if (!node.LinksTo(upperIndex))
                node.UpperLinks.push_back(upperIndex);
        };
        for (int level = 1; level <= _finalLevel; ++level) {
            for (int index = 0; index < NodeCount(level); ++index)
                link(Nodes(level - 1)[GetTargetNodeIndex(index, NodeCount(level), NodeCount(level - 1))], index);
        }
        for (int level = 0; level < _finalLevel; ++level) {
            for (MapNode& node : Nodes(level))
                link(node, GetTargetNodeIndex(node.Index, NodeCount(level), NodeCount(level + 1)));
        }
    }

    MapNodeType DrawType(int level) const {
        // The roll falls into the running sum of the probabilities: with 0.2 and 0.3 for the first
        // two types, a roll of 0.4 gives the second. If the sum stays below the roll, the node is
        // Normal.
        const float roll = Random::Value();
        float sum = 0;
        for (const MapNodeType type : EnumValues<MapNodeType>()) {
            sum += Probability(type, level);
            if (sum >= roll)
                return type;
        }
        return MapNodeType::Normal;
    }

    void DrawTypes(int level) {
        for (MapNode& node : Nodes(level)) {
            node.NodeType = DrawType(level);
            MakeValid(node);
            ++_nodeTypeCounts[ToIndex(node.NodeType)];
        }
    }

    /// No special node follows a special node, and no boss a boss.
    bool IsValidType(const MapNode& node) const {
        // Only parents that link here count. Each node of level 1 follows the start shop, so no
        // special type is valid there.
        return node.NodeType > MapNodeType::Boss ||
               std::ranges::none_of(_map[node.Level - 1].Nodes, [&](const MapNode& parent) {
                   return IsSimilarType(parent.NodeType, node.NodeType) && parent.LinksTo(node.Index);
               });
    }

    /// An invalid node becomes its level's likeliest fight.
    void MakeValid(MapNode& node) const {
        if (IsValidType(node))
            return;
        // On a tie the first listed wins, so Normal goes before Superior and Elite.
        node.NodeType = std::ranges::max({MapNodeType::Normal, MapNodeType::Superior, MapNodeType::Elite}, {},
                                         [&](MapNodeType type) { return Probability(type, node.Level); });
    }

    void Retype(MapNode& node, MapNodeType type) {
        --_nodeTypeCounts[ToIndex(node.NodeType)];
        ++_nodeTypeCounts[ToIndex(type)];
        node.NodeType = type;
    }

    void BreakUpUniformLevel(int level) {
        const MapNodeType common = Nodes(level)[0].NodeType;
        const auto isCommon = [&](const MapNode& node) { return node.NodeType == common; };
        if (!IsSpecialType(common) || !std::ranges::all_of(Nodes(level), isCommon))
            return;
        MapNode& node = Nodes(level)[Random::Index(NodeCount(level))];
        const int shift = Random::Range(0, SpecialTypeCount + 1);
        // The remainder keeps the draw among the special types: of 4, index 2 shifted by 3 gives 5
        // % 4 = 1.
        const auto drawn = static_cast<MapNodeType>((ToIndex(common) + shift) % SpecialTypeCount);
        Retype(node, drawn);
        MakeValid(node);
        Log::Info("All nodes on level {} were the same, before fix: {}, after fix: {}  ({})", level, EnumName(common),
                  EnumName(node.NodeType), EnumName(drawn));
    }

    void AddMissingTypes() {
        // With 10 levels the final one is 11 and the middle 6. With at least one level between,
        // this is never the start or the final level.
        const int middle = (_finalLevel + 1) / 2;
        for (const MapNodeType type : EnumValues<MapNodeType>()) {
            if (_nodeTypeCounts[ToIndex(type)] != 0)
                continue;
            Retype(Nodes(middle)[NodeCount(middle) / 2], type);
            Log::Warning("MapNodeType count was zero: {}", EnumName(type));
        }
    }

    void ChooseThemes() {
        for (int level = 1; level < _finalLevel; ++level) {
            for (MapNode& node : Nodes(level)) {
                // Parents already have their themes, as levels are done upward. LinkLevels gave
                // each node a parent, so Pick gets a filled list.
                node.Theme = node.IsSpecialNode() ? Nodes(level - 1)[Pick(node.ParentNodes[0])].Theme
                                                  : GetRandomMapThemeTypeExcluding(node, NeighbourThemes(node));
                LevelSpan& span = _spans[ToIndex(node.NodeType)];
                // First stays and Last moves along: a type on levels 4, 7 and 9 ends with 4 to 9.
                span = {span.First < 0 ? level : span.First, level};
            }
        }
    }

    /// The themes of the earlier nodes of a level, once for each parent that they share with this one.
    Themes NeighbourThemes(const MapNode& node) const {
        Themes themes;
        for (int index = 0; index < node.Index; ++index) {
            const MapNode& neighbour = _map[node.Level].Nodes[index];
            for (const int parent : node.ParentNodes[0])
                themes.insert(themes.end(), std::ranges::count(neighbour.ParentNodes[0], parent), neighbour.Theme);
        }
        return themes;
    }

    /// The allowed themes, less the neighbours' and those of the nearest `generations` of ancestors.
    Themes Candidates(const MapNode& node, const Themes& neighbourThemes, size_t generations) const {
        Themes candidates = _rules.MapThemeTypes[ToIndex(node.NodeType)];
        for (const MapThemeType theme : neighbourThemes)
            RemoveOnce(candidates, theme);
        for (size_t generation = 0; generation < generations; ++generation) {
            for (const int index : node.ParentNodes[generation])
                RemoveOnce(candidates, _map[node.Level - generation - 1].Nodes[index].Theme);
        }
        return candidates;
    }

    /// Prefers a theme that neither a neighbour nor an ancestor has, forgiving the oldest ancestors first.
    MapThemeType GetRandomMapThemeTypeExcluding(const MapNode& node, const Themes& neighbourThemes) const {
        const Themes& allowed = _rules.MapThemeTypes[ToIndex(node.NodeType)];
        Themes candidates;
        if (node.Level == 1) {
            // The start node's fixed theme is not held against level 1.
            candidates = Candidates(node, neighbourThemes, 0);
        } else {
            // Each round drops the furthest generation. With themes A and B allowed, a parent in A
            // and a grandparent in B, two generations leave nothing and one leaves B. If the
            // parents alone still leave nothing, the allowed themes all return, the neighbours'
            // included.
            for (size_t generations = node.ParentNodes.size(); generations > 0 && candidates.empty(); --generations)
                candidates = Candidates(node, neighbourThemes, generations);
            if (candidates.empty())
                candidates = allowed;
        }
        if (!candidates.empty())
            return Pick(candidates);

        if (!neighbourThemes.empty()) {
            Log::Warning("Not enough candidates, reseting ignoring neighbours!");
            // Goes one call deeper at most, as the neighbours' list is then empty.
            return GetRandomMapThemeTypeExcluding(node, {});
        }
        Log::Warning("Not enough candidates, reseting using all!");
        return allowed.empty() ? node.Theme : Pick(allowed);
    }

    /// The boss areas of all types stand in one list, the last type's first. Each type's share is shuffled.
    void ChooseBossAreas() {
        int offset = 0;
        // Must follow the order in which LevelSettings::Finish joins the lists. If the last type
        // has 4 areas, its pool holds 0 to 3 and the next type's starts at 4.
        for (int type = MapNodeTypeCount - 1; type >= ToIndex(MapNodeType::Boss); --type) {
            std::vector<int>& pool = _bossAreaPools[type];
            pool.resize(_rules.BossAreaCounts[type]);
            std::iota(pool.begin(), pool.end(), offset);
            Random::Shuffle(pool);
            offset += _rules.BossAreaCounts[type];
        }
        for (MapNodes& level : _map) {
            for (MapNode& node : level.Nodes)
                node.BossAreaIndex = BossAreaOf(node);
        }
    }

    int BossAreaOf(const MapNode& node) const {
        if (!HasBosses(node.NodeType))
            return -1;
        if (node.NodeType == MapNodeType::Boss)
            return _bossAreaPools[ToIndex(MapNodeType::Boss)][0];
        return BossAreaFromPool(node.NodeType == MapNodeType::Event ? HardestFightBy(node.Level) : node.NodeType, node);
    }

    // Lets an event borrow a fight's pool. With Superior from level 3 and Elite from level 5, an
    // event on level 4 uses Superior's. The spans must be complete, so ChooseThemes runs before
    // this.
    MapNodeType HardestFightBy(int level) const {
        for (const MapNodeType type : {MapNodeType::Elite, MapNodeType::Superior}) {
            if (level >= _spans[ToIndex(type)].First)
                return type;
        }
        return MapNodeType::Normal;
    }

    /// A pool is cut into blocks with one area for each theme, and the block advances with the level.
    int BossAreaFromPool(MapNodeType type, const MapNode& node) const {
        const std::vector<int>& pool = _bossAreaPools[ToIndex(type)];
        const Themes& themes = _rules.MapThemeTypes[ToIndex(type)];
        const auto [first, last] = _spans[ToIndex(type)];
        // Areas beyond the last full block go unused in this run: 10 areas with 3 themes leave one
        // out.
        const int blocks = static_cast<int>(pool.size() / themes.size());
        // For 3 blocks and a type on levels 2 to 8, level 5 gives 3 * 3 / 6 = 1, and level 8 gives
        // 3, clamped to 2. Events may lie outside the span, which the clamp also covers. A span of
        // one level would divide by zero.
        const int block = first == last ? 0 : std::clamp(blocks * (node.Level - first) / (last - first), 0, blocks - 1);
        const auto theme = std::ranges::find(themes, node.Theme);
        // In block 1, the third of 3 themes reads entry 1 * 3 + 2 = 5. An event has a parent's
        // theme, which this type may not list; it then gets the block's first area.
        return pool[block * std::ssize(themes) + (theme == themes.end() ? 0 : theme - themes.begin())];
    }

    const RunMapRules& _rules;
    int _finalLevel;
    RunMap _map;
    std::array<int, MapNodeTypeCount> _nodeTypeCounts{};
    std::array<LevelSpan, MapNodeTypeCount> _spans;
    std::array<std::vector<int>, MapNodeTypeCount> _bossAreaPools;
};

} // namespace

RunMap CreateRunMap(const RunMapRules& rules) {
    return RunMapBuilder(rules).Build();
}

int GetTargetNodeIndex(int currentNodeIndex, int currentLevelNodeCount, int targetLevelNodeCount) {
    const int last = targetLevelNodeCount - 1;
    // Without a rule, a node reaches one place to either side, kept inside the target level:
    // between two levels of 3, node 0 reaches 0 to 1 and node 1 reaches 0 to 2.
    IntRange targets(std::clamp(currentNodeIndex - 1, 0, last), std::min(currentNodeIndex + 1, last));
    for (const LinkRule& rule : LinkRules) {
        if (rule.From == currentLevelNodeCount && rule.To == targetLevelNodeCount)
            targets = rule.Targets[currentNodeIndex];
    }
    // The upper end is exclusive, hence the + 1.
    return Random::Range(targets.min, targets.max + 1);
}

} // namespace halvorn
