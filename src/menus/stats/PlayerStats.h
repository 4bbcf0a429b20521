#pragma once

#include "menus/LayoutPart.h"
#include "menus/ShownBuilds.h"
#include "menus/stats/PlayerStatsEntry.h"
#include "menus/stats/WeaponStats.h"

#include <vector>

namespace halvorn {

class EntityConfiguration;

/// Lists the stats of a player, a boss or an enemy kind, with their weapons beside them. It may be filled while hidden.
///
/// The rows go into the children of "Columns"; the weapon blocks are "LeftWeaponStats", "RightWeaponStats" and
/// "DroneStats".
class PlayerStats : public UIWidget {
public:
    struct Settings {
        /// A PlayerStatsEntry.
        const ObjectTemplate* EntryTemplate = nullptr;
        /// In display order.
        std::vector<StatsEntryConfig> Stats;
        /// Leaves out the stats that are 0.
        bool HideEmpty = false;
        /// Indexes name the bosses of the selected node, not players.
        bool IsBoss = false;

        void Describe(Fields& fields);
    };

    /// The settings must outlive it, as those of a layout do.
    explicit PlayerStats(const Settings& settings) : _settings(settings) {}

    /// Shows the build in a save slot, or a boss. A player's is followed until the block is disabled.
    void Initialize(int playerIndex);
    /// Shows an enemy kind, with its weapon in the right hand's block.
    void Initialize(const EntityConfiguration& entityConfiguration);
    void NextPlayer(int playerIndex);

    /// Shows the build as it is now.
    void UpdateStats();
    /// Rebuilds the rows, coloured by how the second block compares with the first.
    void UpdateStats(const EntityValueData& defaultData, const EntityValueData& entityValueData);
    /// The stat's place among the rows, or -1.
    int GetStatIndex(std::string_view name) const;

protected:
    void OnDisable() override { _watch.Stop(); }

    LayoutPart<WeaponStats> _leftWeaponStats{*this, "LeftWeaponStats"};
    LayoutPart<WeaponStats> _rightWeaponStats{*this, "RightWeaponStats"};
    LayoutPart<WeaponStats> _droneStats{*this, "DroneStats"};
    int _playerIndex = 0;

private:
    std::array<WeaponStats*, 3> WeaponBlocks() const;
    void Follow(int playerIndex);
    void HandleOnPlayerChanged();

    const Settings& _settings;
    LayoutPart<SceneObject> _columns{*this, "Columns"};
    BuildWatch _watch;
};

} // namespace halvorn
