#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/base/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace halvorn {

class AbstractPlayerData;
class BodyAssembler;
class CharacterModuleConfiguration;
class CharacterModuleData;
class CharacterModuleInstance;
class Fields;
class Material;

/// The hit spheres of a robot.
NAMED_ENUM(CharacterModuleHitSphereTypes, Head, Torso, LeftArm, RightArm, Legs, Backpack);

/// The modules that a robot wears. A slot that is empty has no entry.
using ModuleConfigurations = std::map<EquipmentType, CharacterModuleConfiguration*>;

/// Turns a build into one robot: body modules welded together on one skeleton, with their weapons and extensions. It is
/// built once, at the origin, and afterwards tells the rest of the game what the robot is made of.
class ModularCharacterController : public Component {
public:
    struct Settings {
        /// The child that holds the bones.
        std::string RootSkeleton = "rig";
        /// By body module type, the bone at which that module's share of the skeleton begins.
        std::array<std::string, BodyModuleTypeCount> BoneMapping{
            "Neck", "Spine", "LeftUpperArm", "RightUpperArm", "LeftHand", "RightHand", "Hips"};
        /// What the modules are drawn with.
        const Material* ModuleMaterial = nullptr;

        void Describe(Fields& fields);
    };

    explicit ModularCharacterController(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    /// Takes the modules from a build. A body slot without a module of its kind gets the default one.
    void Initialize(AbstractPlayerData& data);
    /// Builds the robot in its first step. In a level it is then baked, and reported a frame later.
    Routine CreateCharacter();

    Event<ModularCharacterController&> OnCharacterCreated;

    /// Null before Initialize.
    AbstractPlayerData* PlayerData() const;
    const ModuleConfigurations& TypeToConfiguration() const { return _configurations; }
    /// Null for an empty slot.
    CharacterModuleConfiguration* Configuration(EquipmentType slot) const;
    /// The module behind a hit sphere; null for a backpack that is not there.
    CharacterModuleConfiguration* GetConfigurationForCharacterModuleType(CharacterModuleHitSphereTypes type) const;
    /// A shield counts too.
    bool HasWeaponLeft() const { return _configurations.contains(EquipmentType::LeftWeapon); }
    bool HasWeaponRight() const { return _configurations.contains(EquipmentType::RightWeapon); }

    /// By `EquipmentType`, the drone left out: where each module sits. An entry may be empty.
    const std::array<Handle<SceneObject>, EquipmentTypeCount - 1>& EquipmentCenters() const {
        return _equipmentCenters;
    }
    /// One of those; null when it is empty or out of range.
    SceneObject* EquipmentCenter(EquipmentType slot) const;

    /// The objects whose renderers the baker merges.
    std::vector<SceneObject*> GetModularObjects() const;
    /// Destroys the body modules and skinned extensions, once the baked mesh has taken their place.
    void CleanupModules();

private:
    void Build();
    /// Adds the extensions that are skinned, in the order of the equipment slots.
    void SpawnSkinnedExtensions(BodyAssembler& body);
    /// The hands that hold weapons look where the robot looks.
    void FaceWeaponHandsForward();
    void ConnectComponents();
    void FindEquipmentCenters(SceneObject& rig);
    /// The hand that the weapon in a slot brings along, or null.
    const CharacterModuleData* WeaponHand(EquipmentType weapon) const;
    /// The build's instance, or an empty one when the robot does not wear it.
    CharacterModuleInstance WornInstance(EquipmentType slot) const;

    const Settings& _settings;
    Handle<AbstractPlayerData> _playerData;
    ModuleConfigurations _configurations;
    bool _isDiry = false;
    /// By `CharacterModuleType`.
    std::array<Handle<SceneObject>, BodyModuleTypeCount> _characterModuleInstances;
    std::vector<Handle<SceneObject>> _spawnedSkinnedExtensions;
    /// The holders of the rigid extensions.
    std::vector<Handle<SceneObject>> _spawnedSimpleExtensions;
    std::array<Handle<SceneObject>, EquipmentTypeCount - 1> _equipmentCenters;
};

} // namespace halvorn
