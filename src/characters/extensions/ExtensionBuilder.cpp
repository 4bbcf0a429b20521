/*
 * Builds the rigid extensions of a character: hand weapons, backpack, drones and the parts that
 * sit on other modules. AddSimpleExtenions first builds the modules that are rigid themselves and
 * records their visuals in `_simpleCharacterModuleInstances`, then hangs each module's own
 * extensions on them or on the rig. AddSimpleExtension does the building for both passes and
 * collects the holders that are returned at the end. DroneAmounts works out beforehand how many
 * drones to build and how many of them are spares.
 */
#include "characters/extensions/ExtensionBuilder.h"

#include "characters/DroneController.h"
#include "characters/extensions/ExtensionBehaviours.h"
#include "core/loading/LoadingManager.h"
#include "data/GameSources.h"
#include "data/maps/MapConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/base/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/models/Model.h"
#include "engine/scene/SceneObject.h"
#include "players/PlayerData.h"

namespace halvorn {
namespace {

/// A reward may be taken as an upgrade, which doubles what is good about it.
constexpr float BestUpgradeFactor = 2;

// Changes `stats` as if all rewards of the played map had been taken at their best. Without a
// played map the stats stay as they are, and empty reward entries are skipped.
void AddRewardItems(EntityValueData& stats) {
    const MapConfiguration* map = MapSource::Current() ? MapSource::Current()->PlayedMap() : nullptr;
    if (!map)
        return;
    for (const ItemConfiguration* item : map->RewardItems())
        for (const ValueModifier& modifier : item ? std::span(item->Modifiers()) : std::span<const ValueModifier>())
            stats.Modify(modifier, 0, 0, BestUpgradeFactor);
}

void LogMissingSlot(CharacterModuleSlotType type, const Asset& wanted, const Asset& carrier) {
    Log::Error("Unable to find fitting slot of type {} for {} on {}", EnumName(type), wanted.AssetName(),
               carrier.AssetName());
}

// These offsets are relative to the holder, which carries the pose of the slot, so the two add up.
void PoseVisual(SceneObject& visual, const SimpleExtensionModuleData& data, bool isInLeftHand) {
    visual.SetLocalPosition(isInLeftHand ? data.PositionOffsetLeftHandWeapon() : data.PositionOffset());
    visual.SetLocalRotation(Euler(isInLeftHand ? data.RotationOffsetLeftHandWeapon() : data.RotationOffset()));
    visual.SetLocalScale(isInLeftHand ? data.ScaleLeftHandWeapon() : data.Scale());
}

void AddBehaviour(SceneObject& visual, const SimpleExtensionModuleData& data) {
    const ComponentFactory* script = data.RuntimeScript().SystemType(ExtensionBehaviours());
    // If the name matches no factory, this stays null. Both casts below then give null too, and
    // the visual remains without a behaviour.
    Component* behaviour = script ? &script->AddTo(visual) : nullptr;
    if (auto* emitter = dynamic_cast<AbstractSimpleExtensionParticleEmitter*>(behaviour)) {
        emitter->SetParticles(data.Particles());
        emitter->SetParticleSystemMainMenu(data.ParticleSystemMainMenu());
    }
    if (auto* drone = dynamic_cast<DroneController*>(behaviour)) {
        drone->SetDroneWeapon(data.DroneWeapon());
        drone->SetDroneWeaponOffsets(data.DroneWeaponOffsets());
    }
}

// Does nothing for an object without a DroneController, so it can be called for any extension.
void Enlist(const SceneObject& visual, bool isSpare = false) {
    if (auto* drone = visual.GetComponent<DroneController>())
        isSpare ? drone->RegisterSpare() : drone->Register();
}

} // namespace

// The module component goes before the simple data. The result is null when the module has
// neither, which AddSimpleExtensions checks.
const AbstractModuleData* SlotCarrierOf(const CharacterModuleConfiguration& module) {
    if (module.ModuleComponent())
        return module.ModuleComponent();
    return module.SimpleData();
}

DroneAmounts DroneAmounts::Of(const AbstractPlayerData& build, const SimpleExtensionModuleData& drone) {
    // Null for a build that is not a player's. Such a build gets no reward items added, so its
    // maximum equals its spawn amount and it has no spares.
    const auto* player = dynamic_cast<const PlayerData*>(&build);
    EntityValueData stats =
        EntityValueData::CreateEntityValueData(build.Equipment(), build.Items(), player != nullptr,
                                               player ? player->StartCharacterType : StartCharacterType{});
    const ModBaseValue own(static_cast<float>(drone.DroneAmount()));
    // Has to be worked out before AddRewardItems changes `stats`, or the possible rewards would
    // count as drones that are there from the start.
    const int spawn = ToInt((own + stats.DroneExtraAmount).Value());
    if (player && LoadingManager::InGameScene())
        AddRewardItems(stats);
    return {spawn, ToInt((own + stats.DroneExtraAmount).Value())};
}

std::vector<Handle<SceneObject>> ExtensionBuilder::AddSimpleExtenions(const DroneAmounts& drones) {
    using enum EquipmentType;
    using Slot = CharacterModuleSlotType;
    // The left arm, the right arm and the torso must be configured, since `at` throws for a
    // missing key. These calls and AddDrones come before the loop below, which needs the visuals
    // they record.
    AddSimpleModule(LeftWeapon, *_configurations.at(LeftArm)->HandModuleComponent(), Slot::LeftHand_Weapon);
    AddSimpleModule(RightWeapon, *_configurations.at(RightArm)->HandModuleComponent(), Slot::RightHand_Weapon);
    AddSimpleModule(Backpack, *_configurations.at(Torso)->ModuleComponent(), Slot::Torso_Backpack);
    if (_configurations.contains(Drone))
        AddDrones(*_configurations.at(Drone)->SimpleData(), drones);
    for (const auto& [equipment, module] : _configurations)
        AddSimpleExtensions(equipment, *module);
    // Moves the list out of the builder, so the handles belong to the caller from here on.
    return std::move(_spawnedSimpleExtensions);
}

void ExtensionBuilder::AddSimpleModule(EquipmentType equipment, const CharacterModuleData& carrier,
                                       CharacterModuleSlotType slotType) {
    // An empty slot or a module without simple data is normal and passes without a message. Only a
    // worn module that finds no place on its carrier is logged.
    const auto worn = _configurations.find(equipment);
    if (worn == _configurations.end() || !worn->second->SimpleData())
        return;
    const CharacterModuleSlotData* slot = carrier.FindSlot(slotType);
    if (!slot)
        return LogMissingSlot(slotType, *worn->second, carrier);
    _simpleCharacterModuleInstances[ToIndex(equipment)] = &AddSimpleExtension(_rig, *worn->second->SimpleData(), slot);
}

void ExtensionBuilder::AddDrones(const SimpleExtensionModuleData& data, const DroneAmounts& amounts) {
    SceneObject& first = AddSimpleExtension(_rig, data, nullptr);
    // Only the first drone stands for the slot, so the extensions of the drone module go on that
    // one alone.
    _simpleCharacterModuleInstances[ToIndex(EquipmentType::Drone)] = &first;
    // With Spawn 3 and Maximum 5, copies 1 and 2 are registered as drones and copies 3 and 4 as
    // spares. If the first has no DroneController, no copies are made.
    for (int extra = 1; extra < amounts.Maximum && first.GetComponent<DroneController>(); ++extra)
        Enlist(AddSimpleExtension(_rig, data, nullptr), extra >= amounts.Spawn);
    Enlist(first);
}

void ExtensionBuilder::AddSimpleExtensions(EquipmentType equipment, const CharacterModuleConfiguration& module) {
    const AbstractModuleData* carrier = SlotCarrierOf(module);
    // A module with simple data carries its slots on its own visual, which must have been built by
    // now. Other modules have theirs on the rig.
    SceneObject* root = module.SimpleData() ? _simpleCharacterModuleInstances[ToIndex(equipment)] : &_rig;
    for (const auto& [slotType, extension] : module.ExtensionsSimple()) {
        // A missing place costs only this extension, and the loop goes on with the rest.
        if (!root || !carrier || !carrier->FindSlot(slotType)) {
            LogMissingSlot(slotType, *extension, module);
            continue;
        }
        // Each slot of the type gets its own copy, so an extension for a type that the carrier has
        // twice is built twice.
        for (const CharacterModuleSlotData& slot : carrier->Slots())
            if (slot.Type == slotType)
                Enlist(AddSimpleExtension(*root, *extension, &slot));
    }
}

SceneObject& ExtensionBuilder::AddSimpleExtension(SceneObject& root, const SimpleExtensionModuleData& data,
                                                  const CharacterModuleSlotData* slot) {
    // Without a slot, as for drones, or without a bone name, the holder sits directly on `root`.
    SceneObject* parent = slot && !slot->RootBone.empty() ? root.Find(slot->RootBone) : &root;
    SceneObject& holder = SceneObject::Create(std::string(slot ? EnumName(slot->Type) : "Offset"), parent);
    if (slot) {
        holder.SetLocalPose(slot->LocalPosition, slot->LocalRotation);
        holder.SetLocalScale(slot->LocalScale);
    }
    // The holder is what gets handed out, while callers inside the builder work with the visual,
    // its child.
    _spawnedSimpleExtensions.emplace_back(holder);

    SceneObject& visual = holder.CreateChild(data.AssetName());
    PoseVisual(visual, data, slot && slot->Type == CharacterModuleSlotType::LeftHand_Weapon);
    // An extension without a model gets no renderer but still gets its behaviour. One without a
    // material of its own takes the builder's.
    if (data.GetModel()) {
        auto& renderer = visual.AddComponent<MeshRenderer>();
        renderer.SetMesh(data.GetModel()->SharedMesh());
        renderer.SetMaterial(data.Material() ? data.Material() : _material);
    }
    // Comes last, so the visual already has its pose and renderer when the behaviour is added.
    AddBehaviour(visual, data);
    return visual;
}

} // namespace halvorn
