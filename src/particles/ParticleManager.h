#pragma once

#include "core/shell/UpdateInterfaces.h"
#include "data/entities/HitSphere.h"
#include "data/enums/CharacterEnums.h"
#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "particles/ParticleData.h"
#include "particles/ParticleSettings.h"

#include <functional>
#include <memory>
#include <span>

namespace halvorn {

class AbstractPlayerController;
class AudioData;
class ParticleEmissionData;
class WeaponConfiguration;
struct EntityInstanceData;
struct EntityValueData;
struct WeaponConfigurationData;

/// Receives the slot of a particle that may be created later in the frame. When it names an owner that is gone by
/// then, nothing is created.
struct ParticleReceiver {
    Handle<const Object> Owner;
    std::function<void(int index)> Receive;
};

/// A scene's particle system. Every shot, blast, bar, decal and number is a slot in one of its four pools.
///
/// A kind must be registered before the scene is prepared. A particle's address is its kind's render type and the slot
/// that creation returns, −1 for none; forget the slot once the particle may have died, because it is handed out
/// again. Between the update and the late pass the pools belong to the jobs: code that may run then uses the
/// end-of-frame operations. Outside a level there are no pools, and nothing is created.
class ParticleManager : public Component, public Singleton<ParticleManager>, public IUpdate, public ILateUpdate {
public:
    /// Entity index, the share of its maximum health that it lost, hit point and hit normal.
    using PlayerHitEvent = Event<int, float, Vec3, Vec3>;

    explicit ParticleManager(const ParticleSettings& settings);
    ~ParticleManager() override;

    const ParticleSettings& Settings() const { return _settings; }
    /// Icon i shows the level's reward item i.
    const ParticleSettings::Kinds& CharacterModuleIconParticleConfigurations() const {
        return _settings.ItemIconParticleConfigurations;
    }

    /// A projectile took health from a player or boss.
    PlayerHitEvent OnPlayerHit;

    // Setting a level up.

    /// Builds the pools, once the floor and the entity records exist. The sizes are those of the bucket grid.
    void Initialize(float mapScale, int width, int height);
    /// Also registers the kinds of its emissions.
    void RegisterParticleConfiguration(ParticleConfiguration& config);
    /// Null is ignored.
    void RegisterEmissionParticleConfiguration(const ParticleEmissionConfiguration* config);
    bool IsRegistered(const ParticleConfiguration& config) const;
    /// The weapons that projectiles name by index. They are not copied: call again when they move.
    void SetWeaponArray(std::span<const WeaponConfigurationData> weapons);
    bool IsGeneratingAlases() const;
    /// Halves the resolution of the atlases, for good, and bakes them again.
    void OnLowMemory();

    // The frame.

    /// Moves attached particles to their owners. Call it once the player records are fresh, before any job starts.
    void PrepareJobs();
    void UpdateComponent(float deltaTime) override;
    void LateUpdateComponent(float deltaTime) override;
    /// The last job of this frame's chain.
    JobHandle DependencyJobHandle() const;
    bool JobsAreRunning() const { return _jobsAreRunning; }
    /// Places and draws the overlay's particles at once, for an overlay laid out anew while the game is paused. Each
    /// frame that runs does this anyway.
    void RedrawOverlay();
    /// Six world-space spheres for each of the four players, then for each boss.
    std::span<const HitSphereData> PlayerAndBossesHitSpheres() const;

    // Creating. A start time below 0 is now.

    int CreateParticle(const ParticleStart& start);
    int CreateParticle(int configId, ParticleType type, Team team, int ownerId, Vec3 startPosition, Vec2 scale,
                       float alpha, Vec3 direction, float startSpeed, float rotation, float lifetime,
                       int parentTransformId, int parentEntityId, int weaponIndex, float startTime, int actionId);
    /// Draws scale, alpha, speed, rotation and lifetime from the kind's ranges.
    int CreateParticle(const ParticleConfiguration& config, Team team, int ownerId, Vec3 startPosition, Vec3 direction,
                       int parentTransformId = -1, int parentEntityId = NoParentEntity, int weaponIndex = -1,
                       float startTime = -1, int actionId = -1);
    /// The same for a projectile, whose speed is scaled and whose lifetime is given. An enemy fires its hostile form.
    int CreateShotParticle(const ParticleConfiguration& config, Team team, int ownerId, Vec3 startPosition,
                           Vec3 direction, float speedModifier, float lifeTime, int parentTransformId,
                           int parentEntityId, int weaponIndex);
    /// The particle follows `parent`, and dies when that is destroyed.
    int CreateParticleWithParentTransform(int configId, ParticleType type, Team team, int ownerId, Vec2 scale,
                                          float alpha, float startSpeed, float rotation, float lifetime,
                                          const SceneObject& parent, int parentEntityId, int weaponIndex);
    /// The `parentTransformId` that stands for this object.
    int GetParentIndex(const SceneObject& parent);
    /// Whether a decorative particle may take a slot of this pool.
    bool IsFreeLowPriority(ParticleRenderType renderType) const;

    /// Null unless a living particle is at this address.
    const ParticleData* FindParticle(ParticleRenderType renderType, int index) const;
    void DeleteParticle(ParticleRenderType renderType, int index);
    /// After `delay` seconds it fades as its kind does, and dies.
    void FadeOutParticle(ParticleRenderType renderType, int index, float delay);

    // These run at once, unless the jobs are running: then they wait for the end of the frame.

    void CreateParticleEndOfFrame(const ParticleStart& start, ParticleReceiver receiver = {});
    void CreateParticleEndOfFrame(const ParticleConfiguration& config, Team team, int ownerId, Vec3 startPosition,
                                  Vec3 direction, int parentTransformId, int parentEntityId, int weaponIndex,
                                  ParticleReceiver receiver = {});
    /// The receiver is given −1 when the parent is gone by then.
    void CreateParticleWithParentTransformEndOfFrame(int configId, ParticleType type, Team team, int ownerId,
                                                     Vec2 scale, float alpha, float startSpeed, float rotation,
                                                     float lifetime, const SceneObject& parent, int parentEntityId,
                                                     int weaponIndex, ParticleReceiver receiver = {});
    void DeleteParticleEndOfFrame(ParticleRenderType renderType, int index);

    // Feedback. A missing emission or sound is ignored.

    void AddDamageNumber(float damage, Vec3 position, Vec3 direction, DamageNumberType damageNumberType);
    /// Starts every entry of the emission.
    void Emit(const ParticleEmissionConfiguration* emissionConfiguration, Vec3 position, Vec3 direction, Team team,
              int ownerId, float parentSpeed, float parentScale, float relativeToDefaultDamage, int weaponIndex);
    /// Starts one entry. Unless `pickupIndex` is −1, it stops when that pickup is gone.
    void EmitDelayed(const ParticleEmissionData& emission, Vec3 position, Vec3 direction, Team team, int ownerId,
                     float parentSpeed, float parentScale, float relativeToDefaultDamage, int weaponIndex,
                     int pickupIndex);
    /// Starts one entry that follows a piece of a robot's equipment.
    void EmitDelayed(const ParticleEmissionData& emission, AbstractPlayerController& playerController,
                     EquipmentType origin, Vec3 direction, Team team, int ownerId, float relativeToDefaultDamage,
                     int weaponIndex);
    /// Plays the entry that answers to the relative damage; −1 is the first at its plain size.
    void SpawnImpactParticleEmission(const ImpactParticleEmissionConfiguration* config, Vec3 position, Vec3 direction,
                                     Team team, float damageRelative);
    void CreateDeathFeedback(const ImpactParticleEmissionConfiguration* config, Vec3 position, Quat rotation,
                             Vec3 offset, Team team);
    void CreateGoreImpactFeedback(Vec3 hitPoint, Vec3 hitNormal, float damageRelative);
    /// The scorch mark, sound and spray of one impact. One outside the grid is dropped.
    void CreateGroundImpactFeedback(const ParticleGoundImpactData& data);
    /// A lone player hears what happens to their own robot without a direction.
    void PlaySoundAtTarget(AudioData* sound, int targetId, Vec3 offset) const;
    void PlaySoundForTargetAtPosition(AudioData* sound, int targetId, Vec3 position) const;

    // Things on the floor and above heads.

    /// The circle that announces a blast: as large as the weapon's, or of the fallback radius when that is null.
    void ShowDamageAreaMarker(float fallbackRadius, Team team, Vec3 position, float duration,
                              const WeaponConfiguration* weapon, const EntityValueData& entityValues);
    void CreateCrackParticle(Vec3 startPosition);
    void CreatePoisonParticle(Vec3 startPosition);
    Vec3 GetStatusIconPosition(int particleActionId, const EntityInstanceData& entityData) const;
    /// Where the scrap pile of a bucket is drawn.
    Vec3 GetScrapPosition(int x, int y) const;
    void DeleteScrap(int x, int y);

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The collaborators that do the work.
    struct Parts;

    /// The parts, once no job of theirs is running.
    Parts& Idle() const;
    /// Runs an operation now or, while the jobs run, at the end of the frame.
    template <class Operation>
    void OutsideJobs(Operation operation);

    const ParticleSettings& _settings;
    std::unique_ptr<Parts> _parts;
    bool _jobsAreRunning = false;
};

} // namespace halvorn
