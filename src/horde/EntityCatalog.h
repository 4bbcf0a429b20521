#pragma once

#include "core/Constants.h"
#include "data/entities/EntityConfigurationData.h"
#include "data/entities/HitSphere.h"
#include "data/maps/SpawnData.h"

#include <optional>
#include <span>
#include <vector>

namespace halvorn {

class MapConfiguration;

/// Kinds to draw from by weight.
class SpawnTable {
public:
    void Add(int prototyp, int weight);

    bool IsEmpty() const { return _entries.empty(); }
    int TotalWeight() const { return _totalWeight; }
    /// Nothing from an empty table.
    std::optional<int> Draw() const;
    /// The kind that a roll from 0 to the total weight, both included, falls on.
    std::optional<int> Choose(int roll) const;

private:
    struct Entry {
        int Prototyp;
        int Weight;
    };

    std::vector<Entry> _entries;
    int _totalWeight = 0;
};

/// The kinds of one level, numbered as records name them: the enemies of its spawn lists, its litter and its gore,
/// which are all drawn as crowds; then its props; and last its chest. It holds what jobs need to know of each.
class EntityCatalog {
public:
    static constexpr int NoKind = -1;
    static constexpr int SphereCount = Constants::MaximumNumberOfHitSpheres;

    /// What a map has. Any of it may be missing.
    struct Sources {
        const SpawnData* Spawns = nullptr;
        EntityConfiguration* Litter = nullptr;
        EntityConfiguration* Gore = nullptr;
        std::span<EntityConfiguration* const> Props;
        EntityConfiguration* Chest = nullptr;

        static Sources Of(const MapConfiguration& map);
    };

    EntityCatalog() = default;
    explicit EntityCatalog(const Sources& sources);

    int Count() const { return static_cast<int>(_configurations.size()); }
    int EntityTypeCount() const { return _entityTypeCount; }
    int PropTypeCount() const { return _propTypeCount; }
    /// `NoKind` where the map has none.
    int Litter() const { return _litter; }
    int Gore() const { return _gore; }
    int Chest() const { return _chest; }
    bool IsLitter(int prototyp) const { return prototyp != NoKind && prototyp == _litter; }
    bool IsGore(int prototyp) const { return prototyp != NoKind && prototyp == _gore; }
    /// The chest counts as one.
    bool IsProp(int prototyp) const { return prototyp >= _entityTypeCount; }
    bool Contains(int prototyp) const { return prototyp >= 0 && prototyp < Count(); }
    /// The first number of a kind, or `NoKind`.
    int GetPrototyp(const EntityConfiguration* configuration) const;

    const EntityConfiguration& operator[](int prototyp) const { return *_configurations[prototyp]; }
    const EntityConfigurationData& DataOf(int prototyp) const { return _configurationDatas[prototyp]; }
    std::span<const HitSphereData> SpheresOf(int prototyp) const {
        return HitSphereDatas().subspan(prototyp * SphereCount, SphereCount);
    }
    /// The last sphere of a kind is the one by which a gate blocks.
    void SetLastSphereActive(int prototyp, bool isActive) {
        _hitSphereDatas[(prototyp + 1) * SphereCount - 1].IsActive = isActive;
    }
    std::span<EntityConfiguration* const> Configurations() const { return _configurations; }
    std::span<const EntityConfigurationData> ConfigurationDatas() const { return _configurationDatas; }
    std::span<const HitSphereData> HitSphereDatas() const { return _hitSphereDatas; }

    float MaxHeight() const { return _maxHeight; }
    /// The largest radius at which a prop pushes robots away.
    float MaxPropPushRadius() const { return _maxPropPushRadius; }

    const SpawnTable& StartTable() const { return _start; }
    const SpawnTable& GroupTable() const { return _groups; }
    const SpawnTable& SummonTable() const { return _summons; }
    const SpawnTable& WaveTable() const { return _wave; }
    /// Those of the waves that can climb out of the floor.
    const SpawnTable& AnimatedWaveTable() const { return _animatedWave; }

private:
    void AddSpawnLists(const SpawnData& spawns);
    SpawnTable AddSpawnList(const SpawnList& list);
    int Append(EntityConfiguration* configuration);

    std::vector<EntityConfiguration*> _configurations;
    std::vector<EntityConfigurationData> _configurationDatas;
    std::vector<HitSphereData> _hitSphereDatas;
    int _entityTypeCount = 0;
    int _propTypeCount = 0;
    int _litter = NoKind;
    int _gore = NoKind;
    int _chest = NoKind;
    float _maxHeight = 0;
    float _maxPropPushRadius = 0;
    SpawnTable _start;
    SpawnTable _groups;
    SpawnTable _summons;
    SpawnTable _wave;
    SpawnTable _animatedWave;
};

} // namespace halvorn
