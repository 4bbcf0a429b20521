#pragma once

#include "core/Constants.h"
#include "data/stats/EntityValueData.h"
#include "horde/EntityInstanceData.h"

#include <optional>
#include <span>
#include <vector>

namespace halvorn {

/// The records and stat blocks of a level, slot by slot: entities first, then the four players, then the bosses. It
/// hands out entity slots in a ring, so that a freed one rests as long as possible, and lists the players' summons.
class EntityStore {
public:
    EntityStore() = default;
    EntityStore(int maximumEntities, int bossCount, int maximumPlayerTeamEntities);

    int MaximumEntities() const { return _maximumEntities; }
    int Count() const { return static_cast<int>(_entities.size()); }
    /// Players and bosses are robots, and robot r has the slot `MaximumEntities() + r`.
    int RobotCount() const { return Count() - _maximumEntities; }
    int PlayerSlot(int playerIndex) const { return _maximumEntities + playerIndex; }
    int BossSlot(int bossIndex) const { return _maximumEntities + Constants::MaximumPlayerCount + bossIndex; }
    bool IsEntitySlot(int slot) const { return slot >= 0 && slot < _maximumEntities; }
    bool IsPlayerSlot(int slot) const { return slot >= PlayerSlot(0) && slot < BossSlot(0); }

    EntityInstanceData& operator[](int slot) { return _entities[slot]; }
    const EntityInstanceData& operator[](int slot) const { return _entities[slot]; }
    EntityValueData& StatsOf(int slot) { return _entityValues[slot]; }
    const EntityValueData& StatsOf(int slot) const { return _entityValues[slot]; }
    /// Of whoever killed an entity; null when nobody did, as with poison or old age.
    const EntityValueData* StatsOfKiller(const EntityInstanceData& victim) const {
        return victim._killerId >= 0 && victim._killerId < Count() ? &_entityValues[victim._killerId] : nullptr;
    }
    std::span<EntityInstanceData> Entities() { return _entities; }
    std::span<EntityValueData> EntityValues() { return _entityValues; }

    /// Moves the ring on to the next free entity slot; nothing when the level is full.
    std::optional<int> TakeSlot();

    /// The slots of the players' summons, with -1 in the gaps.
    std::span<const int> PlayerTeam() const { return _playerTeam; }
    /// False when the list is full.
    bool AddPlayerSummon(int slot);
    /// Frees the place of one, if it has one, and any empty places at the end of the list.
    void RemovePlayerSummon(int slot);

private:
    int _maximumEntities = 0;
    int _maximumPlayerTeamEntities = 0;
    int _cursor = 0;
    std::vector<EntityInstanceData> _entities;
    std::vector<EntityValueData> _entityValues;
    std::vector<int> _playerTeam;
};

} // namespace halvorn
