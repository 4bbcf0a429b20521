#pragma once

#include "data/enums/EntityValueDataType.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "players/HeldParticle.h"

#include <array>
#include <memory>
#include <vector>

namespace halvorn {

class AbstractInputController;
class AbstractPlayerData;
class ActionConfiguration;
class AnimationController;
class Animator;
class CharacterBaker;
class CharacterModuleConfiguration;
class CombatController;
class DroneController;
class HitSphereController;
class Material;
class ModularCharacterController;
class MovementController;
struct EntityInstanceData;
struct EntityValueData;

/// What the robots of players and bosses have in common. It ties the robot's other components together, keeps its
/// shadow, bars and drones, and tells the rest of the game which entity it is. Those components stand on the same
/// object or below it, and are known once this one has woken.
class AbstractPlayerController : public Component {
public:
    halvorn::ModularCharacterController* ModularCharacterController() const { return _modularCharacterController; }
    halvorn::CharacterBaker* CharacterBaker() const { return _characterBaker; }
    AbstractInputController* InputController() const { return _inputController; }
    halvorn::MovementController* MovementController() const { return _movementController; }
    halvorn::HitSphereController* HitSphereController() const { return _hitSphereController; }
    halvorn::AnimationController* AnimationController() const { return _animationController; }
    halvorn::CombatController* CombatController() const { return _combatController; }
    halvorn::Animator* Animator() const { return _animator; }

    virtual halvorn::AbstractPlayerData& AbstractPlayerData() const = 0;
    virtual bool IsPlayer() const = 0;
    bool IsBoss() const { return !IsPlayer(); }
    bool IsDead() const { return _isDead; }
    /// Players always are; a boss is while it is active and inside the visible part of the level.
    bool IsVisible() const { return _isVisible; }
    Vec3 Position() const;

    /// The robot's entity slot. This and the two records exist only in a level.
    int EntityIndex() const;
    /// How entities and particles name this robot: -1 - slot for a player, -5 - index for a boss.
    int TargetId() const;
    const halvorn::EntityInstanceData& EntityInstanceData() const;
    const halvorn::EntityValueData& EntityValueData() const;
    /// Adds to one of the robot's stats.
    void AddBooster(EntityValueDataType targetType, float baseValue, float floatModifier);

    /// The opacity that the robot fades to.
    void SetAlpha(float alpha) { _targetAlpha = alpha; }

    const std::vector<Handle<DroneController>>& Drones() const { return _drones; }
    /// Oldest first.
    const std::vector<Handle<DroneController>>& SpareDrones() const { return _spareDrones; }
    void RegisterDrone(DroneController& drone);
    void RegisterSpareDrone(DroneController& drone);
    /// Puts the oldest spare drone, if there is one, to work.
    void ActivateSpareDrone();

    /// The robot falls, and loses its bars and actions. Its shadow stays.
    virtual void Kill();
    void FadeOutHealthBarParticles();

protected:
    explicit AbstractPlayerController(float alphaLerp) : _alphaLerp(alphaLerp) {}

    void Wake() override;
    void Update() final;
    void LateUpdate() final;
    void OnDestroy() override;

    virtual void UpdateComponent();
    virtual void LateUpdateComponent();
    virtual void HandleOnGameSceneFinalizationEvent() = 0;
    /// Whether the night shadow suits the robot when it is night.
    virtual bool HasNightShadow() const { return true; }
    /// Told of each module action as it is added.
    virtual void OnModuleActionAdded(ActionConfiguration&, int /*actionSlot*/) {}
    virtual void OnActionsAdded() {}

    /// Readies movement and hit spheres and, in a level, the shadows and the actions.
    void InitializeBody(const CharacterModuleConfiguration& legs);

    /// Creates those that are missing.
    void AddHealthBarParticles(const ParticleConfiguration& health, const ParticleConfiguration& looseHealth);
    void DeleteHealthBarParticles();
    void AddShadow();
    void RemoveShadow() { _shadow.Delete(); }
    /// Does nothing when the bar exists.
    void AddBar(HeldParticle& bar, const ParticleConfiguration& kind);
    /// A particle that follows the robot. Gives its slot.
    int CreateAttached(const ParticleConfiguration& kind, float startSpeed);

    /// Whether it stands in a level, and not in the menu.
    bool _isInLevel = false;
    bool _isDead = false;
    bool _isVisible = false;
    /// Whether it takes part in the fight.
    bool _isActive = false;
    std::shared_ptr<Material> _runtimeMaterial;

private:
    Routine AddCharacterModuleActions();
    void RemoveCharacterModuleActions();
    Routine SwapShadows();
    void HandleOnCharacterBaked();
    void FadeAlpha();

    halvorn::ModularCharacterController* _modularCharacterController = nullptr;
    halvorn::CharacterBaker* _characterBaker = nullptr;
    AbstractInputController* _inputController = nullptr;
    halvorn::MovementController* _movementController = nullptr;
    halvorn::HitSphereController* _hitSphereController = nullptr;
    halvorn::AnimationController* _animationController = nullptr;
    halvorn::CombatController* _combatController = nullptr;
    halvorn::Animator* _animator = nullptr;

    const ParticleConfiguration* _shadowParticleConfiguration = nullptr;
    const ParticleConfiguration* _shadowParticleConfigurationNight = nullptr;
    HeldParticle _shadow;
    /// Background, health, lost health, shield, lost shield.
    std::array<HeldParticle, 5> _healthBars;

    float _alphaLerp;
    float _currentAlpha = 1;
    float _targetAlpha = 1;
    std::vector<Handle<DroneController>> _drones;
    std::vector<Handle<DroneController>> _spareDrones;
};

} // namespace halvorn
