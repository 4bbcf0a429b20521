#pragma once

#include "actions/results/ResultUse.h"

#include <vector>

namespace halvorn {

/// The results that bring new entities into the level. All but the wave need a creator with a record.
class SpawnResults {
public:
    void Reset(int robotCount);
    /// The slot is about to hold someone else, who must not expire in a summon's place.
    void Forget(int entityIndex);

    /// The summons that a player or boss raised with its last such result expire.
    void Summon(const ResultApplication& use);
    /// These join the earlier ones.
    static void SummonHorde(const ResultApplication& use);
    static void SummonInFront(const ResultApplication& use);
    /// One of the creator's kind, on the other side.
    static void ReviveAsEnemy(const ResultApplication& use);
    static void SpawnWave(const ResultApplication& use);

private:
    /// The entity slots of each player's and boss's latest summons.
    std::vector<std::vector<int>> _summons;
};

} // namespace halvorn
