/*
 * Creates the entities of the horde and fits them out. Every spawn goes through AddEntity, which
 * takes a slot, files a record built by BuildRecord and then fills the stats and actions kept
 * under that slot. The enemy and summon methods choose a kind and a cell first, and set the state
 * once the entity exists. Summons also receive bonuses from their summoner, which have to come
 * after the stats.
 */
#include "horde/spawn/EntitySpawner.h"

#include "actions/ActionManager.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "horde/EntityManager.h"

namespace halvorn {
namespace {

constexpr int StartAnimationVariants = 10;

/// How much of their luckier hits entities lose below the hardest difficulty.
struct Leniency {
    // Both are negative, because GiveStats applies them as changes to the stats that come from the
    // kind.
    float CriticalChance;
    float WeakPointDamage;
};
constexpr Leniency AutoaimLeniency{-1, -0.5f};
constexpr Leniency NormalLeniency{-0.25f, -0.25f};

// The four sides come before the diagonals, but AddSummon starts at a random entry and wraps
// round: from 6 it goes on to 7, 0, 1 and so on.
constexpr std::array<IVec2, 8> SummonDirections{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}}};

} // namespace

// The bucket and kind are checked before a slot is taken, because the later steps index the grid
// and the catalog with them. Stats and actions wait until the record is filed, so a refused
// placement leaves both untouched.
EntityInstanceData* EntitySpawner::AddEntity(const SpawnRequest& request) {
    if (!_state.Grid.Contains(request.BucketIndex) || !_state.Kinds.Contains(request.Prototyp))
        return nullptr;
    const std::optional<int> slot = _state.Slots.TakeSlot();
    if (!slot) {
        Log::Error("To many entities to spawn another one!");
        return nullptr;
    }
    // Only enemies are held to walkable ground. Props are filed in buckets that PropPlacer has
    // already marked as occupied.
    if (request.Team == Team::Enemy && !_state.Grid[request.BucketIndex].IsWalkable()) {
        Log::Warning("No spawning in Boss area entrance!");
        return nullptr;
    }
    if (!_state.Place(BuildRecord(*slot, request), request.BucketIndex, _state.Kinds.IsLitter(request.Prototyp)))
        return nullptr;

    const EntityConfiguration& kind = _state.Kinds[request.Prototyp];
    GiveStats(*slot, kind);
    GiveActions(*slot, kind);
    // A full list of player summons is only logged: the entity stays and is still returned.
    if (request.Team == Team::Player && !_state.Slots.AddPlayerSummon(*slot))
        Log::Error("Maximum number of player team entities (limit is {}) reached for {}",
                   _state.Settings.MaximumPlayerTeamEntities, kind.AssetName());
    // Entities placed while a level loads do not get the global results here.
    if (!LoadingManager::IsLoading())
        ActionManager::Instance()->ApplyGlobalActionResultToNewEntity(*slot);
    return &_state.Slots[*slot];
}

// The kind follows the table's draw, while each state in the list is equally likely unless it is
// listed twice. Team and age keep the defaults of SpawnRequest, so the result is an enemy that
// never expires.
EntityInstanceData* EntitySpawner::AddEnemy(int bucketIndex, const SpawnTable& table,
                                            std::span<const EntityState> states, int groupId) {
    const std::optional<int> kind = table.Draw();
    if (!kind || states.empty())
        return nullptr;
    EntityInstanceData* enemy = AddEntity({.BucketIndex = bucketIndex, .Prototyp = *kind, .GroupId = groupId});
    if (enemy)
        enemy->SetState(states[Random::Index(states.size())]);
    return enemy;
}

// Puts the entity at the bucket's centre with a random yaw and one random scale for all three
// axes. Callers that need an exact place or direction overwrite these afterwards.
EntityInstanceData EntitySpawner::BuildRecord(int slot, const SpawnRequest& request) const {
    const EntityConfiguration& kind = _state.Kinds[request.Prototyp];
    const Quat rotation = AngleAxis(Random::Range(0.f, 360.f), Axis::Up);
    const Vec3 scale(kind.ScaleRange().GetRandomValueInRange());
    // For litter the index picks one of the kind's clips for the dead state, so its range depends
    // on the kind; others draw from a fixed range.
    const int animationIndex = _state.Kinds.IsLitter(request.Prototyp)
                                   ? Random::Index(kind.ClipsOf(EntityState::Dead).size())
                                   : Random::Range(0, StartAnimationVariants);
    const float now = UpdateManager::Time();
    // The time of expiry is absolute: at time 120 a maximum age of 30 gives 150, while an age of 0
    // or less gives -1 for no end.
    return EntityInstanceData(slot, request.GroupId, request.Team, _state.Grid[request.BucketIndex].CenterPosition(),
                              rotation, scale, request.Prototyp, animationIndex, kind.RelativeStartHealth(),
                              kind.RelativeStartShield(), now, request.MaximumAge > 0 ? now + request.MaximumAge : -1,
                              kind.RuntimeWeaponIndex());
}

// The assignment replaces the slot's whole stats, so nothing remains of whoever held it before.
// Anything added to the stats, such as a summoner's bonuses, must therefore come later.
void EntitySpawner::GiveStats(int slot, const EntityConfiguration& kind) {
    EntityValueData& stats = _state.Slots.StatsOf(slot) = EntityValueData::CreateEntityValueData(kind);
    const DifficultyType difficulty = SettingsManager::Difficulty().Value();
    if (difficulty == DifficultyType::Hard)
        return;
    // Every difficulty other than Hard and Autoaim gets the normal leniency.
    const Leniency leniency = difficulty == DifficultyType::Autoaim ? AutoaimLeniency : NormalLeniency;
    stats.Modify(EntityValueDataType::Attack_CriticalChance, FloatValue(leniency.CriticalChance), Clock::Frame(),
                 UpdateManager::Time(), 1);
    stats.Modify(EntityValueDataType::Attack_WeakPointDamage, ModBaseValue(0, leniency.WeakPointDamage), Clock::Frame(),
                 UpdateManager::Time(), 1);
}

// Slots are reused, so the actions of the previous holder are cleared before the new ones are
// added.
void EntitySpawner::GiveActions(int slot, const EntityConfiguration& kind) const {
    ActionManager& actions = *ActionManager::Instance();
    actions.ClearEntityActions(slot);
    for (size_t i = 0; i < kind.Actions().size(); ++i) {
        // Each action has its own try block, so one that throws is logged and the rest are still
        // added.
        try {
            actions.AddEntityAction(*kind.Actions()[i], slot, false);
        } catch (...) {
            Log::Error("I. Error on registering entity actions: {} {}.  _actionManager == null: False",
                       kind.AssetName(), i);
            Log::CurrentException("adding an action");
        }
    }
}

// Searches the ring two buckets away before the nearer one, starting in a random direction. With
// sameBucket, the summoner's own bucket is the very first try. Returns the new entity's id, or -1.
int EntitySpawner::AddSummon(int summonerId, Team team, float maximumAge, int prototypeIndex, bool sameBucket) {
    const IVec2 origin = _state.Grid.CellAt(_state.Slots[summonerId]._position);
    const size_t firstDirection = Random::Index(SummonDirections.size());
    for (const int distance : {2, 1}) {
        for (size_t i = 0; i < SummonDirections.size(); ++i) {
            const IVec2 direction = SummonDirections[(firstDirection + i) % SummonDirections.size()];
            const IVec2 cell = i == 0 && sameBucket ? origin : origin + direction * distance;
            if (CanHoldSummon(cell)) {
                // The first cell that can hold a summon decides: if spawning fails there, no other
                // cell is tried.
                const EntityInstanceData* summon = SpawnInBucket(summonerId, prototypeIndex, cell, team, maximumAge);
                return summon ? summon->_id : -1;
            }
        }
    }
    return -1;
}

// The offset is in the summoner's own frame and turns with it. Height is kept at 0 or above, and
// the fallback applies only when the cell cannot hold a summon, not when spawning fails.
void EntitySpawner::AddSummonInFront(int summonerId, Team team, Vec3 offset, float maximumAge, int prototypeIndex,
                                     bool fallbackSpawnInSummonerBucket) {
    const EntityInstanceData& summoner = _state.Slots[summonerId];
    Vec3 target = summoner._position + summoner._rotation * offset;
    target.y = std::max(target.y, 0.f);

    if (const IVec2 cell = _state.Grid.CellAt(target); CanHoldSummon(cell)) {
        EntityInstanceData* summon = SpawnInBucket(summonerId, prototypeIndex, cell, team, maximumAge);
        // The exact point lies in the cell where the summon was just filed, so moving it from the
        // centre needs no refiling.
        if (summon && target.x != 0 && target.z != 0)
            summon->_position = target;
    } else if (fallbackSpawnInSummonerBucket) {
        AddSummon(summonerId, team, maximumAge, EntityManager::AnySummonKind, true);
    }
}

bool EntitySpawner::CanHoldSummon(IVec2 cell) const {
    // The bounds test must come first, as it keeps the bucket lookup on the grid.
    return _state.Grid.Contains(cell) && _state.Grid[cell].IsWalkable();
}

// An index of 0 or more names the kind directly. Otherwise the kind is drawn from the summon
// table, if that was asked for and has entries, or else from the start table.
EntityInstanceData* EntitySpawner::SpawnInBucket(int summonerId, int prototypeIndex, IVec2 cell, Team team,
                                                 float maximumAge) {
    const EntityCatalog& kinds = _state.Kinds;
    const bool isFromSummonList = prototypeIndex == EntityManager::AnySummonKind && !kinds.SummonTable().IsEmpty();
    const SpawnTable& table = isFromSummonList ? kinds.SummonTable() : kinds.StartTable();
    const int kind = prototypeIndex >= 0 ? prototypeIndex : table.Draw().value_or(EntityCatalog::NoKind);
    EntityInstanceData* summon = AddEntity({_state.Grid.IndexOf(cell), kind, team, maximumAge});
    if (!summon)
        return nullptr;

    AddSummonerValues(summonerId, summon->_id);
    if (kinds.DataOf(kind).SpawnDuration > 0) {
        summon->SetState(EntityState::Spawning);
        // An alerted time of 0 or more lifts the limit on how far an enemy notices targets, even
        // in the spawning state.
        summon->_alertedTime = AlertedLongAgo;
    } else {
        summon->SetState(EntityState::Alerted);
    }
    // Replaces the random yaw from BuildRecord, so that these summons look the same way as their
    // summoner.
    if (isFromSummonList)
        summon->_rotation = _state.Slots[summonerId]._rotation;
    return summon;
}

// Adds the summoner's bonuses on top of the summon's own stats. Resistance is added whole, but the
// attack modifier goes in with a base of 0, so it raises no base damage itself.
void EntitySpawner::AddSummonerValues(int summonerId, int summonId) {
    const EntityValueData& summoner = _state.Slots.StatsOf(summonerId);
    EntityValueData& summon = _state.Slots.StatsOf(summonId);
    summon.MaxHealth += summoner.SummonsHealth;
    for (ModBaseValue* resistance :
         {&summon.PhysicalResistance, &summon.EnergyResistance, &summon.FrostResistance, &summon.ChemicalResistance})
        *resistance += summoner.SummonsResistance;
    for (ModBaseValue* damage :
         {&summon.DamagePhysical, &summon.DamageEnergy, &summon.DamageFrost, &summon.DamageChemical})
        *damage += ModBaseValue(0, summoner.SummonsAttackModifier.Value());
}

} // namespace halvorn
