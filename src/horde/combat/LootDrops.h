#pragma once

#include "horde/HordeState.h"

namespace halvorn {

class AbstractPlayerController;

/// What enemies leave behind and players collect: scrap, which lies in its bucket until someone comes, and pickups,
/// which expire and are kept in a ring that overwrites its oldest.
class LootDrops {
public:
    explicit LootDrops(HordeState& state) : _state(state), _pickups(state.Settings.MaximumPickups) {}

    std::span<const PickupData> Pickups() const { return _pickups; }

    /// Rolls for the scrap and the pickup of an enemy that has just died.
    void CreateLoot(const EntityInstanceData& victim);
    /// Off the grid it is lost.
    void AddScrap(Vec3 worldPos, int scrapAmount);
    /// Collects what lies within a player's range, and forgets the pickups that have expired.
    void PickupLoot(Vec3 position, float range, int entityIndex, AbstractPlayerController& robot);

private:
    void RollScrap(const EntityInstanceData& victim, const EntityValueData* killer);
    void RollPickup(const EntityInstanceData& victim, const EntityValueData* killer);
    PickupType ChoosePickupType() const;
    float AmountOf(PickupType type, const EntityValueData* killer) const;
    void DropPickup(const EntityInstanceData& victim, PickupType type, float amount);

    void CollectScrap(Vec3 position, float range);
    void Collect(PickupData& pickup, Vec3 position, int entityIndex, AbstractPlayerController& robot);
    void ShowCollection(const PickupData& pickup, int entityIndex, AbstractPlayerController& robot) const;
    Vec3 AboveTheFloor(Vec3 position) const { return position + Axis::Up * _state.Settings.PickupFloorOffset; }

    HordeState& _state;
    std::vector<PickupData> _pickups;
    /// The next place to write.
    int _pickupIndex = 0;
};

} // namespace halvorn
