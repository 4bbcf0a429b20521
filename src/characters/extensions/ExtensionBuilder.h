#pragma once

#include "characters/ModularCharacterController.h"

namespace halvorn {

class AbstractModuleData;
class CharacterModuleData;
class SimpleExtensionModuleData;
struct CharacterModuleSlotData;

/// The part whose slots take a module's own extensions. May be null.
const AbstractModuleData* SlotCarrierOf(const CharacterModuleConfiguration& module);

/// How many drones a robot starts with, and how many it could have by the end of the level.
struct DroneAmounts {
    int Spawn = 1;
    int Maximum = 1;

    /// For a build that wears this drone. Only a player in a level can gain more, from the level's chests.
    static DroneAmounts Of(const AbstractPlayerData& build, const SimpleExtensionModuleData& drone);
};

/// Hangs the rigid parts of a robot on its rig, and starts their behaviours. Each is a holder, which is named after its
/// slot and posed by it, with the visual object as its first child.
class ExtensionBuilder {
public:
    /// `material` is for the extensions that name none.
    ExtensionBuilder(SceneObject& rig, const ModuleConfigurations& configurations, const Material* material)
        : _rig(rig), _configurations(configurations), _material(material) {}

    /// Adds the weapons, the backpack, the drones and every module's own extensions. Gives all the holders.
    std::vector<Handle<SceneObject>> AddSimpleExtenions(const DroneAmounts& drones);

private:
    void AddSimpleModule(EquipmentType equipment, const CharacterModuleData& carrier, CharacterModuleSlotType slotType);
    void AddDrones(const SimpleExtensionModuleData& data, const DroneAmounts& amounts);
    void AddSimpleExtensions(EquipmentType equipment, const CharacterModuleConfiguration& module);
    /// Gives the visual object.
    SceneObject& AddSimpleExtension(SceneObject& root, const SimpleExtensionModuleData& data,
                                    const CharacterModuleSlotData* slot);

    SceneObject& _rig;
    const ModuleConfigurations& _configurations;
    const Material* _material;
    /// The visual object of the rigid module in each equipment slot.
    std::array<SceneObject*, EquipmentTypeCount> _simpleCharacterModuleInstances{};
    std::vector<Handle<SceneObject>> _spawnedSimpleExtensions;
};

} // namespace halvorn
