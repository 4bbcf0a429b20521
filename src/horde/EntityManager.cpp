/*
 * Owns the state of one level's crowd and decides when the frame's jobs may have it. Initialize
 * builds that state and swaps it in, and SetupInitialEntities then fills it using the chest points
 * and boss angle that Initialize left there. Each frame, UpdateComponent refreshes the robots and
 * schedules the job chain, and LateUpdateComponent completes it before drawing, groups and gore
 * use the results. Operations such as KillEntity or AddEntity reach the level through Idle, which
 * waits while a chain is marked as running, whereas getters such as Entities hand out level data
 * without waiting. The weapon registry sits beside the level, so it survives the swap.
 */
#include "horde/EntityManager.h"

#include "actions/ActionManager.h"
#include "control/CameraController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Profiler.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/HordeLevel.h"
#include "horde/LevelRegistration.h"
#include "horde/combat/CombatRules.h"
#include "horde/combat/Gore.h"
#include "horde/spawn/PropPlacer.h"
#include "horde/spawn/StartPopulation.h"
#include "levels/MarkerPathsController.h"
#include "levels/floor/MapGenerator.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

constexpr float UpgradedModifierFactor = 2;

// The values are matched to the fields of FloorView by position: four x values, top before bottom
// and left before right, then the two z values. The order here must follow the declaration of that
// type.
FloorView CurrentFloorView() {
    const CameraController& rig = *CameraController::Instance();
    return {rig.TopLeftCornerOnFloorX(),     rig.TopRightCornerOnFloorX(), rig.BottomLeftCornerOnFloorX(),
            rig.BottomRightCornerOnFloorX(), rig.TopCornerOnFloorZ(),      rig.BottomCornerOnFloorZ()};
}

void PauseCrowds(bool isPaused) {
    Graphics::Instance()->SetCrowdsPaused(isPaused);
}

} // namespace

// The initialiser of `_level` dereferences `_weapons`, so `_weapons` must stay declared before
// `_level` in the class. The same order makes the level go first on destruction, while the
// registry it was built with still exists.
EntityManager::EntityManager(const HordeSettings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings),
      _weapons(std::make_unique<WeaponRegistry>()),
      _level(std::make_unique<HordeLevel>(HordeState(settings, *_weapons))) {}

// Defaulted here and not in the header, because the header only forward-declares WeaponRegistry
// and HordeLevel, and unique_ptr needs the complete types to delete them.
EntityManager::~EntityManager() = default;

void EntityManager::Start() {
    LoadingManager::Instance()->OnGameSceneFinalization.Subscribe(this,
                                                                  &EntityManager::HandleOnGameSceneFinalizationEvent);
    // A change of this setting starts a routine instead of swapping at once, because the swap has
    // to wait for a point in the frame when the jobs are done.
    SettingsManager::UseWeather().OnValueChanged.Subscribe(this, [this] { StartRoutine(this, SwapShadows()); });
    UpdateManager::Instance()->OnPause.Subscribe(this, PauseCrowds);
}

void EntityManager::OnDestroy() {
    // The jobs work on data that `_level` owns, so they must end before the members are destroyed.
    WaitForJobs();
    // The pause flag is held by the Graphics singleton and not by this manager, so it is cleared
    // here in case the manager goes while the game is paused.
    PauseCrowds(false);
}

// Setting a level up

void EntityManager::Initialize(std::span<const Vec3> centerPoints, Vec3 startPosition, Vec3 endPosition,
                               const Image& data, float mapScale, float bossAreaAngle) {
    // The new state is put together in locals, and `_level` keeps the old level until all of it is
    // ready. The kinds must be registered with the weapons before the catalog is moved into the
    // state, as it is not usable here afterwards.
    const MapConfiguration& map = *LevelManager::CurrentMap();
    EntityCatalog kinds(EntityCatalog::Sources::Of(map));
    LevelRegistration::RegisterKinds(*_weapons, kinds);
    LevelRegistration::RegisterRobots(*_weapons, _settings);

    // Takes the larger count, so that saved bosses all get a slot: a map with 1 boss and 3 saved
    // ones gives 3, a map with 2 and none saved gives 2. The cast is there because std::max needs
    // both arguments to have one type.
    const int bossCount = std::max(map.NumberOfBosses(), static_cast<int>(PlayerManager::Instance()->Bosses().size()));
    HordeState state(_settings, *_weapons, std::move(kinds), BucketGrid(data.Size(), mapScale), bossCount);
    state.StartPosition = startPosition;
    state.EndPosition = endPosition;
    state.MapHeights = MapGenerator::Instance()->MapHeights();
    state.MapNormals = MapGenerator::Instance()->MapNormals();
    state.Windows = HordeWindows(CurrentFloorView(), _settings, mapScale);
    const RunProgress run = RunSource::CurrentProgress();
    state.SpawnModifier = ByLevelSpawnModifier(map.ByLevelSpawnAdjustement(), run.Level, run.LevelCount);

    // The node hangs below the owner, and the pointer to it is lost with the old level, so it is
    // destroyed before the replacement. The level made by the constructor is given no node, hence
    // the check.
    if (_level->Crowds)
        _level->Crowds->Destroy();
    // Ends the old level. Spans and references taken from it earlier, such as those of Entities or
    // Buckets, dangle from here on and must be fetched again.
    _level = std::make_unique<HordeLevel>(std::move(state));
    // Copied, since a span does not own its points and they are needed again in
    // SetupInitialEntities.
    _level->ChestPoints.assign(centerPoints.begin(), centerPoints.end());
    _level->BossAreaAngle = bossAreaAngle;

    Log::Info("Setting up instancing");
    _level->Crowds = &Owner().CreateChild("Crowds");
    _level->View.SetupInstancing(*_level->Crowds);
    Log::Info("Setting up buckets");
    // The grid was sized from this same image when the state was built, so both steps must be
    // given the same layout.
    _level->State.Grid.Read(data);
}

void EntityManager::SetupInitialEntities() {
    const MapConfiguration& map = *LevelManager::CurrentMap();
    MapGenerator& generator = *MapGenerator::Instance();
    PropPlacer props(_level->State, _level->Spawner, map, generator.GridGraph(), generator.BorderSize());
    // Gives the chest points away, so this method is to run once after each Initialize; a repeat
    // could not count on finding them.
    props.SetupProps(std::move(_level->ChestPoints));
    if (map.BossArea())
        props.SetupBossArea(*map.BossArea(), _level->BossAreaAngle);
    SetupStartEntities(_level->State, _level->Spawner, map.Spawns());
    _level->Groups.SetupGroups(map.Spawns());
    // Hands over a view of the bucket array, so it has to follow Initialize, which replaces that
    // array together with the level.
    MarkerPathsController::Instance()->Initialize(Buckets(), Width(), Height(), MapScale());
}

int EntityManager::RegisterWeaponConfiguration(const WeaponConfiguration& weaponConfiguration,
                                               float upgradeMultiplier) {
    // Registering may move the weapon arrays, which a running job could still be reading.
    WaitForJobs();
    const int index = LevelRegistration::RegisterWeapon(*_weapons, weaponConfiguration, upgradeMultiplier);
    // After finalization the particle manager already holds a span of the weapons, which a
    // registration can leave dangling, so it gets the new one. Before that nothing is sent, as
    // HandleOnGameSceneFinalizationEvent passes on the whole array once.
    if (_isFinalized)
        ParticleManager::Instance()->SetWeaponArray(Weapons());
    return index;
}

void EntityManager::HandleOnGameSceneFinalizationEvent() {
    // From now on each registration passes the array on by itself; the call below covers the
    // weapons registered so far.
    _isFinalized = true;
    ParticleManager::Instance()->SetWeaponArray(Weapons());
}

void EntityManager::AddPlayerValueData(const PlayerData& playerData) {
    Idle().Robots.AddPlayer(playerData);
}

void EntityManager::AddBossValueData(const BossData& bossData) {
    Idle().Robots.AddBoss(bossData);
}

// The frame

void EntityManager::ResetPerFrameValues() {
    const ProfileScope profile("EntityManager.EarlyUpdate");
    Idle().Simulation.ResetPerFrameValues();
}

void EntityManager::UpdateComponent(float deltaTime) {
    const ProfileScope profile("EntityManager.Update");
    // Without a grid no chain is scheduled. `_isChainRunning` then stays false, and FinishJobs
    // skips its wait and the health update.
    if (Buckets().empty())
        return;
    SetupInitialCreateFrameCount();
    // Has to come before StartJobs, which passes the refreshed player and boss data to the
    // simulation.
    _level->Robots.Refresh(UpdateManager::Time(), deltaTime);
    ParticleManager::Instance()->PrepareJobs();
    StartJobs(deltaTime);
}

/// Whatever was created while the level loaded counts as created in its first frame.
void EntityManager::SetupInitialCreateFrameCount() {
    // exchange sets the flag and returns its old value, so the first call gets past this line and
    // later ones return here. That first call comes before any jobs are scheduled, so the loop can
    // write to the entities without waiting.
    if (std::exchange(_isInitialCreateFrameSet, true))
        return;
    for (EntityInstanceData& entity : Entities())
        if (entity.IsFilled())
            entity._creationTime = UpdateManager::Time();
}

void EntityManager::StartJobs(float deltaTime) {
    const Camera& camera = CameraController::Instance()->MainCamera();
    // Gathers the frame's inputs in one record, so that the whole chain works with the same time,
    // view and robots. The matrix product applies from right to left: world to view first, then
    // the projection.
    _level->Simulation.Schedule({.Time = UpdateManager::Time(),
                                 .DeltaTime = deltaTime,
                                 .FrameCount = Clock::Frame(),
                                 .View = CurrentFloorView(),
                                 .ToViewpointMatrix = camera.Projection() * camera.WorldToView(),
                                 .Feedback = CurrentLooseHealthFeedback(),
                                 .Players = _level->Robots.Players(),
                                 .Bosses = _level->Robots.Bosses()});
    // From here until FinishJobs, whatever goes through Idle waits for the chain.
    _isChainRunning = true;
}

JobHandle EntityManager::UpdateVisibleEntitiesJobHandle() const {
    // StartJobs schedules a new chain each frame, so this handle should be fetched after
    // UpdateComponent and not kept for the next frame.
    return _level->Simulation.LastJob();
}

void EntityManager::StartFirstJob() {
    // Waits for the first job alone; the rest of the chain is completed later by WaitForJobs.
    _level->Simulation.FirstJob().Complete();
}

// Leaves `_isChainRunning` set, so it can be called many times in a frame. Clearing the flag is
// left to FinishJobs, which needs it to tell whether the health update is still due.
void EntityManager::WaitForJobs() const {
    if (!_isChainRunning)
        return;
    _level->Simulation.LastJob().Complete();
    // The action manager's jobs are finished as well before the level counts as idle. The instance
    // can be null, so it is tested first.
    if (ActionManager* actions = ActionManager::Instance())
        actions->FinishJobs();
}

// The way in for code that changes the level. It is const yet returns a mutable level, since a
// const unique_ptr does not make its target const; that lets const queries wait too. The reference
// is free of jobs only until the next StartJobs, so do not keep it across frames.
HordeLevel& EntityManager::Idle() const {
    WaitForJobs();
    return *_level;
}

void EntityManager::FinishJobs() {
    const ProfileScope profile("EntityManager.FinishJobs");
    WaitForJobs();
    // The wait above must come first: it returns at once when the flag is false, so clearing the
    // flag earlier would skip it. As exchange returns the old value, a second call in the same
    // frame does not update health again.
    if (std::exchange(_isChainRunning, false) && !IsGameOver())
        _level->Rules.UpdatePlayerHealth();
}

void EntityManager::LateUpdateComponent(float) {
    // Must stay first, since the steps below use `_level` directly and do no waiting of their own.
    FinishJobs();
    UpdateVisibleEntities();
    // Groups stop once the level has ended, while the visible entities and the gore feedback are
    // still updated.
    if (!IsGameOver()) {
        const ProfileScope profile("EntityManager.UpdateGroups");
        _level->Groups.UpdateGroups(UpdateManager::Time());
    }
    const ProfileScope profile("EntityManager.CreateImpactFeedback");
    Gore::CreateImpactFeedback(_level->State, _level->Simulation.GoreHits());
}

void EntityManager::UpdateVisibleEntities() {
    const ProfileScope profile("EntityManager.UpdateVisibleEntities");
    const bool isInCombat = _level->View.UpdateVisibleEntities(UpdateManager::Time());
    // Raises an event on a change only. Going from false to true raises OnCombatStarted, true to
    // false raises OnCombatEnded, and two equal results in a row raise nothing.
    if (std::exchange(_isInCombat, isInCombat) != isInCombat)
        (isInCombat ? OnCombatStarted : OnCombatEnded).Raise();
}

void EntityManager::UpdateEntityShadows() {
    Idle().Trimmings.UpdateEntityShadows();
}

Routine EntityManager::SwapShadows() {
    // By this point LateUpdateComponent has completed the chain, so `_level` is used without Idle.
    // It is also read after the wait, so the swap applies to whichever level is current then.
    co_await Until(FramePoint::PostLateUpdate);
    _level->Trimmings.SwapShadows();
}

// Slots

int EntityManager::MaximumEntities() const {
    return _settings.MaximumEntities;
}
int EntityManager::BossSlotCount() const {
    // Robots are players and bosses together. With four player slots, 6 robots leave 2 bosses; a
    // level with no robot slots would give -4, which is raised to 0.
    return std::max(_level->State.Slots.RobotCount() - Constants::MaximumPlayerCount, 0);
}
std::span<EntityInstanceData> EntityManager::Entities() {
    // Does not wait for the jobs. A caller that writes through this span must do so outside the
    // time between UpdateComponent and FinishJobs.
    return _level->State.Slots.Entities();
}
std::span<const EntityInstanceData> EntityManager::Entities() const {
    return _level->State.Slots.Entities();
}
std::span<EntityValueData> EntityManager::EntityValues() {
    return _level->State.Slots.EntityValues();
}
std::span<const EntityValueData> EntityManager::EntityValues() const {
    return _level->State.Slots.EntityValues();
}

const EntityValueData& EntityManager::GetPlayerEntityValueData(int playerIndex) const {
    // Takes a player index, not a slot. If MaximumEntities() were 1000, player 2 would be in slot
    // 1002 and, after the four players, boss 0 in slot 1004.
    return EntityValues()[_level->State.Slots.PlayerSlot(playerIndex)];
}

const EntityValueData& EntityManager::GetBossEntityValueData(int bossIndex) const {
    return EntityValues()[_level->State.Slots.BossSlot(bossIndex)];
}

std::span<const int> EntityManager::ActivePlayerTeamEntities() const {
    return _level->State.Slots.PlayerTeam();
}

void EntityManager::UpdateEntityInstanceData(const EntityInstanceData& data, int index) {
    // Replaces the whole record, so changes made to the slot since the caller took its copy are
    // lost.
    Idle().State.Slots[index] = data;
}

void EntityManager::SetEntityShieldParticleIndex(int entityIndex, int particleIndex) {
    EntityInstanceData& entity = Idle().State.Slots[entityIndex];
    entity._shieldParticleIndex = particleIndex;
    entity._shieldParticleCreatedTime = UpdateManager::Time();
}

// The other overloads and ModifyPlayerValueData end up here, so the wait for the jobs and the
// stamping with frame and time are done in this one place.
void EntityManager::ModifyEntityValueData(int index, const ValueModifier& modifier, float upgradeModifier) {
    Idle().State.Slots.StatsOf(index).Modify(modifier, Clock::Frame(), UpdateManager::Time(), upgradeModifier);
}

void EntityManager::ModifyEntityValueData(int index, EntityValueDataType type, const ModBaseValue& value,
                                          float upgradeModifier) {
    ModifyEntityValueData(index, ValueModifier(type, value), upgradeModifier);
}

void EntityManager::ModifyEntityValueData(int index, EntityValueDataType type, const FloatValue& value,
                                          float upgradeModifier) {
    ModifyEntityValueData(index, ValueModifier(type, value), upgradeModifier);
}

void EntityManager::ModifyPlayerValueData(int playerIndex, const ValueModifier& modifier, bool isUpgraded) {
    // Looking up the slot needs no wait; the call waits before it writes. An amount of 0.1 counts
    // as 0.1 × 2 = 0.2 when upgraded and as 0.1 otherwise.
    ModifyEntityValueData(_level->State.Slots.PlayerSlot(playerIndex), modifier,
                          isUpgraded ? UpgradedModifierFactor : 1);
}

void EntityManager::AddEntityValue(int entityIndex, EntityValueDataType targetType, float baseValue, float modifier) {
    // With a base of 5 and a modifier of 0.1, a float stat receives 0.1 and the 5 is dropped,
    // while other stats receive both.
    if (ValueModifier::IsFloatStat(targetType))
        ModifyEntityValueData(entityIndex, targetType, FloatValue(modifier), 1);
    else
        ModifyEntityValueData(entityIndex, targetType, ModBaseValue(baseValue, modifier), 1);
}

void EntityManager::KillEntity(int index) {
    // Tested before Idle, so a negative index costs no wait. Callers can pass on the entries of a
    // list without filtering out the free places marked -1. There is no check at the upper end.
    if (index < 0)
        return;
    EntityInstanceData& entity = Idle().State.Slots[index];
    // Turning corpses away keeps an entity from being killed twice, which would also count another
    // hit.
    if (entity._team == Team::NeutralFriendly || entity._state == EntityState::Dead)
        return;
    // Leaves the marks of a hit in this frame, with no health left, before State.Kill is given the
    // entity.
    entity._normalizedHealth = 0;
    entity._lastHitTime = UpdateManager::Time();
    ++entity._getHitCountPerFrame;
    // Idle has already waited above, so the level is used directly.
    _level->State.Kill(entity, UpdateManager::Time(), Clock::Frame());
}

// Unlike KillEntity, this sets the health and nothing else: no call to State.Kill, no hit time or
// count, and no exception for props or corpses.
void EntityManager::KillAllEntity(const EntityBucket& bucket) {
    EntityStore& slots = Idle().State.Slots;
    for (const int slot : bucket._entityInBucket)
        if (slot != EntityBucket::Nobody)
            slots[slot]._normalizedHealth = 0;
}

// Kinds

int EntityManager::EntityTypeCount() const {
    return _level->State.Kinds.EntityTypeCount();
}
int EntityManager::PropTypeCount() const {
    return _level->State.Kinds.PropTypeCount();
}
std::span<EntityConfiguration* const> EntityManager::EntityConfigurations() const {
    return _level->State.Kinds.Configurations();
}
std::span<const EntityConfigurationData> EntityManager::EntityConfigurationDatas() const {
    return _level->State.Kinds.ConfigurationDatas();
}
std::span<const HitSphereData> EntityManager::HitSphereDatas() const {
    return _level->State.Kinds.HitSphereDatas();
}

void EntityManager::SetHitSphereActiveEndOfFrame(int prototyp, bool isActive) {
    StartRoutine(this, SwitchHitSphere(prototyp, isActive));
}

Routine EntityManager::SwitchHitSphere(int prototyp, bool isActive) {
    // The jobs may be reading the hit spheres, so the switch waits until they are done for this
    // frame. Code that runs before then still sees the old setting.
    co_await Until(FramePoint::PostLateUpdate);
    _level->State.Kinds.SetLastSphereActive(prototyp, isActive);
}

float EntityManager::MaxHeight() const {
    return _level->State.Kinds.MaxHeight();
}
int EntityManager::GorePrototyp() const {
    return _level->State.Kinds.Gore();
}
bool EntityManager::IsGore(int prototyp) const {
    return _level->State.Kinds.IsGore(prototyp);
}
bool EntityManager::IsLitter(int prototyp) const {
    return _level->State.Kinds.IsLitter(prototyp);
}

ImpactParticleEmissionConfiguration* EntityManager::GetImpactEmissionConfiguration(int prototyp) const {
    // The sign is tested first because Kinds can be indexed only from 0 up.
    return prototyp < 0 ? _settings.PlayerImpactEmission : _level->State.Kinds[prototyp].ImpactEmission();
}

std::span<const RegisteredWeapon> EntityManager::WeaponConfigurations() const {
    return _weapons->Entries();
}
std::span<const WeaponConfigurationData> EntityManager::Weapons() const {
    return _weapons->Snapshots();
}

// The grid

int EntityManager::Width() const {
    return _level->State.Grid.Width();
}
int EntityManager::Height() const {
    return _level->State.Grid.Height();
}
float EntityManager::MapScale() const {
    return _level->State.Grid.Scale();
}
std::span<EntityBucket> EntityManager::Buckets() {
    return _level->State.Grid.Buckets();
}
std::span<const EntityBucket> EntityManager::Buckets() const {
    return _level->State.Grid.Buckets();
}
int EntityManager::PositionToIndex(Vec3 position) const {
    // On a grid 100 wide, bucket (3, 2) has index 3 + 100 × 2 = 203. An x of 103 in row 2 gives
    // 303, which is bucket (3, 3), so a position that may be off the grid needs a check first.
    return _level->State.Grid.PositionToIndex(position);
}

bool EntityManager::IsBlocked(Vec3 position) const {
    const EntityBucket* bucket = _level->State.Grid.FindAt(position);
    // FindAt gives null off the grid. Testing that first both avoids the dereference and makes the
    // outside count as blocked, so callers need no bounds check. The two queries below follow the
    // same pattern.
    return !bucket || bucket->IsBlocked();
}

bool EntityManager::IsBossArea(Vec3 position) const {
    const EntityBucket* bucket = _level->State.Grid.FindAt(position);
    return !bucket || bucket->_isBossArea;
}

bool EntityManager::IsBossAreaEntrance(Vec3 position) const {
    const EntityBucket* bucket = _level->State.Grid.FindAt(position);
    return !bucket || bucket->_isBossAreaEntrance;
}

Vec3 EntityManager::GetEnemyPushes(Vec3 position, Team team, float minDistanceSquared, float maxDistanceSquared) const {
    // Waits although it only reads, because it depends on entities that the jobs may be changing.
    // Calling it while the chain runs therefore stalls the caller; GetWallPushForce asks the grid
    // alone and does not wait.
    return Idle().State.GetEnemyPushes(position, team, minDistanceSquared, maxDistanceSquared);
}

Vec3 EntityManager::GetWallPushForce(Vec3 position) const {
    return _level->State.Grid.GetWallPushForce(position);
}

void EntityManager::SetBucketWalkableStateOnLine(std::span<const int> bucketIndexes, BucketWalkableType state) {
    for (const int index : bucketIndexes) {
        EntityBucket& bucket = Idle().State.Grid[index];
        // Set before the kills, so the bucket is already closed when they happen. A state other
        // than Blocked leaves the occupants alone.
        bucket._bucketState = state;
        if (state == BucketWalkableType::Blocked)
            for (const int slot : bucket._entityInBucket)
                KillEntity(slot);
    }
}

void EntityManager::SetBucketFloorImpact(int bucketIndex, BucketFloorBurnParticleSize size, Vec3 hitPoint,
                                         int particleIndex) {
    EntityBucket& bucket = Idle().State.Grid[bucketIndex];
    bucket._floorImpactDecalSize = size;
    bucket._floorImpactDecalPosition = hitPoint;
    bucket._floorImpactDecalId = particleIndex;
}

void EntityManager::SetBucketFloorImpactIndex(int bucketIndex, int particleIndex) {
    // Changes the index alone; the size and position of the mark stay as SetBucketFloorImpact left
    // them.
    Idle().State.Grid[bucketIndex]._floorImpactDecalId = particleIndex;
}

void EntityManager::ClearBucketFloorImpactIndex(int bucketIndex) {
    EntityBucket& bucket = Idle().State.Grid[bucketIndex];
    // A size of None with an index of -1 stands for no mark. The old position stays behind, so it
    // means nothing without checking these two.
    bucket._floorImpactDecalSize = BucketFloorBurnParticleSize::None;
    bucket._floorImpactDecalId = -1;
}

void EntityManager::PrintBucket(int index) const {
    Log::Write(LogLevel::Info, Idle().State.Grid[index].ToString(Entities()));
}

// What is in view

const GridWindow& EntityManager::VisibleWindow() const {
    return _level->State.Windows.Visible;
}

bool EntityManager::IsInsideVisibleWindow(Vec3 position) const {
    // The 1 is a margin in buckets, which leaves out those on the window's edge.
    return VisibleWindow().Contains(_level->State.Grid.CellAt(position), 1);
}

int EntityManager::MaximumVisibleEntitiesOfType() const {
    return _settings.MaximumVisibleEntitiesOfType;
}
std::span<const int> EntityManager::VisibleEntities() const {
    return _level->State.Visible.Places();
}
std::span<const int> EntityManager::VisibleEntitiesCount() const {
    return _level->State.Visible.Limits();
}
std::span<const int> EntityManager::VisibleEntitiesOf(int prototyp) const {
    // With a maximum of 500 per type, type 2 starts at place 1000. If its count is 7, the span
    // covers places 1000 to 1006, and entries of -1 among them still have to be skipped.
    return _level->State.Visible.PlacesOf(prototyp);
}

bool EntityManager::IsFreeSight(Vec3 aimPosition, Vec3 targetPosition) const {
    return _level->Simulation.Sight().IsFreeSight(aimPosition, targetPosition);
}

bool EntityManager::IsFreeSight(Vec3 aimPosition, int targetEntityIndex) const {
    // Needs the target's position from its slot, so it waits for the jobs before handing over to
    // the overload above.
    return IsFreeSight(aimPosition, Idle().State.Slots[targetEntityIndex]._position);
}

// Spawning

int EntityManager::AddEntity(int bucketIndex, int prototypIndex, Team team, float maximumAge) {
    const EntityInstanceData* entity = Idle().Spawner.AddEntity({bucketIndex, prototypIndex, team, maximumAge});
    // A null result means that no entity was made and becomes -1, so callers must test the value
    // before using it as a slot.
    return entity ? entity->_id : -1;
}

void EntityManager::EntitySpawnWave() {
    Idle().Waves.EntitySpawnWave();
}
void EntityManager::BossSpawnWave() {
    Idle().Waves.BossSpawnWave();
}

int EntityManager::AddSummon(int summonerId, Team team, float maximumAge, int prototypeIndex, bool sameBucket) {
    return Idle().Spawner.AddSummon(summonerId, team, maximumAge, prototypeIndex, sameBucket);
}

void EntityManager::AddSummonInFront(int summonerId, Team team, Vec3 offset, float maximumAge, int prototypeIndex,
                                     bool fallbackSpawnInSummonerBucket) {
    Idle().Spawner.AddSummonInFront(summonerId, team, offset, maximumAge, prototypeIndex,
                                    fallbackSpawnInSummonerBucket);
}

// Loot and gore

std::span<const PickupData> EntityManager::Pickups() const {
    return _level->Loot.Pickups();
}

void EntityManager::PickupLoot(Vec3 position, float range, int entityIndex,
                               AbstractPlayerController& playerController) {
    Idle().Loot.PickupLoot(position, range, entityIndex, playerController);
}

void EntityManager::AddScrap(Vec3 worldPos, int scrapAmount) {
    Idle().Loot.AddScrap(worldPos, scrapAmount);
}
void EntityManager::AddBlood(Vec3 worldPos, float bloodAmount) {
    Gore::AddBlood(Idle().State.Grid, worldPos, bloodAmount);
}

void EntityManager::CreateGoreDeathFeedback(int entityIndex, Vec3 hitNormal, int weaponIndex) {
    // The slots of players and bosses lie behind those of the entities, so a shot that hits one of
    // them ends here without throwing gore.
    if (HordeState& state = Idle().State; state.Slots.IsEntitySlot(entityIndex))
        Gore::CreateGoreDeathFeedback(state, state.Slots[entityIndex], hitNormal, weaponIndex);
}

void EntityManager::AddGore(Vec3 spawnPosition, Vec3 direction, float speed, float size) {
    Gore::AddGore(Idle().State, spawnPosition, direction, speed, size);
}

void EntityManager::TestGore() {
    constexpr Vec3 Overhead{0, 2.5f, 0};
    const EntityStore& slots = Idle().State.Slots;
    // A random point inside the sphere has a random length. Normalising it leaves a pure
    // direction, so the speed alone decides how fast the chunk flies.
    const Vec3 direction = Normalized(Random::InsideUnitSphere());
    const float speed = Random::Range(1.f, 2.f);
    // With the first player at (4, 0, 6) the chunk starts at (4, 2.5, 6).
    AddGore(slots[slots.PlayerSlot(0)]._position + Overhead, direction, speed, Random::Range(0.5f, 1.5f));
}

// The boss fight and the end of the level

void EntityManager::StartBossCombat() {
    // Tells the listeners and changes no state; the alarm itself is set in ActivateBosses.
    OnBossCombatStarted.Raise();
}

void EntityManager::ActivateBosses() {
    // Idle waits for the jobs here, so the next line can use the level directly.
    Idle().State.IsBossAlarmed = true;
    _level->Robots.RestoreBosses();
}

bool EntityManager::IsBossAlarmed() const {
    return _level->State.IsBossAlarmed;
}
void EntityManager::GameOver() {
    Idle().Rules.GameOver();
}
void EntityManager::Victory() {
    Idle().Rules.Victory();
}
bool EntityManager::IsGameOver() const {
    // FinishJobs and LateUpdateComponent test this to stop the health and group updates.
    // UpdateComponent does not, so the jobs go on after the end.
    return _level->State.IsGameOver;
}

// Tuning that others share

float EntityManager::PoisonInterval() const {
    // This and the getters below read the settings, which are held by reference and must outlive
    // the manager. They do not depend on the level, so they work before Initialize and need no
    // wait.
    return _settings.PoisonInterval;
}
float EntityManager::HitFeedbackDuration() const {
    return _settings.HitFeedbackDuration;
}
float EntityManager::HitFeedbackMovement() const {
    return _settings.HitFeedbackMovement;
}
float EntityManager::FreezeRotationOffset() const {
    return _settings.FreezeRotationOffset;
}

} // namespace halvorn
