#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/Singleton.h"
#include "engine/math/Rotation.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace halvorn {

class AbstractInteractableController;
class ChestController;
class EntityConfiguration;
class MeshRenderer;
class PropBaker;
class PropParticleController;
class ReviveController;
struct PropsSettings;

/// What the props of one level know of each other. It is gone with the level.
struct SharedPropState {
    /// The interactable that made progress in its last update. Only one does at a time.
    Handle<AbstractInteractableController> ActiveInteractable;
    int ClosedChestAmount = 0;
    int LootIndex = 0; ///< The item choices that chests have given.
    Vec3 GatePosition{};
    int AttackBlockerCount = 0; ///< While above 0, every turret is off.
};

/// Owns the scene objects of a level's props and chests. The horde simulation decides where they stand and when they
/// are in view; this makes them, has them baked while the level loads, and switches them.
///
/// A prop is named by its index. Props merged into baking group g share the code -g - 2 instead, and -1 names nothing.
class PropsManager : public Component, public Singleton<PropsManager> {
public:
    explicit PropsManager(const PropsSettings& settings);
    ~PropsManager() override;

    /// Makes a prop for the entity in slot `propId`. `bakingGroup` and `bakerIndex` are -1 for one that stands alone.
    /// Returns its index or its group's code.
    int AddProp(const EntityConfiguration& configuration, int propId, int prototyp, int bakingGroup, int bakerIndex,
                Vec3 position, Quat rotation, Vec3 scale);

    /// Makes one of the kind's chests for the entity in slot `propId`, and returns its index.
    int AddChest(const EntityConfiguration& configuration, int propId, int bucketX, int bucketY, Vec3 position,
                 Quat rotation);

    /// Gives a revive point an index for GetProgress and GetPropPosition; the same one when asked again.
    int AddReviveController(ReviveController& controller);

    /// Shows or hides a prop, and runs its emitters and its interactable only while it shows. A group shows while any
    /// of its props does.
    void SetPropVisibility(int propIndex, bool isVisible);

    void HideAllProps();

    /// How far an interactable has been opened; 0 for any other index.
    float GetProgress(int propIndex) const;

    /// An interactable's centre; the origin for any other index.
    Vec3 GetPropPosition(int propIndex) const;

    bool IsBaking() const { return _isBaking; }

    /// How many props and chests the bake goes through; 0 afterwards.
    int BakerCount() const { return _bakerCount; }

    /// In the order they were made.
    std::span<const Handle<ChestController>> ChestControllers() const { return _chestControllers; }

    SharedPropState& Shared() { return _shared; }

protected:
    void Start() override;

private:
    struct Prop {
        Handle<SceneObject> Unbaked; ///< Empty for what is never baked.
        Handle<MeshRenderer> Renderer;
        Handle<PropParticleController> Controller;
        int BakingGroup = -1;
    };

    struct Group {
        int BakerIndex = 0;
        Handle<MeshRenderer> Renderer;
        int ShownProps = 0;
    };

    int Append(const Prop& prop);
    const PropParticleController* ControllerOf(int propIndex) const;
    void HandleOnPropsCreation();
    Routine BakeProps();
    void BakeProp(Prop& prop);
    void BakeGroup(int group);

    std::unique_ptr<PropBaker> _baker;
    std::vector<Prop> _props;
    std::vector<Group> _groups;
    std::vector<Handle<ChestController>> _chestControllers;
    SharedPropState _shared;
    bool _isBaking = false;
    int _bakerCount = 0;
};

} // namespace halvorn
