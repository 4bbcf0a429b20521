#pragma once

#include <array>
#include <vector>

#include "core/utils/IntRange.h"
#include "engine/math/Curve.h"
#include "levels/run/MapNode.h"

namespace halvorn {

/// What a run map is made from. The tables are indexed by MapNodeType.
struct RunMapRules {
    int NumberOfLevels = 12; ///< Between the start and the final boss.
    IntRange FirstMapsPerLevel{2, 4};
    IntRange MapsPerLevel{2, 4};
    std::array<Curve, MapNodeTypeCount> Probabilities; ///< Read at the level number.
    std::array<std::vector<MapThemeType>, MapNodeTypeCount> MapThemeTypes;
    /// Each kind of fight needs at least as many boss areas as it has themes, and Boss needs one.
    std::array<int, MapNodeTypeCount> BossAreaCounts{};
};

/// Rolls the levels, links, types, themes and boss areas of a run. The nodes have no bosses yet.
RunMap CreateRunMap(const RunMapRules& rules);

/// The node of another level that a node links to, chosen so that links stay short.
int GetTargetNodeIndex(int currentNodeIndex, int currentLevelNodeCount, int targetLevelNodeCount);

} // namespace halvorn
