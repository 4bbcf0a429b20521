/*
 * Gives and takes the sets of results that depend on the number of players and on hard difficulty.
 * The handlers choose a set and its targets, and their changes end in SetCarried, which compares
 * them with the carried flags and applies or undoes results only on a real change. Reset must size
 * those flags first; until then nothing is given.
 */
#include "actions/DifficultyEffects.h"

#include "actions/ActionSettings.h"
#include "actions/Combatants.h"
#include "actions/results/ResultEffects.h"
#include "actions/results/ResultTargets.h"
#include "core/settings/SettingsManager.h"
#include "engine/base/Log.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

using namespace Combatants;

/// −1 for a lone player.
int SetForActivePlayers() {
    return static_cast<int>(PlayerManager::Instance()->ActivePlayers().size()) - 2;
}

} // namespace

void DifficultyEffects::HandleOnOnGameSceneLoaded() {
    // The sets add up: three players bring sets 0 and 1, while the −1 of a lone player skips the
    // loop.
    for (int set = 0; set <= SetForActivePlayers(); ++set)
        GiveToAll(set, ActionResultTargetType::Enemies_All);
    HandleOnDifficultyChanged(SettingsManager::Difficulty().Value());
}

void DifficultyEffects::HandleOnOtherPlayerActivated(int position) {
    // The second player has position 1 and brings set 0. The newcomer must already be among the
    // active players, or the `at` below throws.
    GiveToAll(position - 1, ActionResultTargetType::Enemies_All);
    const PlayerData& player = *PlayerManager::Instance()->ActivePlayers().at(static_cast<size_t>(position));
    if (_isHardcore)
        SetCarried(HardSet, EntityIndexOf(player.Index()), true);
}

void DifficultyEffects::HandleOnOtherPlayerDeactivated(int playerIndex) {
    // The set goes by the leaver's save slot. It is the set that their joining gave as long as players leave in the
    // reverse order of joining; otherwise the enemies keep the set of a larger party until the others leave too.
    TakeFromAll(playerIndex - 1);
    SetCarried(HardSet, EntityIndexOf(playerIndex), false);
}

void DifficultyEffects::HandleOnDifficultyChanged(DifficultyType difficulty) {
    const bool isHard = difficulty == DifficultyType::Hard;
    // Before Reset there is nobody to carry a set. _isHardcore then keeps its old value, so a
    // later call still sees the change.
    if (_carried.empty() || isHard == _isHardcore)
        return;
    _isHardcore = isHard;
    if (!isHard)
        return TakeFromAll(HardSet);
    Log::Info("Enabling global hard difficulty actions");
    GiveToAll(HardSet, ActionResultTargetType::Allies_All);
}

void DifficultyEffects::ApplyGlobalActionResultToNewEntity(int entityIndex) {
    if (HasRecord(entityIndex) && Record(entityIndex)._team == Team::Enemy)
        SetCarried(SetForActivePlayers(), entityIndex, true);
}

std::span<ActionResultConfiguration* const> DifficultyEffects::ResultsOf(int set) const {
    if (set == HardSet)
        return _settings.HardcoreDifficultyActions.Results;
    if (set < 0 || set >= std::ssize(_settings.ExtraPlayerDifficultyActions))
        return {};
    const std::span results(_settings.ExtraPlayerDifficultyActions[static_cast<size_t>(set)].Results);
    return results.empty() ? results : results.subspan(1);
}

void DifficultyEffects::GiveToAll(int set, ActionResultTargetType side) {
    if (!_carried.empty())
        ResultTargets::ForEach({.TargetType = side}, [this, set](int target, float) { SetCarried(set, target, true); });
}

void DifficultyEffects::TakeFromAll(int set) {
    // SetCarried leaves those alone who do not carry the set, so the sweep needs no side.
    for (int index = 0; index < std::ssize(_carried); ++index)
        SetCarried(set, index, false);
}

void DifficultyEffects::SetCarried(int set, int entityIndex, bool isCarried) {
    const auto results = ResultsOf(set);
    // Leaving on empty results also keeps a set that does not exist, such as −1, from indexing the
    // flags.
    if (results.empty() || entityIndex >= std::ssize(_carried))
        return;
    // This is the bitset's proxy and not a copied bool, so the assignment below writes to
    // _carried.
    auto carries = _carried[static_cast<size_t>(entityIndex)][static_cast<size_t>(set)];
    if (carries == isCarried)
        return;
    carries = isCarried;

    for (const ActionResultConfiguration* result : results) {
        if (!result)
            continue;
        const ResultApplication use{{.Result = result, .Creator = entityIndex, .Owner = entityIndex}, entityIndex};
        if (isCarried)
            _effects.ApplyActionResultOnTarget(use);
        else
            _effects.UndoActionResult(use);
    }
}

} // namespace halvorn
