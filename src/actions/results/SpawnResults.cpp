/*
 * Has the horde add entities, with their number, age and side worked out from the result and its
 * creator. Summon keeps the slots that each player or boss filled, so that the next call can
 * retire them; other creators go through SummonHorde, which keeps no list. Reset must come first,
 * as it makes one list for each robot, and Forget must run before a slot is handed on.
 */
#include "actions/results/SpawnResults.h"

#include "actions/Combatants.h"
#include "core/shell/UpdateManager.h"

namespace halvorn {
namespace {

using namespace Combatants;

/// More than any one result is likely to raise.
constexpr size_t ExpectedSummons = 64;

/// A fraction of a summon counts as a whole one. Each slot that was filled goes to `onAdded`.
template <class OnAdded>
void AddSummons(const ResultApplication& use, OnAdded onAdded) {
    const EntityValueData& stats = Stats(use.Creator);
    const float count = use.PowerUp(use.Upgrade * static_cast<float>(use.Result->Amount()) * stats.SummonsSpawnAmount);
    // The upgrade and the power go into the count here, not into the age; PoweredAge does the
    // reverse for results that raise a single entity.
    const float age = use.Result->MaximumAge() * stats.SummonsDuration;
    // An amount of 3 with an upgrade of 1.5 and no other gain makes 4.5, so five rounds run. A
    // count of zero or less raises nobody, and a round that finds no slot is not tried again.
    for (int i = 0; static_cast<float>(i) < count; ++i) {
        const int slot =
            Horde().AddSummon(use.Creator, Record(use.Creator)._team, age, EntityManager::AnyStartKind, false);
        if (slot >= 0)
            onAdded(slot);
    }
}

float PoweredAge(const ResultApplication& use) {
    return use.PowerUp(use.Upgrade * use.Result->MaximumAge() * Stats(use.Creator).SummonsDuration);
}

} // namespace

void SpawnResults::Reset(int robotCount) {
    _summons.assign(static_cast<size_t>(robotCount), {});
    for (std::vector<int>& summons : _summons)
        summons.reserve(ExpectedSummons);
}

void SpawnResults::Forget(int entityIndex) {
    for (std::vector<int>& summons : _summons)
        std::erase(summons, entityIndex);
}

void SpawnResults::Summon(const ResultApplication& use) {
    if (!HasRecord(use.Creator) || !IsRobot(use.Creator))
        return SummonHorde(use);
    std::vector<int>& summons = _summons[static_cast<size_t>(PlayerIndexOf(use.Creator))];
    // The old summons are not removed here; their time is merely set to now. The list is emptied
    // before the new ones enter it, or they would be mixed up.
    for (const int summon : summons)
        Record(summon)._expirationTime = UpdateManager::Time();
    summons.clear();
    AddSummons(use, [&summons](int slot) { summons.push_back(slot); });
}

void SpawnResults::SummonHorde(const ResultApplication& use) {
    if (HasRecord(use.Creator))
        AddSummons(use, [](int) {});
}

void SpawnResults::SummonInFront(const ResultApplication& use) {
    if (HasRecord(use.Creator))
        Horde().AddSummonInFront(use.Creator, Record(use.Creator)._team, use.Result->Offset(), PoweredAge(use),
                                 EntityManager::AnySummonKind, false);
}

void SpawnResults::ReviveAsEnemy(const ResultApplication& use) {
    if (!HasRecord(use.Creator))
        return;
    const EntityInstanceData& creator = Record(use.Creator);
    // A creator of any team but Player comes back on the players' side.
    const Team otherSide = creator._team == Team::Player ? Team::Enemy : Team::Player;
    Horde().AddSummon(use.Creator, otherSide, PoweredAge(use), creator._prototyp, true);
}

void SpawnResults::SpawnWave(const ResultApplication& use) {
    // The creator plays no part: the target alone decides which kind of wave comes.
    if (IsBoss(use.Target))
        Horde().BossSpawnWave();
    else
        Horde().EntitySpawnWave();
}

} // namespace halvorn
