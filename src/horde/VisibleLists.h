#pragma once

#include "horde/GridWindow.h"

#include <span>
#include <vector>

namespace halvorn {

class BucketGrid;
class EntityCatalog;
class EntityStore;
class HordeSettings;
struct EntityBucket;
struct EntityInstanceData;

/// Who is in view, kind by kind. An entity keeps its place for as long as it stays, and with it the figure that draws
/// it and the animation that the figure plays. One that finds all places of its kind taken waits for one, undrawn.
class VisibleLists {
public:
    static constexpr int FreePlace = -1;

    VisibleLists() = default;
    VisibleLists(const EntityCatalog& kinds, const HordeSettings& settings);

    /// Brings the lists up to date with a window, and takes off the grid the corpses that nobody saw fall. It writes
    /// the visible and animation flags of records and the dead places of buckets, and allocates nothing.
    void Update(const GridWindow& window, BucketGrid& grid, EntityStore& slots);

    /// The places of all kinds, one block after another, and for each kind the number that is in use.
    std::span<const int> Places() const { return _places; }
    std::span<const int> Limits() const { return _limits; }
    /// The slots at the places of one kind, up to the last one that is taken.
    std::span<const int> PlacesOf(int prototyp) const {
        return Places().subspan(_blocks[prototyp].First, _limits[prototyp]);
    }

    /// The slots that went out of view in the latest update, and those that came into it or still wait for a place.
    std::span<const int> Leaving() const { return _leaving; }
    std::span<const int> Entering() const { return _entering; }
    /// The props and chests that it saw.
    std::span<const int> Props() const { return _props; }
    /// The most of those there can be.
    int PropCapacity() const { return _propCapacity; }

private:
    struct Block {
        int First = 0;
        int Capacity = 0;
        int EnteringCount = 0;
        /// No place before this one is free.
        int FirstFree = 0;
    };

    struct Sighting {
        bool IsListed = false;
        /// The number of the latest update that saw it.
        int Update = 0;
    };

    void Scan(EntityBucket& bucket, EntityStore& slots);
    /// False for an entity that is never going to be shown again.
    bool Notice(EntityInstanceData& entity);
    void FreePlacesOfUnseen(EntityStore& slots);
    void HideUnseenWaiters(EntityStore& slots);
    void HideEntity(EntityInstanceData& entity);
    bool GivePlace(const EntityInstanceData& entity);
    void TrimLimits();

    int _entityTypeCount = 0;
    int _propCapacity = 0;
    int _update = 0;
    std::vector<Block> _blocks;
    std::vector<int> _places;
    std::vector<int> _limits;
    std::vector<Sighting> _sightings;
    std::vector<int> _leaving;
    std::vector<int> _entering;
    std::vector<int> _waiting;
    std::vector<int> _props;
};

} // namespace halvorn
