#include "horde/EntityStore.h"

#include <algorithm>

namespace halvorn {

EntityStore::EntityStore(int maximumEntities, int bossCount, int maximumPlayerTeamEntities)
    : _maximumEntities(maximumEntities), _maximumPlayerTeamEntities(maximumPlayerTeamEntities),
      _entities(maximumEntities + Constants::MaximumPlayerCount + bossCount), _entityValues(_entities.size()) {
    _playerTeam.reserve(maximumPlayerTeamEntities);
}

std::optional<int> EntityStore::TakeSlot() {
    for (int step = 0; step < _maximumEntities; ++step) {
        _cursor = (_cursor + 1) % _maximumEntities;
        // A corpse keeps its place among the visible for a frame after it has gone, and the next occupant would be
        // taken for it.
        if (_entities[_cursor]._state == EntityState::Disabled && !_entities[_cursor]._isVisible)
            return _cursor;
    }
    return std::nullopt;
}

bool EntityStore::AddPlayerSummon(int slot) {
    if (const auto gap = std::ranges::find(_playerTeam, -1); gap != _playerTeam.end())
        *gap = slot;
    else if (std::ssize(_playerTeam) < _maximumPlayerTeamEntities)
        _playerTeam.push_back(slot);
    else
        return false;
    return true;
}

void EntityStore::RemovePlayerSummon(int slot) {
    if (const auto place = std::ranges::find(_playerTeam, slot); place != _playerTeam.end())
        *place = -1;
    while (!_playerTeam.empty() && _playerTeam.back() < 0)
        _playerTeam.pop_back();
}

} // namespace halvorn
