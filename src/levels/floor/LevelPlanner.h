#pragma once

#include <optional>
#include <vector>

#include "levels/floor/LevelLayout.h"

namespace halvorn {

class BossAreaConfiguration;
class MapConfiguration;
struct MapGeneratorSettings;

/// One attempt at a playable floor plan. Its steps are taken in the order they are declared; one that returns false has
/// logged why, and the attempt is over. It touches no scene, so the content check can run it too.
class LevelPlanner {
public:
    LevelPlanner(const MapGeneratorSettings& settings, const MapConfiguration& map,
                 const BossAreaConfiguration& bossArea, int attempt);

    /// Runs the map's graph.
    bool DrawLayout();

    /// Takes the two rooms farthest apart on foot, and up to `chestCount` of the others for chests.
    bool FindStartAndEndPoints(int chestCount);

    void StampBossArea();
    bool CheckConnection();

    /// Walls up what cannot be reached from the start.
    void RemoveDeadFloor();

    /// Drops the chest points that cannot be reached. Only the final level does with fewer than two.
    bool CheckChestPoints(bool isFinalLevel);

    const LevelLayout& Layout() const { return *_layout; }
    const LevelRoute& Route() const { return _route; }
    const std::vector<Vec3>& ChestPoints() const { return _centerPointers; }

private:
    void RouteBetweenRooms(float minimumDistance);
    void RouteAcrossArena();

    const MapGeneratorSettings& _settings;
    const MapConfiguration& _map;
    const BossAreaConfiguration& _bossArea;
    int _attempt;

    std::optional<LevelLayout> _layout;
    std::vector<IVec2> _roomCenters;
    std::vector<Vec3> _centerPointers;
    LevelRoute _route;
    NavigationGrid _reachable;
};

} // namespace halvorn
