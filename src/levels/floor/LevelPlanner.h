#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "levels/floor/LevelLayout.h"

namespace halvorn {

class BossAreaConfiguration;
class MapConfiguration;
class MapGraphRun;
struct MapGeneratorSettings;

/// One attempt at a playable floor plan. Its steps are taken in the order they are declared; one that returns false has
/// logged why, and the attempt is over. It touches no scene, so the content check can run it too.
class LevelPlanner {
public:
    LevelPlanner(const MapGeneratorSettings& settings, const MapConfiguration& map,
                 const BossAreaConfiguration& bossArea, int attempt);
    ~LevelPlanner();

    /// Runs the map's graph at once.
    bool DrawLayout();
    /// Or a step at a time: begins the run, or logs why the graph cannot run.
    bool BeginLayout();
    /// Takes the next step of the run, and gives the share of it that is done. At 1 the layout is ready.
    float DrawLayoutStep();

    /// Takes the two rooms farthest apart on foot, and up to `chestCount` of the others for chests.
    void FindStartAndEndPoints(int chestCount);
    /// On the first attempts, start and end must lie apart.
    bool CheckStartAndEndApart() const;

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
    float _minimumDistance = -1;

    std::unique_ptr<MapGraphRun> _run;
    std::optional<LevelLayout> _layout;
    std::vector<IVec2> _roomCenters;
    std::vector<Vec3> _centerPointers;
    LevelRoute _route;
    NavigationGrid _reachable;
};

} // namespace halvorn
