#pragma once

#include "data/enums/CharacterEnums.h"
#include "data/enums/EntityValueDataType.h"

#include <vector>

namespace halvorn {

class ItemConfiguration;
class MapConfiguration;
struct CharacterStartValues;

/// Base of the interfaces through which the data model asks the managers above it. A manager derives from its
/// interface and is thereby `Current` for as long as it lives. Without one, the data model assumes a fresh run.
template <typename Interface>
class GameSource {
public:
    GameSource(const GameSource&) = delete;
    GameSource& operator=(const GameSource&) = delete;

    static Interface* Current() { return static_cast<Interface*>(_current); }

protected:
    GameSource() {
        if (!_current)
            _current = this;
    }
    virtual ~GameSource() {
        if (_current == this)
            _current = nullptr;
    }

private:
    static inline GameSource* _current = nullptr;
};

/// What the data model needs of the module and item catalogue.
class CatalogueSource : public GameSource<CatalogueSource> {
public:
    /// Whether less of this stat is better, as with cooldowns.
    virtual bool IsLowerBetter(EntityValueDataType stat) const = 0;
    /// Scrap that a weapon costs for each point of damage per second.
    virtual float WeaponCostsModifier() const = 0;
    /// The further price factor of a weapon that freezes or explodes.
    virtual float FreezeOrExplosionCostModifer() const = 0;
    /// Draws the items that a level's chests offer, in groups of `ItemsPerChoice`. A failed draw is null.
    virtual std::vector<ItemConfiguration*> GetMapChestRewardItems(int level, float luck) = 0;
    virtual int ItemsPerChoice() const = 0;
};

/// The state of the current run, as far as stats and maps depend on it.
struct RunProgress {
    /// The current level, from 0.
    int Level = 0;
    /// The number of levels of the run map.
    int LevelCount = 0;
    /// The summed luck of the active players.
    float TotalLuck = 0.0f;
    /// Whether a player holds the trophy leg, which turns every enemy into a cow.
    bool HasTrophyLeg = false;
};

/// What the data model needs of the players and their save.
class RunSource : public GameSource<RunSource> {
public:
    virtual const CharacterStartValues& StartValues() const = 0;
    virtual RunProgress Progress() const = 0;
    /// The level of a perk in the save; 0 when it has no entry.
    virtual int GetPerkLevel(PerkType perk) const = 0;

    /// The progress of the current source, or that of a fresh run.
    static RunProgress CurrentProgress() { return Current() ? Current()->Progress() : RunProgress{}; }
};

/// What the data model needs of the level manager.
class MapSource : public GameSource<MapSource> {
public:
    /// The map of the level being loaded or played; null before the first.
    virtual const MapConfiguration* PlayedMap() const = 0;
};

} // namespace halvorn
