#pragma once

#include "data/actions/ActionConfiguration.h"

#include <span>
#include <vector>

namespace halvorn {

class AbstractPlayerData;

/// The actions that a level may use, each with the snapshot that the jobs read. Registering one also tells the horde
/// and the particles what its results need. Nothing is ever taken out, so an index stays good.
class ActionRegistry {
public:
    static constexpr int Capacity = 256;
    static constexpr int NotRegistered = -1;

    ActionRegistry();

    /// The action's index, which it keeps when it is registered again. NotRegistered when the registry is full.
    int Register(ActionConfiguration& action);
    /// The actions and weapons of the four players' builds and of the bosses.
    void RegisterAllPlayerConfigs();
    /// The actions of what the level's chests may hold.
    void RegisterRewards();
    static void RegisterParticleConfigurations(const ActionConfiguration& action);

    int IndexOf(const ActionConfiguration& action) const;
    int Count() const { return static_cast<int>(_actions.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    /// Throws for an index that it does not have.
    ActionConfiguration& At(int index) const { return *_actions.at(static_cast<size_t>(index)); }
    std::span<const ActionConfigurationData> Snapshots() const { return _snapshots; }

    void ReleaseAll();

private:
    void RegisterBuild(const AbstractPlayerData& build);

    std::vector<ActionConfiguration*> _actions;
    std::vector<ActionConfigurationData> _snapshots;
};

} // namespace halvorn
