#pragma once

#include "actions/results/ResultUse.h"
#include "core/settings/SettingTypes.h"

#include <bitset>
#include <span>
#include <vector>

namespace halvorn {

class ActionSettings;
class ResultEffects;

/// Makes the enemies tougher for each further player, and the players' side weaker on hard difficulty. It remembers
/// who carries which set of results, so that a set is given once and only taken from those who have it.
class DifficultyEffects {
public:
    DifficultyEffects(const ActionSettings& settings, ResultEffects& effects)
        : _settings(settings), _effects(effects) {}

    void Reset(int recordCount) { _carried.assign(static_cast<size_t>(recordCount), {}); }
    /// The character's record is about to be another's.
    void Forget(int entityIndex) { _carried[static_cast<size_t>(entityIndex)].reset(); }

    void HandleOnOnGameSceneLoaded();
    /// Takes the new player's place among the active ones, and gives the set of that place.
    void HandleOnOtherPlayerActivated(int position);
    /// Takes the save slot of a player who is still active, and takes the set of that slot.
    void HandleOnOtherPlayerDeactivated(int playerIndex);
    void HandleOnDifficultyChanged(DifficultyType difficulty);
    /// A new enemy gets only the set for the present number of players.
    void ApplyGlobalActionResultToNewEntity(int entityIndex);

private:
    /// Sets 0 to 2 are those for two to four players.
    static constexpr int HardSet = Constants::MaximumPlayerCount - 1;

    /// Empty for a set that does not exist.
    std::span<ActionResultConfiguration* const> ResultsOf(int set) const;
    void GiveToAll(int set, ActionResultTargetType side);
    void TakeFromAll(int set);
    void SetCarried(int set, int entityIndex, bool isCarried);

    const ActionSettings& _settings;
    ResultEffects& _effects;
    /// By entity index.
    std::vector<std::bitset<HardSet + 1>> _carried;
    bool _isHardcore = false;
};

} // namespace halvorn
