#pragma once

#include <memory>
#include <span>

#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/navigation/PathAgent.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "levels/floor/LevelLayout.h"

namespace halvorn {

class FloorTerrain;
class LevelPlanner;
class MapDrawer;
class Texture;
struct MapGeneratorSettings;

/// Makes the floor of the current map while the loading screen shows, a step a frame, and hands it to the simulation.
/// An attempt may find its layout unusable; the loader then asks for another. Afterwards it answers for the level's
/// shape: heights, start and end, and where the bosses can walk.
class MapGenerator : public Component, public Singleton<MapGenerator> {
public:
    MapGenerator(const MapGeneratorSettings& settings, MapDrawer* drawer);
    ~MapGenerator() override;

    /// Starts one attempt, ending any that still runs.
    void GenerateMap();

    bool IsGeneratingMap() const { return _isGeneratingMap; }
    bool IsGeneratingNavMesh() const { return _isGeneratingNavMesh; }

    /// Whether the last attempt gave up.
    bool IsFailed() const { return _isFailed; }

    /// Of the running attempt, from 0 to 1.
    float Progress() const { return _progress; }

    int Attempts() const { return _attempts; }
    void SetAttempts(int attempts) { _attempts = attempts; }

    /// World units for each layout pixel, which is one bucket.
    float Scale() const;

    /// In layout pixels; the size includes the border.
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    int BorderSize() const;

    Vec3 StartPosition() const { return _route.Start; }

    /// The middle of the boss area.
    Vec3 EndPosition() const { return _route.End; }

    /// Where a boss starts: in a row with the others, towards the back of the boss area.
    Vec3 GetBossPosition(int bossIndex) const;

    /// One entry for each bucket. They do not change during a level, so jobs may read them.
    std::span<const float> MapHeights() const;
    std::span<const Vec3> MapNormals() const;

    float MaxFloorHeight() const;

    /// The height of the ground under a position.
    float GetHeight(Vec3 worldPosition) const;

    /// Each bucket's height as a share of MaxFloorHeight.
    const std::shared_ptr<const Texture>& HeightMap() const { return _heightMap; }

    /// One node for each bucket, open on floor. Population closes the nodes under props to see that a way stays free.
    NavigationGrid& GridGraph() { return _gridGraph; }

    /// Lets the grid graph go once the level is populated.
    void RemoveGridGraph() { _gridGraph = {}; }

    /// Opens to the bosses exactly the buckets that are walkable now. Call it after changing any.
    void RefreshNavigationSurface();

    /// Entities, particles and actions are ready for the new level, so the overlay can set itself up.
    Event<> OnOverlayInitializing;

protected:
    void Start() override;

private:
    Routine RunAttempt();
    Routine GenerateAsync();
    Routine BuildTerrain(const LevelLayout& layout);
    Routine HandOver(const LevelPlanner& planner);
    Routine GenerateNavMeshAsync();

    /// Sets the progress and gives the loading screen a frame.
    Wait Reached(float progress);

    void MovePlayerToStart() const;

    const MapGeneratorSettings& _settings;
    Handle<MapDrawer> _drawer;

    RoutineHandle _attempt;
    bool _isGeneratingMap = false;
    bool _isGeneratingNavMesh = false;
    bool _isFailed = false;
    float _progress = 0;
    int _attempts = 0;

    IVec2 _size{0};
    LevelRoute _route;
    std::shared_ptr<const FloorTerrain> _terrain;
    std::shared_ptr<const Texture> _heightMap;
    NavigationGrid _gridGraph;
    NavigationSurface _bossSurface;
};

} // namespace halvorn
