#pragma once

#include "actions/ActionData.h"
#include "core/shell/UpdateInterfaces.h"
#include "data/actions/ActionConfiguration.h"
#include "data/enums/EntityEnums.h"
#include "engine/base/Event.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Component.h"

#include <memory>

namespace halvorn {

class ActionSettings;
struct ActionParts;
struct EntityInstanceData;

/// A level's action system. Every ability, item effect, impact effect and enemy trick is a slot of the character that
/// holds it. Each frame two jobs test the slots' conditions, and the next frame begins by applying their results.
///
/// Characters are named by entity index; a player index is 0 to 3, or 4 and up for the bosses. Between the update and
/// the late pass the slots belong to the jobs, and only the operations that wait for the end of the frame may be used.
class ActionManager : public Component, public Singleton<ActionManager>, public IUpdate {
public:
    explicit ActionManager(const ActionSettings& settings);
    ~ActionManager() override;

    /// A health or shield result hurt someone: entity index, the share of the maximum lost, position and facing.
    Event<int, float, Vec3, Vec3> OnPlayerHit;

    // Setting a level up.

    /// Creates the slots, once. Without it they are created when the component starts.
    void PreInitialize();
    /// Call it once the entity records and the bucket grid exist, whose sizes these are.
    void Initialize(float mapScale, int width, int height);
    /// Also registers the particles, weapons and further actions that its results use. Harmless when repeated.
    void RegisterActionConfiguration(ActionConfiguration& configuration);
    /// Registers only the particles and weapons.
    void RegisterParticleConfigurations(const ActionConfiguration& configuration);

    // The frame.

    /// Clears the entities' per-frame values, and applies what last frame's jobs found.
    void EarlyUpdateComponent(float deltaTime);
    /// Schedules the two jobs behind those of the particles.
    void UpdateComponent(float deltaTime) override;
    /// Completes the whole frame's chain of jobs, of which these are the last.
    void FinishJobs();

    // Giving and taking actions.

    /// Forgets everything about an entity slot's last occupant. Call it whenever the slot is handed out.
    void ClearEntityActions(int entityIndex);
    /// In a full block it replaces the action of the lowest priority.
    void AddEntityAction(ActionConfiguration& configuration, int entityIndex, bool isUpgraded);
    /// For a player or boss. Returns the slot, or −1 when the action is refused.
    int AddPlayerAction(ActionConfiguration& configuration, int entityIndex, EquipmentType equipmentType,
                        bool isUpgraded);
    /// Gives the action to whoever was hit, who also counts as its creator.
    void AddImpactAction(ActionConfiguration& configuration, int targetId, int creatorId);
    /// At a death: a boss loses its actions, and a player's are undone and disabled.
    void RemoveEntityActions(int entityIndex, bool isBoss);
    void RemoveEntityActionsEndOfFrame(int entityIndex, bool isBoss);
    /// At a revival.
    void ReenableEntityActions(int entityIndex);
    /// At the end of the frame, ends and empties every slot of a player or boss.
    void RemoveAllPlayerActions(int playerEntityIndex);
    /// Toughens a new enemy for the number of players.
    void ApplyGlobalActionResultToNewEntity(int entityId);

    // Effects that others cause.

    /// Heals, or hurts when `value` is negative: by points or, when normalised, by a share of the maximum health.
    /// A global change has no action power and shows no number. `action` may be null.
    void ChangeHealth(float value, bool isNormalized, int creatorId, int targetId, const ActionConfiguration* action,
                      bool isGlobal, Vec3 position, Vec3 directionToTarget, bool relativeToCurrent);
    /// Takes that share off each cooldown of a player or boss.
    void DecreaseCooldown(int entityIndex, float pickupCooldownModifier);

    // Asking about slots. An index outside its table gives an empty answer. A cooldown here is the one authored for
    // the slot; the stats that shorten it in the jobs are not counted.

    const ActionData& GetActionData(int actionIndex) const;
    /// The first live slot that this equipment brought, or −1.
    int GetActionIndex(EquipmentType equipmentType, int playerIndex) const;
    /// How many live slots hold the action.
    int GetPlayerStackSize(int configIndex, int playerIndex) const;
    int GetEntityStackSize(int configIndex, int entityIndex) const;
    /// Whether its cooldown, or its running time, is over.
    bool IsActionReady(int actionIndex) const;
    /// Seconds, after the creator's stats.
    float GetActionDuration(const ActionData& action) const;
    /// The whole seconds left of the running time or cooldown; 0 or less when there is nothing to show.
    int GetCurrentActionCooldownAndProcessCaption(int actionIndex) const;
    /// A button's state in bands: 0.5 disabled, 1 always active, 1 to 2 running, 2 to 3 cooling, 3 to 4 ready.
    float GetCurrentActionShaderCooldownAndProcessAlpha(int actionIndex) const;

    /// −1 when it is not registered.
    int GetConfigIndex(const ActionConfiguration& configuration) const;
    const ActionConfigurationData& GetActionConfigurationData(int configIndex) const;
    /// Throws for an index outside the registry.
    ActionConfiguration& GetActionConfiguration(int configIndex) const;
    float GetActionMinimumTargetDistance(int configIndex) const;

    // Aiming. A search leads its target by `autoAim`, accepts none beyond `minDistanceSqr`, looks `offset` buckets
    // less far than the camera, and returns `position` when it finds nobody.

    /// The nearest opponent of the team.
    Vec3 ClosestEnemyPosition(Team ownerTeam, Vec3 position, float autoAim, AutoAimMode autoAimMode,
                              bool isTargetingFloor, float minDistanceSqr, bool checkLineOfSight, int offset) const;
    /// The enemy that looks nearest to the player on screen; distances are in pixels.
    Vec3 ClosestEnemyPositionScreenSpace(int playerId, Vec3 position, float autoAim, AutoAimMode autoAimMode,
                                         bool isTargetingFloor, float minDistanceSqr, bool checkLineOfSight,
                                         int offset) const;
    /// Where a character aims its actions: its own aim when it has one, else its nearest opponent.
    Vec3 GetAimPosition(int entityId, Vec3 position, Team ownerTeam, float autoAim, AutoAimMode autoAimMode);
    /// As far along the offset, in fifths, as there is floor.
    Vec3 GetSafeGroundPosition(Vec3 position, Vec3 aimOffset) const;
    /// A point on or near the character with this record. `actionId` may be −1.
    Vec3 GetPosition(const EntityInstanceData& entityData, ActionLocalOriginType originType, int creatorId,
                     int actionId, float autoAim, AutoAimMode autoAimMode);

protected:
    void Wake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ActionParts> _parts;
};

/// Begins each unpaused frame of a level with the action manager's early pass.
class ActionManagerEarlyUpdateCaller : public Component {
public:
    ActionManagerEarlyUpdateCaller() : Component(UpdateStage::Early, LateStage::Never) {}

protected:
    void Update() override;
};

} // namespace halvorn
