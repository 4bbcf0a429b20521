#pragma once

#include "engine/navigation/SquareGridPathFinder.h"
#include "horde/spawn/EntitySpawner.h"

namespace halvorn {

class BossAreaConfiguration;
class MapConfiguration;

/// Furnishes a level, once, while it loads: one prop or chest for each cell of a coarse lattice, and the boss area's
/// own. It never lets a prop cut the way from the start to the boss gate.
class PropPlacer {
public:
    /// `graph` has a node for each bucket, and loses those that props come to stand on.
    PropPlacer(HordeState& state, EntitySpawner& spawner, const MapConfiguration& map, NavigationGrid& graph,
               int borderSize);

    /// Every chest point gets a chest, on the lattice where it can and else directly.
    void SetupProps(std::vector<Vec3> chestPoints);
    /// The area is turned by the angle, in degrees, about the level's end.
    void SetupBossArea(const BossAreaConfiguration& area, float angle);

private:
    /// Kinds in a shuffled order, dealt round and round.
    struct Deck {
        std::vector<int> Kinds;
        size_t Cursor = 0;

        int Top() const { return Kinds[Cursor]; }
        int Deal() { return Kinds[std::exchange(Cursor, (Cursor + 1) % Kinds.size())]; }
    };

    struct Choice {
        int Prototyp;
        bool IsOnWall;
    };

    void FurnishCell(IVec2 latticeCell, IVec2 latticeSize);
    IVec2 NoiseOffset(Vec2 shareOfMap) const;
    IVec2 RandomOffset() const;
    bool IsAllowed(IVec2 cell) const;
    std::optional<Choice> Choose(IVec2 cell, IVec2 latticePoint);
    bool TakeChestPointNear(IVec2 latticePoint);
    bool TryPlace(IVec2 cell, const Choice& choice);
    void PlaceLeftOverChests();
    void PlaceProp(IVec2 cell, const Choice& choice);

    /// In buckets: how far a kind reaches, and how much room it asks for.
    int ReachOf(int prototyp) const;
    int RoomFor(int prototyp) const;
    void SetOccupied(IVec2 cell, int prototyp, BucketWalkableType type);
    void UndoSetOccupied(IVec2 cell, int prototyp);
    void UnsetWanderable(IVec2 cell, int prototyp);
    float GetAverageHeight(IVec2 cell, int range) const;
    bool IsMapBroken();

    HordeState& _state;
    EntitySpawner& _spawner;
    const MapConfiguration& _map;
    NavigationGrid& _graph;
    int _borderSize;
    Deck _floorProps;
    Deck _wallProps;
    std::vector<Vec3> _chestPoints;
    SquareGridPathFinder _pathFinder;
};

} // namespace halvorn
