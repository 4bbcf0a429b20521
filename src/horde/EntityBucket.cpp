/*
 * Keeps track of who is filed in one floor cell, using two fixed arrays whose fill counts must
 * change along with them. Living places may have gaps, because a departure just blanks its place,
 * while the dead places stay packed at the front. An id comes in through `AddEntity`, may move to
 * the dead places through `SetDead` and leaves through `RemoveEntity`.
 */
#include "horde/EntityBucket.h"

#include "horde/EntityInstanceData.h"

#include <fmt/core.h>

#include <algorithm>

namespace halvorn {
namespace {

bool TakePlace(EntityBucket::Places& places, int& fillAmount, int id) {
    const auto place = std::ranges::find(places, EntityBucket::Nobody);
    if (place == places.end())
        return false;
    *place = id;
    ++fillAmount;
    return true;
}

std::string ListPlaces(const char* title, const EntityBucket::Places& places,
                       std::span<const EntityInstanceData> entities) {
    std::string lines;
    int number = 0;
    for (const int id : places)
        lines += fmt::format("{} {}: {}\n", title, ++number, id < 0 ? "<Empty>" : entities[id].ToString());
    return lines;
}

} // namespace

EntityBucket::EntityBucket(int xIndex, int yIndex, float mapScale, bool isBossArea, bool isBossAreaEntrance)
    : _isBossArea(isBossArea), _isBossAreaEntrance(isBossAreaEntrance), _xIndex(xIndex), _yIndex(yIndex),
      _minX(static_cast<float>(xIndex) * mapScale), _maxX(static_cast<float>(xIndex + 1) * mapScale),
      _minZ(static_cast<float>(yIndex) * mapScale), _maxZ(static_cast<float>(yIndex + 1) * mapScale),
      _centerX((_minX + _maxX) / 2), _centerZ((_minZ + _maxZ) / 2) {}

// Litter that finds the dead places full falls back to a living place and is counted there. The id
// must not be filed already, since a second call would take a second place and `RemoveEntity`
// clears one per call.
bool EntityBucket::AddEntity(int id, bool isLitter) {
    return (isLitter && TakePlace(_deadEntityInBucket, _fillAmountDead, id)) ||
           TakePlace(_entityInBucket, _fillAmount, id);
}

// An id that is filed nowhere changes nothing. `Nobody` must not be passed, as it would match a
// free place and lower the count.
void EntityBucket::RemoveEntity(int id) {
    if (const auto living = std::ranges::find(_entityInBucket, id); living != _entityInBucket.end()) {
        *living = Nobody;
        --_fillAmount;
    } else if (const auto dead = std::ranges::find(_deadEntityInBucket, id); dead != _deadEntityInBucket.end()) {
        std::shift_left(dead, _deadEntityInBucket.end(), 1);
        // The shift leaves the last element as it was: removing 8 from {5, 8, 9, 7} gives {5, 9,
        // 7, 7} until this blanks the duplicate.
        _deadEntityInBucket.back() = Nobody;
        --_fillAmountDead;
    }
}

bool EntityBucket::SetDead(int id) {
    // Tested before anything is removed, so a refused corpse keeps its living place.
    if (_fillAmountDead == MaxNumberOfDeadEntitiesPerBucket)
        return false;
    RemoveEntity(id);
    // The element pushed out at the end is free, because fewer than four places are taken and they
    // are packed: filing 3 in {5, 9, -1, -1} gives {3, 5, 9, -1}.
    std::shift_right(_deadEntityInBucket.begin(), _deadEntityInBucket.end(), 1);
    _deadEntityInBucket.front() = id;
    ++_fillAmountDead;
    return true;
}

// Uses only the cell, as `operator==` does, so equal buckets hash alike. Cell (2, 3) gives 34 + 69
// = 103.
int EntityBucket::GetHashCode() const {
    return static_cast<int>(17u * static_cast<unsigned>(_xIndex) + 23u * static_cast<unsigned>(_yIndex));
}

std::string EntityBucket::ToString(std::span<const EntityInstanceData> entities) const {
    return fmt::format("<color={}>Bucket ({}, {}), living: {}, dead: {}, blood: {}, x: {} to {}, z: {} to {}</color>\n"
                       "{}{}bottom: {}, top: {}, left: {}, right: {}\n"
                       "blocked: {}, blood: {}, scrap: {}, boss area: {}, boss area entrance: {}, type: {}",
                       IsBlocked() ? "red" : "white", _xIndex, _yIndex, _fillAmount, _fillAmountDead, _bloodAmount,
                       _minX, _maxX, _minZ, _maxZ, ListPlaces("Entity", _entityInBucket, entities),
                       ListPlaces("Dead entity", _deadEntityInBucket, entities), EnumName(_bottomBucketState),
                       EnumName(_topBucketState), EnumName(_leftBucketState), EnumName(_rightBucketState), IsBlocked(),
                       _bloodAmount, _scrap, _isBossArea, _isBossAreaEntrance, EnumName(_bucketState));
}

} // namespace halvorn
