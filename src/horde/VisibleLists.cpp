/*
 * Scans the grid cells inside the window, stamps each entity it sees with the number of the
 * current update, and then compares stamps to find who has left. Places of the unseen are freed
 * first, then newcomers take the gaps, and those left over go into the waiting list. A waiter is
 * not listed, so the next scan treats it as a newcomer again. The lists for leaving, entering and
 * props describe one update only, whereas places, limits and sightings carry over from one update
 * to the next.
 */
#include "horde/VisibleLists.h"

#include "engine/base/Log.h"
#include "horde/BucketGrid.h"
#include "horde/EntityCatalog.h"
#include "horde/EntityStore.h"
#include "horde/HordeSettings.h"

namespace halvorn {
namespace {

/// Props that found no place still block the line of sight, up to this many times the places.
constexpr int SightPropsPerPlace = 3;

} // namespace

// The prop capacity reads the entity type count, which works because that member is declared, and
// so initialised, first. Blocks are laid end to end: capacities of 10, 10 and 4 start at 0, 10 and
// 20 and make 24 places.
VisibleLists::VisibleLists(const EntityCatalog& kinds, const HordeSettings& settings)
    : _entityTypeCount(kinds.EntityTypeCount()),
      _propCapacity((kinds.Count() - _entityTypeCount) * settings.MaximumVisiblePropsOfType * SightPropsPerPlace),
      _limits(kinds.Count()), _sightings(settings.MaximumEntities) {
    int placeCount = 0;
    for (int kind = 0; kind < kinds.Count(); ++kind) {
        const int capacity =
            kinds.IsProp(kind) ? settings.MaximumVisiblePropsOfType : settings.MaximumVisibleEntitiesOfType;
        _blocks.push_back({.First = placeCount, .Capacity = capacity});
        placeCount += capacity;
    }
    _places.assign(placeCount, FreePlace);
    for (std::vector<int>* list : {&_leaving, &_entering, &_waiting})
        list->reserve(settings.MaximumEntities);
    _props.reserve(_propCapacity);
}

void VisibleLists::Update(const GridWindow& window, BucketGrid& grid, EntityStore& slots) {
    // Counting starts at 1, so the zero in a fresh sighting never passes for the first update.
    ++_update;
    _leaving.clear();
    _entering.clear();
    _props.clear();
    for (Block& block : _blocks)
        block.EnteringCount = block.FirstFree = 0;

    for (int y = std::max(window.StartY, 0); y <= std::min(window.EndY, grid.Height() - 1); ++y) {
        const auto [left, right] = window.ColumnsOf(y);
        for (int x = std::max(left, 0); x <= std::min(right, grid.Width() - 1); ++x)
            Scan(grid[IVec2(x, y)], slots);
    }

    // The order matters. Places must be freed before newcomers look for one, and the old waiters
    // must be checked and cleared before this update adds its own to the same list.
    FreePlacesOfUnseen(slots);
    HideUnseenWaiters(slots);
    for (const int slot : _entering)
        if (!GivePlace(slots[slot]))
            _waiting.push_back(slot);
    TrimLimits();
}

void VisibleLists::Scan(EntityBucket& bucket, EntityStore& slots) {
    if (!bucket.IsEmpty())
        for (const int slot : bucket._entityInBucket)
            if (slot != EntityBucket::Nobody)
                Notice(slots[slot]);

    // Advances only past a corpse that stays. The loop relies on removal to shorten the dead list
    // and put another entry at this position, which then has to be looked at too.
    for (int place = 0; place < bucket._fillAmountDead;) {
        const int slot = bucket._deadEntityInBucket[place];
        if (Notice(slots[slot]))
            ++place;
        else
            bucket.RemoveEntity(slot);
    }
}

bool VisibleLists::Notice(EntityInstanceData& entity) {
    // Props are noted before the checks below, so one that is refused a place still gets into this
    // list.
    if (entity._prototyp >= _entityTypeCount && std::ssize(_props) < _propCapacity)
        _props.push_back(entity._id);

    Sighting& sighting = _sightings[entity._id];
    // Gore chunks are dead from the start but belong to the neutral friendly team, which exempts
    // them. Without that they would be removed on first sight.
    const bool isUnseenCorpse =
        !sighting.IsListed && entity._state == EntityState::Dead && entity._team != Team::NeutralFriendly;
    if (entity._state == EntityState::Disabled || isUnseenCorpse)
        return false;

    Block& block = _blocks[entity._prototyp];
    if (!sighting.IsListed) {
        // No more newcomers are taken than the kind has places in total. The rest get no stamp but
        // return true, since false would take a corpse off the grid.
        if (block.EnteringCount == block.Capacity)
            return true;
        ++block.EnteringCount;
        entity._isVisible = entity._forceAnimationUpdate = true;
        _entering.push_back(entity._id);
    }
    sighting.Update = _update;
    return true;
}

void VisibleLists::FreePlacesOfUnseen(EntityStore& slots) {
    for (size_t kind = 0; kind < _blocks.size(); ++kind) {
        // Only the part below the limit is searched, as places from there on are free.
        for (int& slot : std::span(_places).subspan(_blocks[kind].First, _limits[kind])) {
            if (slot == FreePlace || _sightings[slot].Update == _update)
                continue;
            if (!slots[slot]._isVisible)
                Log::Error("Entity is leaving but not visible");
            HideEntity(slots[slot]);
            slot = FreePlace;
        }
    }
}

/// Without a place they would never be seen to leave, and their shadows would stay behind.
void VisibleLists::HideUnseenWaiters(EntityStore& slots) {
    for (const int slot : _waiting)
        if (_sightings[slot].Update != _update)
            HideEntity(slots[slot]);
    _waiting.clear();
}

void VisibleLists::HideEntity(EntityInstanceData& entity) {
    entity._isVisible = false;
    _sightings[entity._id].IsListed = false;
    _leaving.push_back(entity._id);
}

bool VisibleLists::GivePlace(const EntityInstanceData& entity) {
    Block& block = _blocks[entity._prototyp];
    // Places are freed only before this phase, so the search can go on from where the last
    // newcomer of the kind stopped instead of starting over.
    while (block.FirstFree < block.Capacity && _places[block.First + block.FirstFree] != FreePlace)
        ++block.FirstFree;
    if (block.FirstFree == block.Capacity)
        return false;
    _places[block.First + block.FirstFree] = entity._id;
    _limits[entity._prototyp] = std::max(_limits[entity._prototyp], block.FirstFree + 1);
    _sightings[entity._id].IsListed = true;
    return true;
}

void VisibleLists::TrimLimits() {
    // Gaps in the middle stay, as moving an entity would change its place. With slots 7, free, 9
    // the limit is 3, and once 9 leaves it drops to 1.
    for (size_t kind = 0; kind < _blocks.size(); ++kind)
        while (_limits[kind] > 0 && _places[_blocks[kind].First + _limits[kind] - 1] == FreePlace)
            --_limits[kind];
}

} // namespace halvorn
