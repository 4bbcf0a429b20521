/*
 * Turns a build's equipment into a jointed robot. Initialize must come first: it picks a usable
 * module for each slot and keeps them in _configurations, from which the later steps read.
 * CreateCharacter then runs Build, which puts the body on the rig, adds extensions, poses the
 * skeleton and connects animation, combat and footsteps. In a level the parts are then baked and
 * the separate modules destroyed, while in the menu they stay. Listeners are told at the end
 * through OnCharacterCreated.
 */
#include "characters/ModularCharacterController.h"

#include "characters/CharacterBaker.h"
#include "characters/CharacterModulesManager.h"
#include "characters/assembly/BodyAssembler.h"
#include "characters/extensions/ExtensionBuilder.h"
#include "control/AnimationController.h"
#include "control/CombatController.h"
#include "core/audio/AudioManager.h"
#include "core/audio/FootStepSoundController.h"
#include "core/loading/LoadingManager.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/base/Profiler.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "players/AbstractPlayerController.h"
#include "players/PlayerData.h"

namespace halvorn {
namespace {

using enum EquipmentType;

/// By `EquipmentType`: bones, and the holders of the weapons and the backpack.
constexpr std::array<std::string_view, EquipmentTypeCount - 1> EquipmentCenterNames{
    "Head", "UpperChest",    "LeftLowerArm", "RightLowerArm", "LeftHand_Weapon", "RightHand_Weapon",
    "Hips", "Torso_Backpack"};

/// By `CharacterModuleHitSphereTypes`.
constexpr std::array HitSphereSlots{Head, Torso, LeftArm, RightArm, Legs, Backpack};

/// The order in which the baker is handed the body modules.
constexpr std::array BakeOrder{CharacterModuleType::Head, CharacterModuleType::LeftArm,  CharacterModuleType::LeftHand,
                               CharacterModuleType::Legs, CharacterModuleType::RightArm, CharacterModuleType::RightHand,
                               CharacterModuleType::Torso};

/// Whether a module is of the slot's kind, and has the parts that the build takes from it.
bool Fits(const CharacterModuleConfiguration* module, EquipmentType slot) {
    if (!module || module->CharacterModuleType() != ModuleTypeOf(slot))
        return false;
    // An arm module brings its hand as well, so both parts are needed. A weapon passes without any
    // part, and the hand of the arm is then used. A drone must have its simple data, which Build
    // reads without a check.
    if (slot == LeftArm || slot == RightArm)
        return module->ModuleComponent() && module->HandModuleComponent();
    return IsBodySlot(slot) ? module->ModuleComponent() != nullptr : slot != Drone || module->SimpleData();
}

// Builds that are not a player's use the default equipment of the first start character value. The
// instance has to be initialised before its configuration is read.
CharacterModuleConfiguration* DefaultModule(const AbstractPlayerData& build, EquipmentType slot) {
    const auto* player = dynamic_cast<const PlayerData*>(&build);
    const StartCharacterType character = player ? player->StartCharacterType : StartCharacterType{};
    CharacterModuleInstance module = CharacterModulesManager::Instance()->GetDefaultEquipment(character)[ToIndex(slot)];
    module.Initialize();
    return module.Configuration();
}

} // namespace

void ModularCharacterController::Settings::Describe(Fields& fields) {
    FIELD(RootSkeleton);
    FIELD(BoneMapping);
    FIELD(ModuleMaterial).Required();
}

// Afterwards the map holds only modules that fit. Body slots fall back to a default, because Build
// uses their parts without testing for null; weapon, backpack and drone slots may be missing.
void ModularCharacterController::Initialize(AbstractPlayerData& data) {
    _playerData = data;
    _configurations.clear();
    for (const EquipmentType slot : EnumValues<EquipmentType>()) {
        const CharacterModuleInstance& instance = data.Equipment(slot);
        if (Fits(instance.Configuration(), slot)) {
            _configurations[slot] = instance.Configuration();
            continue;
        }
        // An optional slot whose instance reports IsZombieConfig stays empty without an error. A
        // body slot that does not fit is logged in either case.
        if (IsBodySlot(slot) || !instance.IsZombieConfig())
            Log::Error("The slot {} holds no module of its type: \"{}\"", EnumName(slot), instance.GUID());
        if (IsBodySlot(slot))
            _configurations[slot] = DefaultModule(data, slot);
    }
}

Routine ModularCharacterController::CreateCharacter() {
    // The flag stays set while a build is under way, across the wait for the next frame too, so a
    // second call in that time returns without building or raising the event.
    if (std::exchange(_isDiry, true))
        co_return;
    Build();
    if (LoadingManager::InGameScene()) {
        // The baker needs the separate modules, so they can be destroyed only after it has run.
        Owner().GetComponent<CharacterBaker>()->Bake(*this);
        CleanupModules();
        co_await NextFrame();
    }
    _isDiry = false;
    OnCharacterCreated.Raise(*this);
}

void ModularCharacterController::Build() {
    const ProfileScope scope("ModularCharacterController.Build");
    SceneObject* rig = Owner().FindChild(_settings.RootSkeleton);
    if (!rig)
        throw std::logic_error(Owner().Name() + " has no rig");

    const auto part = [&](EquipmentType slot) { return Configuration(slot)->ModuleComponent(); };
    // A weapon's own hand replaces that of the arm. With a weapon only on the right, the left hand
    // comes from the left arm's module and the right one from the weapon, if it has one.
    const auto hand = [&](EquipmentType arm, EquipmentType weapon) {
        return WeaponHand(weapon) ? WeaponHand(weapon) : Configuration(arm)->HandModuleComponent();
    };
    BodyAssembler body(Owner(), *rig, _settings.BoneMapping, _settings.ModuleMaterial);
    // The spawned objects are later looked up by CharacterModuleType, so their order has to agree
    // with that type.
    std::ranges::copy(body.Assemble({{part(Head), part(Torso), part(LeftArm), part(RightArm), hand(LeftArm, LeftWeapon),
                                      hand(RightArm, RightWeapon), part(Legs)}}),
                      _characterModuleInstances.begin());
    SpawnSkinnedExtensions(body);

    const CharacterModuleConfiguration* drone = Configuration(Drone);
    _spawnedSimpleExtensions =
        ExtensionBuilder(*rig, _configurations, _settings.ModuleMaterial)
            .AddSimpleExtenions(drone ? DroneAmounts::Of(*_playerData, *drone->SimpleData()) : DroneAmounts{});

    // The pose is set before the avatar is built on it, and the components come after both, since
    // they move the arms. The layer is passed down once the parts have been added, so that they
    // receive it too.
    body.SetToTPose();
    Owner().GetComponent<Animator>()->BuildAvatar("HalvornAvatar");
    ConnectComponents();
    Owner().SetLayerRecursively(Owner().Layer());
    // Must be done before the drones start, because they measure their height from the head's
    // centre.
    FindEquipmentCenters(*rig);
}

void ModularCharacterController::FaceWeaponHandsForward() {
    for (const auto& [weapon, hand] :
         {std::pair(LeftWeapon, CharacterModuleType::LeftHand), {RightWeapon, CharacterModuleType::RightHand}})
        if (SceneObject* module = _characterModuleInstances[ToIndex(hand)].Get(); module && Configuration(weapon))
            module->SetRotation(LookRotation(Owner().Forward()));
}

// A weapon module carries a hand for each side: the left comes from HandModuleComponent, the right
// from ModuleComponent. Null means that no weapon is worn, or that it brings no hand for that
// side.
const CharacterModuleData* ModularCharacterController::WeaponHand(EquipmentType weapon) const {
    const CharacterModuleConfiguration* module = Configuration(weapon);
    return !module ? nullptr : weapon == LeftWeapon ? module->HandModuleComponent() : module->ModuleComponent();
}

void ModularCharacterController::SpawnSkinnedExtensions(BodyAssembler& body) {
    const auto spawn = [&](const SkinnedExtensionModuleData* extension) {
        if (extension)
            _spawnedSkinnedExtensions.emplace_back(body.SpawnSkinnedExtension(*extension));
    };
    // The backpack's own skinned component is separate from its list of skinned extensions, which
    // the loop below covers.
    if (const CharacterModuleConfiguration* backpack = Configuration(Backpack))
        spawn(backpack->SkinnedExtensionComponent());
    for (const auto& [slot, module] : _configurations) {
        // A weapon's come in pairs, right then left, and go with the hand that it brings.
        const bool isWeapon = ModuleTypeOf(slot) == CharacterModuleType::Weapon;
        // For four entries the right weapon takes 0 and 2, the left 1 and 3. Other modules take
        // their whole list.
        for (size_t i = 0; i < module->ExtensionsSkinned().size(); ++i)
            if (!isWeapon || (WeaponHand(slot) && (i % 2 == 1) == (slot == LeftWeapon)))
                spawn(module->ExtensionsSkinned()[i]);
    }
}

void ModularCharacterController::ConnectComponents() {
    // The weapons measure their muzzles with the arms raised.
    if (auto* animation = Owner().GetComponent<AnimationController>()) {
        // The aiming pose has to last until the combat controller has been initialised, and is
        // released only afterwards. Turning the hands forward comes in between, so that the
        // measured muzzles point ahead.
        animation->ForceAimPosition(true);
        FaceWeaponHandsForward();
        if (LoadingManager::InGameScene())
            Owner().GetComponent<CombatController>()->Initialize(WornInstance(LeftWeapon), WornInstance(RightWeapon));
        // Hand IK is used only on a side where the weapon brings its own hand, not merely because
        // a weapon is worn.
        animation->SetUseHandIKLeft(WeaponHand(LeftWeapon) != nullptr);
        animation->SetUseHandIKRight(WeaponHand(RightWeapon) != nullptr);
        animation->ForceAimPosition(false);
    }
    if (auto* steps = Owner().GetComponent<FootStepSoundController>()) {
        // Death is asked for when needed and not stored. A robot without a player controller
        // counts as alive.
        steps->IsDead = [robot = Owner().GetComponent<AbstractPlayerController>()] { return robot && robot->IsDead(); };
        // Without legs there are no step sounds, and the footsteps switch themselves off.
        const CharacterModuleConfiguration* legs = Configuration(Legs);
        steps->Initialize(legs ? legs->FootStepSounds() : std::span<AudioData* const>(),
                          AudioManager::Instance()->CurrentFloorMaterial());
    }
}

// Goes by the checked configuration, so a module that Initialize turned down reaches the combat
// controller as an empty instance.
CharacterModuleInstance ModularCharacterController::WornInstance(EquipmentType slot) const {
    return Configuration(slot) ? _playerData->Equipment(slot) : CharacterModuleInstance();
}

// Covers the slots that have a name in the table. The drone has none, so EquipmentCenter gives
// null for it, as it does for a name the rig lacks.
void ModularCharacterController::FindEquipmentCenters(SceneObject& rig) {
    for (size_t slot = 0; slot < _equipmentCenters.size(); ++slot)
        _equipmentCenters[slot] = rig.Find(EquipmentCenterNames[slot]);
}

AbstractPlayerData* ModularCharacterController::PlayerData() const {
    return _playerData.Get();
}

CharacterModuleConfiguration* ModularCharacterController::Configuration(EquipmentType slot) const {
    const auto entry = _configurations.find(slot);
    return entry == _configurations.end() ? nullptr : entry->second;
}

CharacterModuleConfiguration*
ModularCharacterController::GetConfigurationForCharacterModuleType(CharacterModuleHitSphereTypes type) const {
    // A known type whose slot is empty gives null without a log entry; only a value beyond the
    // table is reported as an error.
    if (static_cast<size_t>(type) < HitSphereSlots.size())
        return Configuration(HitSphereSlots[ToIndex(type)]);
    const std::string_view name = EnumName(type);
    Log::Error("Unabled to find configuration for CharacterModuleType {}",
               name.empty() ? std::to_string(ToIndex(type)) : std::string(name));
    return nullptr;
}

SceneObject* ModularCharacterController::EquipmentCenter(EquipmentType slot) const {
    return static_cast<size_t>(slot) < _equipmentCenters.size() ? _equipmentCenters[ToIndex(slot)].Get() : nullptr;
}

// Lists the body modules in baking order, then the skinned and the simple extensions. Null objects
// and those without a mesh renderer or material are left out.
std::vector<SceneObject*> ModularCharacterController::GetModularObjects() const {
    std::vector<SceneObject*> objects;
    const auto add = [&](SceneObject* object) {
        if (const auto* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
            renderer && renderer->SharedMaterial())
            objects.push_back(object);
    };
    for (const CharacterModuleType type : BakeOrder)
        add(_characterModuleInstances[ToIndex(type)].Get());
    for (const auto& extension : _spawnedSkinnedExtensions)
        add(extension.Get());
    // The holder only carries the extension, so its first child is taken. A holder without
    // children is passed over.
    for (const auto& holder : _spawnedSimpleExtensions)
        if (holder && !holder->Children().empty())
            add(holder->Children().front());
    return objects;
}

// Destroys the body modules and skinned extensions, but not the simple ones. Each handle is
// cleared before its object goes, so a second call finds nothing to destroy, and the skinned list
// keeps its length with null entries.
void ModularCharacterController::CleanupModules() {
    for (const auto& modules :
         {std::span<Handle<SceneObject>>(_characterModuleInstances), std::span(_spawnedSkinnedExtensions)})
        for (Handle<SceneObject>& module : modules)
            if (SceneObject* object = std::exchange(module, nullptr).Get())
                object->Destroy();
}

} // namespace halvorn
