/*
 * Fronts the particle system: it owns the store, baker, simulation and feedback parts and passes
 * calls on to them. In a frame, `PrepareJobs` places the attached particles, `UpdateComponent`
 * starts the jobs, and `LateUpdateComponent` waits for them, updates the visuals and turns hits
 * into feedback. Between the last two the jobs work on the pools, so calls that touch the pools go
 * through `Idle`, which waits, or through `OutsideJobs`, which puts the work off to the end of the
 * frame. Loader events drive the kinds' initialisation, registration and release around a level.
 */
#include "particles/ParticleManager.h"

#include "control/CameraController.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Profiler.h"
#include "engine/scene/SceneObject.h"
#include "horde/EntityManager.h"
#include "particles/OwnKinds.h"
#include "particles/drawing/AtlasBaker.h"
#include "particles/drawing/ParticleVisuals.h"
#include "particles/feedback/DamageNumbers.h"
#include "particles/feedback/Emitter.h"
#include "particles/feedback/HitFeedback.h"
#include "particles/jobs/ParticleSimulation.h"
#include "particles/world/AttachedParticles.h"
#include "particles/world/FloorDecoration.h"
#include "particles/world/GroundEffects.h"
#include "players/AbstractPlayerController.h"

namespace halvorn {
namespace {

// The operation is taken by value, so it lives in the coroutine until the frame point comes. A
// reference would dangle once the caller had returned.
template <class Operation>
Routine AtEndOfFrame(Operation operation) {
    co_await Until(FramePoint::PostLateUpdate);
    operation();
}

// If an owner was named and has since gone, nothing is created and nobody is told. A receiver that
// never named an owner gets its particle regardless, and the callback itself may be empty.
template <class Create>
void Deliver(const ParticleReceiver& receiver, Create create) {
    if (receiver.Owner.WasSet() && !receiver.Owner)
        return;
    const int index = create();
    if (receiver.Receive)
        receiver.Receive(index);
}

template <class Step>
void Profiled(std::string_view name, Step step) {
    const ProfileScope profile(name);
    step();
}

/// The box around what the camera sees of the floor, which is widest at its far edge.
Rect VisibleFloor() {
    const CameraController& rig = *CameraController::Instance();
    return {{rig.TopLeftCornerOnFloorX(), rig.BottomCornerOnFloorZ()},
            {rig.TopRightCornerOnFloorX(), rig.TopCornerOnFloorZ()}};
}

} // namespace

struct ParticleManager::Parts {
    Parts(const ParticleSettings& settings, const PlayerHitEvent& onPlayerHit)
        : Store(settings), Baker(settings, Store), Numbers(settings, Store), Sprays(settings, Store),
          Hits(settings, Store, Numbers, Sprays, onPlayerHit), Attached(settings, Store), Floor(settings, Store),
          Ground(settings, Store, Floor, Sprays), Simulation(settings, Store, Numbers) {}

    // Members are built in this order, whatever the initialiser list says, and destroyed in
    // reverse. The store comes first because the other parts are handed it; `Numbers` and `Sprays`
    // must precede `Hits`, and `Floor` and `Sprays` must precede `Ground`.
    ParticleStore Store;
    AtlasBaker Baker;
    DamageNumbers Numbers;
    Emitter Sprays;
    HitFeedback Hits;
    AttachedParticles Attached;
    FloorDecoration Floor;
    GroundEffects Ground;
    JobHandle Dependency;
    ParticleSimulation Simulation;
};

ParticleManager::ParticleManager(const ParticleSettings& settings)
    : Component(UpdateStage::Never, LateStage::Never), _settings(settings),
      _parts(std::make_unique<Parts>(settings, OnPlayerHit)) {}

// Defined here because `Parts` is complete only in this source file, and `unique_ptr` needs the
// complete type to delete it.
ParticleManager::~ParticleManager() = default;

// Without a loader nothing is subscribed, and the catalogue stages and the atlas preparation then
// do not run from here.
void ParticleManager::Start() {
    LoadingManager* loader = LoadingManager::Instance();
    if (!loader)
        return;
    // The scene is tested when the event fires and not when it is subscribed, so one subscription
    // serves menus and levels alike.
    const auto inLevel = [this](Event<>& event, auto handler) {
        event.Subscribe(this, [handler] {
            if (LoadingManager::InGameScene())
                handler();
        });
    };
    inLevel(loader->OnAssetCatalogInitializing, [this] { OwnKinds::Initialize(_settings); });
    inLevel(loader->OnAssetCatalogInitialized, [this] { OwnKinds::Register(_settings, _parts->Store.Registry); });
    // By the release the target is the next scene already, so only the pools tell that this one was a level.
    loader->OnReleaseAssetCatalog.Subscribe(this, [this] {
        if (!_parts->Store.HasPools())
            return;
        OwnKinds::Release(_settings);
        OnDisable();
    });

    // Menus draw particles too, so this preparation runs for both scenes, without the level test
    // used above.
    for (Event<>* preparation : {&loader->OnGameScenePreparation, &loader->OnMainMenuPreparation})
        preparation->Subscribe(this, [this] {
            _parts->Attached.ChooseBarSizes();
            _parts->Baker.Prepare();
        });
}

// Releases the assets of every registered kind but leaves the registry and the pools as they are.
// The release handler in `Start` calls it as well.
void ParticleManager::OnDisable() {
    for (const ParticleKind& kind : _parts->Store.Registry.Kinds())
        kind.Configuration->Release();
}

// Waits for running jobs, which still work on memory that goes away with `_parts`.
void ParticleManager::OnDestroy() {
    Idle();
}

// The gate to the parts for whatever reads or changes pool data. It can be const and still return
// mutable parts, because the constness of a `unique_ptr` does not extend to what it points to.
ParticleManager::Parts& ParticleManager::Idle() const {
    // Callers keep out of the jobs' window. One that does not costs a wait instead of a race.
    if (_jobsAreRunning) {
        // `_jobsAreRunning` stays set after this early wait. `LateUpdateComponent` therefore still
        // runs its pass for the frame, and `OutsideJobs` keeps deferring until then.
        _parts->Dependency.Complete();
        _parts->Store.SetJobsMayRun(false);
    }
    return *_parts;
}

// Outside the jobs' window the operation runs before this returns; inside it, at the end of the
// frame. Whatever it captures must therefore stay valid until then.
template <class Operation>
void ParticleManager::OutsideJobs(Operation operation) {
    if (_jobsAreRunning)
        StartRoutine(this, AtEndOfFrame(std::move(operation)));
    else
        operation();
}

// The horde must exist already, since its sizes set the capacities. With 100 visible bodies of
// each of 5 types and 2 boss slots, `bodies` is 502 plus the player slots.
void ParticleManager::Initialize(float mapScale, int width, int height) {
    EntityManager& horde = *EntityManager::Instance();
    // One hit and one number for every body that can be in view.
    const int bodies = horde.MaximumVisibleEntitiesOfType() * horde.EntityTypeCount() + ParticleFrame::PlayerSlots +
                       horde.BossSlotCount();
    Parts& parts = Idle();
    // The pools come first: the parts set up below share the store, and the frame methods return
    // early for as long as it has no pools.
    parts.Store.BuildPools();
    parts.Baker.CreateRenderers(Owner());
    parts.Numbers.Initialize(bodies);
    parts.Simulation.Initialize(mapScale, width, height, bodies);
    parts.Floor.Initialize(horde.Buckets(), mapScale, width, height);
}

// Does not wait for the jobs. Register before the job snapshots are made, because a kind that
// comes later gets a `ConfigIndex` of −1.
void ParticleManager::RegisterParticleConfiguration(ParticleConfiguration& config) {
    _parts->Store.Registry.Register(config);
}

void ParticleManager::RegisterEmissionParticleConfiguration(const ParticleEmissionConfiguration* config) {
    _parts->Store.Registry.Register(config);
}

// Compares ids only, so another configuration with the same id counts as registered.
bool ParticleManager::IsRegistered(const ParticleConfiguration& config) const {
    return _parts->Store.Registry.Find(config.Id()) != nullptr;
}

void ParticleManager::SetWeaponArray(std::span<const WeaponConfigurationData> weapons) {
    Idle().Simulation.SetWeaponArray(weapons);
}

bool ParticleManager::IsGeneratingAlases() const {
    return _parts->Baker.IsBaking();
}

void ParticleManager::OnLowMemory() {
    Idle().Baker.OnLowMemory();
}

// Belongs before `UpdateComponent` in the frame. It writes attached particles and hit spheres on
// the calling thread, and a call while jobs run would first have to wait for them.
void ParticleManager::PrepareJobs() {
    Parts& parts = Idle();
    if (!parts.Store.HasPools())
        return;
    Profiled("ParticleManager.PreUpdateParticles", [&] {
        parts.Attached.PlaceAll();
        parts.Simulation.UpdateRobotHitSpheres();
    });
    Profiled("ParticleManager.UpdateBloodVisibility",
             [&] { parts.Floor.UpdateBloodAndScrapVisibility(VisibleFloor(), SettingsManager::UseBlood().Value()); });
}

// Brings only the overlay up to date, without starting jobs. Each step builds on the one before:
// placement, then the overlay's simulation step, then its visuals.
void ParticleManager::RedrawOverlay() {
    Parts& parts = Idle();
    if (!parts.Store.HasPools())
        return;
    parts.Attached.PlaceOverlay();
    parts.Simulation.StepOverlay();
    UpdateOverlayVisuals(parts.Store);
}

// Opens the jobs' window, which lasts until `LateUpdateComponent`. Without pools nothing starts
// and the flag stays clear, so the late pass returns early too.
void ParticleManager::UpdateComponent(float deltaTime) {
    const ProfileScope profile("ParticleManager.Update");
    Parts& parts = Idle();
    if (!parts.Store.HasPools())
        return;
    // The horde's visibility job is passed in as a dependency, so the particle jobs do not
    // overtake it.
    parts.Dependency =
        parts.Simulation.StartJobs(deltaTime, EntityManager::Instance()->UpdateVisibleEntitiesJobHandle());
    parts.Store.SetJobsMayRun(true);
    // Set only once `Dependency` holds the new handle, because `Idle` completes that handle
    // whenever it finds the flag set.
    _jobsAreRunning = true;
}

void ParticleManager::LateUpdateComponent(float) {
    const ProfileScope profile("ParticleManager.LateUpdate");
    // The wait must come before the flag is cleared below. With the two swapped, `Idle` would see
    // no running jobs and this pass would read the pools while they are being written.
    Parts& parts = Idle();
    // False means that no jobs were started since the last late pass, so there are no new results
    // to show. From here on the flag is clear, and particles created by the feedback below are
    // made at once.
    if (!std::exchange(_jobsAreRunning, false))
        return;
    Profiled("ParticleManager.UpdateEntityShadows", [] { EntityManager::Instance()->UpdateEntityShadows(); });
    Profiled("ParticleManager.UpdateParticleVisuals",
             [&] { UpdateParticleVisuals(_settings, parts.Store, parts.Sprays); });
    // Runs on the calling thread after the jobs, since feedback creates particles and sounds,
    // which the jobs leave to this pass.
    Profiled("ParticleManager.CreateImpactFeedback", [&] {
        for (int pool = 0; pool < ParticleRenderTypeCount; ++pool)
            for (const ParticleHitData& hit : parts.Simulation.HitsOf(pool))
                parts.Hits.CreateImpactFeedback(hit);
    });
    Profiled("ParticleManager.CreateGroundImpactFeedback", [&] {
        for (const ParticleGoundImpactData& impact : parts.Simulation.GroundImpacts())
            parts.Ground.CreateGroundImpactFeedback(impact);
    });
}

// Hands out the handle without waiting, so that other jobs can be chained behind the particle
// jobs.
JobHandle ParticleManager::DependencyJobHandle() const {
    return _parts->Dependency;
}

// A view of the simulation's own storage and not a copy, handed out without waiting for the jobs.
std::span<const HitSphereData> ParticleManager::PlayerAndBossesHitSpheres() const {
    return _parts->Simulation.PlayerAndBossesHitSpheres();
}

int ParticleManager::CreateParticle(const ParticleStart& start) {
    return Idle().Store.Create(start);
}

int ParticleManager::CreateParticle(int configId, ParticleType type, Team team, int ownerId, Vec3 startPosition,
                                    Vec2 scale, float alpha, Vec3 direction, float startSpeed, float rotation,
                                    float lifetime, int parentTransformId, int parentEntityId, int weaponIndex,
                                    float startTime, int actionId) {
    // The braces fill `ParticleStart` by position, so this order must match its field order.
    // Swapping neighbours of one type, such as the speed and the rotation, would still compile.
    return CreateParticle({configId, type, team, ownerId, startPosition, scale, alpha, direction, startSpeed, rotation,
                           lifetime, parentTransformId, parentEntityId, weaponIndex, startTime, actionId});
}

int ParticleManager::CreateParticle(const ParticleConfiguration& config, Team team, int ownerId, Vec3 startPosition,
                                    Vec3 direction, int parentTransformId, int parentEntityId, int weaponIndex,
                                    float startTime, int actionId) {
    // Only the scale, alpha, speed, rotation and lifetime come from the draw; the position and
    // direction are the caller's.
    const ParticleStart drawn = DrawParticleStart(config, startPosition, direction);
    return CreateParticle(config.Id(), config.Type(), team, ownerId, startPosition, drawn.Scale, drawn.Alpha, direction,
                          drawn.Speed, drawn.Rotation, drawn.LifeTime, parentTransformId, parentEntityId, weaponIndex,
                          startTime, actionId);
}

int ParticleManager::CreateShotParticle(const ParticleConfiguration& authored, Team team, int ownerId,
                                        Vec3 startPosition, Vec3 direction, float speedModifier, float lifeTime,
                                        int parentTransformId, int parentEntityId, int weaponIndex) {
    // Bosses carry the players' guns, but their shots must still read as a foe's.
    const ParticleConfiguration& config = authored.FormFiredBy(team);
    const ParticleStart drawn = DrawParticleStart(config, startPosition, direction);
    // The drawn lifetime gives way to the caller's, and the drawn speed is scaled: 20 with a
    // modifier of 1.5 becomes 30. The id and the type come from `config`, so they match the form
    // that the values were drawn from.
    return CreateParticle(config.Id(), config.Type(), team, ownerId, startPosition, drawn.Scale, drawn.Alpha, direction,
                          drawn.Speed * speedModifier, drawn.Rotation, lifeTime, parentTransformId, parentEntityId,
                          weaponIndex, -1, -1);
}

int ParticleManager::CreateParticleWithParentTransform(int configId, ParticleType type, Team team, int ownerId,
                                                       Vec2 scale, float alpha, float startSpeed, float rotation,
                                                       float lifetime, const SceneObject& parent, int parentEntityId,
                                                       int weaponIndex) {
    // The parent's position and forward direction are read now, as start values; the parent index
    // is what ties the particle to it afterwards.
    return CreateParticle(configId, type, team, ownerId, parent.Position(), scale, alpha, parent.Forward(), startSpeed,
                          rotation, lifetime, GetParentIndex(parent), parentEntityId, weaponIndex, -1, -1);
}

int ParticleManager::GetParentIndex(const SceneObject& parent) {
    return Idle().Store.GetParentIndex(parent);
}

bool ParticleManager::IsFreeLowPriority(ParticleRenderType renderType) const {
    return Idle().Store.IsFreeLowPriority(renderType);
}

// The wait covers only the lookup. Use the result before the next `UpdateComponent`, after which
// the jobs may change the record.
const ParticleData* ParticleManager::FindParticle(ParticleRenderType renderType, int index) const {
    return Idle().Store.Find(renderType, index);
}

void ParticleManager::DeleteParticle(ParticleRenderType renderType, int index) {
    Idle().Store.Delete(renderType, index);
}

void ParticleManager::FadeOutParticle(ParticleRenderType renderType, int index, float delay) {
    Idle().Store.FadeOut(renderType, index, delay);
}

// Despite the name, outside the jobs' window the particle is created and `Receive` is called
// before this returns. Callers must cope with both timings. `start` is copied, so it need not
// outlive the call.
void ParticleManager::CreateParticleEndOfFrame(const ParticleStart& start, ParticleReceiver receiver) {
    OutsideJobs(
        [this, start, receiver = std::move(receiver)] { Deliver(receiver, [&] { return CreateParticle(start); }); });
}

void ParticleManager::CreateParticleEndOfFrame(const ParticleConfiguration& config, Team team, int ownerId,
                                               Vec3 startPosition, Vec3 direction, int parentTransformId,
                                               int parentEntityId, int weaponIndex, ParticleReceiver receiver) {
    // The random values are drawn now and not at the end of the frame, so the deferred part
    // carries plain values and does not need `config` any more.
    ParticleStart start = DrawParticleStart(config, startPosition, direction);
    start.Team = team;
    start.OwnerId = ownerId;
    start.ParentTransformId = parentTransformId;
    start.ParentEntityId = parentEntityId;
    start.WeaponIndex = weaponIndex;
    CreateParticleEndOfFrame(start, std::move(receiver));
}

void ParticleManager::CreateParticleWithParentTransformEndOfFrame(int configId, ParticleType type, Team team,
                                                                  int ownerId, Vec2 scale, float alpha,
                                                                  float startSpeed, float rotation, float lifetime,
                                                                  const SceneObject& parent, int parentEntityId,
                                                                  int weaponIndex, ParticleReceiver receiver) {
    // The parent is kept as a handle, since it may be destroyed before the end of the frame.
    OutsideJobs([=, this, followed = Handle<const SceneObject>(parent), receiver = std::move(receiver)] {
        Deliver(receiver, [&] {
            // If the parent has gone, the receiver still hears of it, as −1. If its owner has
            // gone, `Deliver` stops before this point and it hears nothing.
            return !followed
                       ? -1
                       : CreateParticleWithParentTransform(configId, type, team, ownerId, scale, alpha, startSpeed,
                                                           rotation, lifetime, *followed, parentEntityId, weaponIndex);
        });
    });
}

void ParticleManager::DeleteParticleEndOfFrame(ParticleRenderType renderType, int index) {
    OutsideJobs([=, this] { DeleteParticle(renderType, index); });
}

void ParticleManager::AddDamageNumber(float damage, Vec3 position, Vec3 direction, DamageNumberType damageNumberType) {
    Idle().Numbers.AddDamageNumber(damage, position, direction, damageNumberType);
}

void ParticleManager::Emit(const ParticleEmissionConfiguration* emissionConfiguration, Vec3 position, Vec3 direction,
                           Team team, int ownerId, float parentSpeed, float parentScale, float relativeToDefaultDamage,
                           int weaponIndex) {
    Idle().Sprays.Emit(emissionConfiguration, {position, direction, team, ownerId, parentSpeed, parentScale,
                                               relativeToDefaultDamage, weaponIndex});
}

void ParticleManager::EmitDelayed(const ParticleEmissionData& emission, Vec3 position, Vec3 direction, Team team,
                                  int ownerId, float parentSpeed, float parentScale, float relativeToDefaultDamage,
                                  int weaponIndex, int pickupIndex) {
    Idle().Sprays.EmitDelayed(emission, {position, direction, team, ownerId, parentSpeed, parentScale,
                                         relativeToDefaultDamage, weaponIndex, pickupIndex});
}

void ParticleManager::EmitDelayed(const ParticleEmissionData& emission, AbstractPlayerController& playerController,
                                  EquipmentType origin, Vec3 direction, Team team, int ownerId,
                                  float relativeToDefaultDamage, int weaponIndex) {
    // No position is given, so that field keeps its default; the robot and the origin go along in
    // its place.
    Idle().Sprays.EmitDelayed(emission, {.Direction = direction,
                                         .Team = team,
                                         .OwnerId = ownerId,
                                         .RelativeDamage = relativeToDefaultDamage,
                                         .WeaponIndex = weaponIndex,
                                         .Robot = playerController,
                                         .Origin = origin});
}

void ParticleManager::SpawnImpactParticleEmission(const ImpactParticleEmissionConfiguration* config, Vec3 position,
                                                  Vec3 direction, Team team, float damageRelative) {
    Idle().Sprays.SpawnImpactParticleEmission(config, position, direction, team, damageRelative);
}

void ParticleManager::CreateDeathFeedback(const ImpactParticleEmissionConfiguration* config, Vec3 position,
                                          Quat rotation, Vec3 offset, Team team) {
    // The offset is in the body's own frame. For a body turned 180 degrees about the vertical, (0,
    // 1, 2) becomes (0, 1, −2) before it is added. The −1 stands where other callers pass a damage
    // share.
    SpawnImpactParticleEmission(config, position + rotation * offset, rotation * Axis::Forward, team, -1);
}

void ParticleManager::CreateGoreImpactFeedback(Vec3 hitPoint, Vec3 hitNormal, float damageRelative) {
    SpawnImpactParticleEmission(_settings.GoreImpactEmission, hitPoint, hitNormal, Team::NeutralFriendly,
                                damageRelative);
}

void ParticleManager::CreateGroundImpactFeedback(const ParticleGoundImpactData& data) {
    Idle().Ground.CreateGroundImpactFeedback(data);
}

// This and the next method go to static functions and leave the pools alone, so they never wait
// for the jobs.
void ParticleManager::PlaySoundAtTarget(AudioData* sound, int targetId, Vec3 offset) const {
    HitFeedback::PlaySoundAtTarget(sound, targetId, offset);
}

void ParticleManager::PlaySoundForTargetAtPosition(AudioData* sound, int targetId, Vec3 position) const {
    HitFeedback::PlaySoundForTargetAtPosition(sound, targetId, position);
}

void ParticleManager::ShowDamageAreaMarker(float fallbackRadius, Team team, Vec3 position, float duration,
                                           const WeaponConfiguration* weapon, const EntityValueData& entityValues) {
    // A base range of 3 with an entity factor of 1.5 gives a radius of 4.5. The fallback counts
    // only without a weapon, and it is not scaled.
    const float radius = weapon ? weapon->ExplosionRangeBase() * entityValues.ExplosionRange : fallbackRadius;
    Idle().Ground.ShowDamageAreaMarker(radius, team, position, duration);
}

void ParticleManager::CreateCrackParticle(Vec3 startPosition) {
    Idle().Ground.CreateCrackParticle(startPosition);
}

void ParticleManager::CreatePoisonParticle(Vec3 startPosition) {
    const ParticleConfiguration& puff = *_settings.PoisonParticleConfiguration;
    // The puff is dropped when its pool has no room for low-priority particles, which leaves the
    // slots to more important ones.
    if (IsFreeLowPriority(puff.RenderType()))
        CreateParticle(DrawParticleStart(puff, startPosition));
}

// Like `GetScrapPosition`, this reads its part directly, so it does not wait for running jobs.
Vec3 ParticleManager::GetStatusIconPosition(int particleActionId, const EntityInstanceData& entityData) const {
    return _parts->Attached.GetStatusIconPosition(particleActionId, entityData);
}

Vec3 ParticleManager::GetScrapPosition(int x, int y) const {
    return _parts->Floor.GetScrapPosition(x, y);
}

void ParticleManager::DeleteScrap(int x, int y) {
    Idle().Floor.DeleteScrap(x, y);
}

} // namespace halvorn
