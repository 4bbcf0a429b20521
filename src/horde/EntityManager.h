#pragma once

#include "core/shell/UpdateInterfaces.h"
#include "data/entities/EntityConfigurationData.h"
#include "data/entities/HitSphere.h"
#include "data/entities/WeaponConfigurationData.h"
#include "data/stats/EntityValueData.h"
#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/jobs/JobSystem.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "horde/EntityBucket.h"
#include "horde/EntityInstanceData.h"
#include "horde/GridWindow.h"
#include "horde/HordeRecords.h"

#include <memory>
#include <span>

namespace halvorn {

class AbstractPlayerController;
class BossData;
class HordeSettings;
class Image;
class ImpactParticleEmissionConfiguration;
class PlayerData;
class WeaponRegistry;
struct HordeLevel;

/// The horde of a level: every enemy, summon, prop, piece of litter and gore chunk, and the records of the players and
/// bosses that fight among them. The rest of the game talks to this class, which hands the work on.
///
/// Slots 0 to MaximumEntities() - 1 hold entities; the four players follow, each at its own index, and then the bosses.
/// The arrays are empty before Initialize and then stay where they are. From this manager's update to its late update
/// they belong to the frame's jobs; an operation here that writes to them waits for those jobs first.
class EntityManager : public Component, public Singleton<EntityManager>, public IUpdate, public ILateUpdate {
public:
    /// In place of a summon's kind: a draw from the map's start list, or from its list of summons.
    static constexpr int AnyStartKind = -1;
    static constexpr int AnySummonKind = -2;

    /// An entity in view has taken up the fight, the last such has ended it, and the boss gate has sounded.
    using CombatEvent = Event<>;
    CombatEvent OnCombatStarted;
    CombatEvent OnCombatEnded;
    CombatEvent OnBossCombatStarted;

    explicit EntityManager(const HordeSettings& settings);
    ~EntityManager() override;

    // Setting a level up

    /// Builds the kinds, slots and grid of the current map. The layout has one pixel a bucket; the angle is degrees.
    void Initialize(std::span<const Vec3> centerPoints, Vec3 startPosition, Vec3 endPosition, const Image& data,
                    float mapScale, float bossAreaAngle);
    /// Places props, chests, the boss area, the first enemies, litter and spawn groups.
    void SetupInitialEntities();
    /// The index by which shots name a weapon at this multiplier.
    int RegisterWeaponConfiguration(const WeaponConfiguration& weaponConfiguration, float upgradeMultiplier);
    /// Builds the stat block and a fresh record in the slot of a player or boss.
    void AddPlayerValueData(const PlayerData& playerData);
    void AddBossValueData(const BossData& bossData);

    // The frame

    /// Clears the counters, flags and maxima of every record; the first thing in a frame.
    void ResetPerFrameValues();
    void UpdateComponent(float deltaTime) override;
    /// The last of the entity jobs, which the particle jobs follow.
    JobHandle UpdateVisibleEntitiesJobHandle() const;
    /// Sets the scheduled chain going.
    void StartFirstJob();
    /// Completes the chain and updates the health of players and bosses. Only its first call in a frame does anything.
    void FinishJobs();
    void LateUpdateComponent(float deltaTime) override;
    /// Shadows and prop models of whatever came into view or left it; the first thing in the particles' late pass.
    void UpdateEntityShadows();

    // Slots

    int MaximumEntities() const;
    /// The boss slots: the map's number of bosses, or that of the saved ones when there are more.
    int BossSlotCount() const;
    std::span<EntityInstanceData> Entities();
    std::span<const EntityInstanceData> Entities() const;
    std::span<EntityValueData> EntityValues();
    std::span<const EntityValueData> EntityValues() const;
    const EntityValueData& GetPlayerEntityValueData(int playerIndex) const;
    const EntityValueData& GetBossEntityValueData(int bossIndex) const;
    /// The slots of the players' living summons, as far as the list is in use. Free places hold -1.
    std::span<const int> ActivePlayerTeamEntities() const;
    int ActivePlayerTeamEntitiesCount() const { return static_cast<int>(ActivePlayerTeamEntities().size()); }

    void UpdateEntityInstanceData(const EntityInstanceData& data, int index);
    /// Also stamps the record with the time.
    void SetEntityShieldParticleIndex(int entityIndex, int particleIndex);
    /// Changes a stat by the amount × `upgradeModifier`, stamped with this frame.
    void ModifyEntityValueData(int index, const ValueModifier& modifier, float upgradeModifier);
    void ModifyEntityValueData(int index, EntityValueDataType type, const ModBaseValue& value, float upgradeModifier);
    void ModifyEntityValueData(int index, EntityValueDataType type, const FloatValue& value, float upgradeModifier);
    /// An upgraded modifier counts twice.
    void ModifyPlayerValueData(int playerIndex, const ValueModifier& modifier, bool isUpgraded);
    /// A stat that is held as a float takes only the modifier.
    void AddEntityValue(int entityIndex, EntityValueDataType targetType, float baseValue, float modifier);
    /// Kills an enemy or summon on the spot. Does nothing for -1, props and corpses.
    void KillEntity(int index);
    /// Takes all health from whoever stands in a bucket.
    void KillAllEntity(const EntityBucket& bucket);

    // Kinds, indexed by `_prototyp`: those that are drawn as a crowd, then the props, then the chest

    int EntityTypeCount() const;
    int PropTypeCount() const;
    std::span<EntityConfiguration* const> EntityConfigurations() const;
    std::span<const EntityConfigurationData> EntityConfigurationDatas() const;
    /// Three for each kind.
    std::span<const HitSphereData> HitSphereDatas() const;
    /// Switches the third hit sphere of a kind, once this frame's jobs are done.
    void SetHitSphereActiveEndOfFrame(int prototyp, bool isActive);
    /// The top of the highest hit sphere of any kind.
    float MaxHeight() const;
    /// -1 when the map has no gore.
    int GorePrototyp() const;
    bool IsGore(int prototyp) const;
    bool IsLitter(int prototyp) const;
    /// That of players and bosses for -1. May be null.
    ImpactParticleEmissionConfiguration* GetImpactEmissionConfiguration(int prototyp) const;
    /// Both are indexed by weapon index, and move when a weapon is registered.
    std::span<const RegisteredWeapon> WeaponConfigurations() const;
    std::span<const WeaponConfigurationData> Weapons() const;

    // The grid: bucket (x, y) has index x + Width() × y

    int Width() const;
    int Height() const;
    float MapScale() const;
    std::span<EntityBucket> Buckets();
    std::span<const EntityBucket> Buckets() const;
    /// Truncates each axis and checks neither.
    int PositionToIndex(Vec3 position) const;
    /// These three are also true off the grid.
    bool IsBlocked(Vec3 position) const;
    bool IsBossArea(Vec3 position) const;
    bool IsBossAreaEntrance(Vec3 position) const;
    /// The push on a robot from the entities of other teams around it. The limits are in squared push radii.
    Vec3 GetEnemyPushes(Vec3 position, Team team, float minDistanceSquared, float maxDistanceSquared) const;
    /// The push back towards the bucket's centre from the blocked buckets beside it.
    Vec3 GetWallPushForce(Vec3 position) const;
    /// Opens or closes a gate's line. Closing it kills whoever stands there.
    void SetBucketWalkableStateOnLine(std::span<const int> bucketIndexes, BucketWalkableType state);
    /// Places, moves and removes the scorch mark of a bucket.
    void SetBucketFloorImpact(int bucketIndex, BucketFloorBurnParticleSize size, Vec3 hitPoint, int particleIndex);
    void SetBucketFloorImpactIndex(int bucketIndex, int particleIndex);
    void ClearBucketFloorImpactIndex(int bucketIndex);
    void PrintBucket(int index) const;

    // What is in view

    const GridWindow& VisibleWindow() const;
    int VisibleStartTopX() const { return VisibleWindow().StartTopX; }
    int VisibleEndTopX() const { return VisibleWindow().EndTopX; }
    int VisibleStartBottomX() const { return VisibleWindow().StartBottomX; }
    int VisibleEndBottomX() const { return VisibleWindow().EndBottomX; }
    int VisibleStartY() const { return VisibleWindow().StartY; }
    int VisibleEndY() const { return VisibleWindow().EndY; }
    /// Whether a position's bucket lies inside the window and not on its edge.
    bool IsInsideVisibleWindow(Vec3 position) const;
    int MaximumVisibleEntitiesOfType() const;
    /// The slots that are drawn, -1 in a free place. Entity type t has the places from t × the maximum on.
    std::span<const int> VisibleEntities() const;
    /// For each kind, how many of its places are in use, free ones in between included.
    std::span<const int> VisibleEntitiesCount() const;
    /// Those places of one kind.
    std::span<const int> VisibleEntitiesOf(int prototyp) const;
    /// Whether no prop in view stands between the two, as the camera sees it.
    bool IsFreeSight(Vec3 aimPosition, Vec3 targetPosition) const;
    bool IsFreeSight(Vec3 aimPosition, int targetEntityIndex) const;

    // Spawning

    /// Creates an entity at the centre of a bucket, and gives its slot or -1. The caller then sets its state.
    int AddEntity(int bucketIndex, int prototypIndex, Team team, float maximumAge = -1);
    /// A wave from the edge of the view, from behind or out of the floor; none during the boss fight.
    void EntitySpawnWave();
    void BossSpawnWave();
    /// A summon one or two buckets from its summoner: its slot, or -1. It lives for ever with an age of -1.
    int AddSummon(int summonerId, Team team, float maximumAge, int prototypeIndex, bool sameBucket);
    /// A summon at an offset in the summoner's own frame.
    void AddSummonInFront(int summonerId, Team team, Vec3 offset, float maximumAge, int prototypeIndex,
                          bool fallbackSpawnInSummonerBucket);

    // Loot and gore

    std::span<const PickupData> Pickups() const;
    /// Collects the scrap and pickups within a player's range.
    void PickupLoot(Vec3 position, float range, int entityIndex, AbstractPlayerController& playerController);
    void AddScrap(Vec3 worldPos, int scrapAmount);
    void AddBlood(Vec3 worldPos, float bloodAmount);
    /// May throw a chunk from each hit sphere of an entity that a shot has killed.
    void CreateGoreDeathFeedback(int entityIndex, Vec3 hitNormal, int weaponIndex);
    void AddGore(Vec3 spawnPosition, Vec3 direction, float speed, float size);
    /// For development: throws one chunk from above the first player.
    void TestGore();

    // The boss fight and the end of the level

    void StartBossCombat();
    /// Begins the boss fight, with every boss at full health and shield.
    void ActivateBosses();
    bool IsBossAlarmed() const;
    /// Each ends the level, unless it has ended already.
    void GameOver();
    void Victory();
    /// Whether the level has ended, lost or won.
    bool IsGameOver() const;

    // Tuning that others share

    const HordeSettings& Settings() const { return _settings; }
    float PoisonInterval() const;
    float HitFeedbackDuration() const;
    float HitFeedbackMovement() const;
    float FreezeRotationOffset() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleOnGameSceneFinalizationEvent();
    Routine SwapShadows();
    Routine SwitchHitSphere(int prototyp, bool isActive);
    void SetupInitialCreateFrameCount();
    void StartJobs(float deltaTime);
    void WaitForJobs() const;
    /// The level, once no job is working on it.
    HordeLevel& Idle() const;
    void UpdateVisibleEntities();

    const HordeSettings& _settings;
    std::unique_ptr<WeaponRegistry> _weapons;
    /// Never null: an empty level stands in until Initialize.
    std::unique_ptr<HordeLevel> _level;
    /// From the scheduling of a frame's jobs to FinishJobs.
    bool _isChainRunning = false;
    bool _isInitialCreateFrameSet = false;
    bool _isFinalized = false;
    bool _isInCombat = false;
};

} // namespace halvorn
