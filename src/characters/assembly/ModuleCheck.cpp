/*
 * Tests one module configuration against what building it into a robot relies on, and gathers a
 * line of text for each rule it breaks. One run goes from the kind of module through its meshes
 * and extensions to its hit sphere, gun and actions. The steps share the list of faults, and a
 * failed rule does not end the run, so one call can report several. A step that needs an earlier
 * result tests for it again or is skipped, so that a missing part does not crash the check.
 */
#include "characters/assembly/ModuleCheck.h"

#include "characters/assembly/ModuleLibrary.h"
#include "characters/extensions/ExtensionBehaviours.h"
#include "characters/extensions/ExtensionBuilder.h"
#include "data/actions/ActionConfiguration.h"
#include "data/collectables/CharacterModuleConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/stats/RobotMagazine.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/models/Model.h"

#include <algorithm>

namespace halvorn {
namespace {

using Type = CharacterModuleType;
using Slot = CharacterModuleSlotType;

constexpr char RobotRig[] = "models/rigs/robot";

// A torso meets the head, the legs and both arms, which makes 4. An arm meets the torso and its
// hand, which makes 2. Any other part has a single seam.
int SeamCountOf(Type type) {
    return type == Type::Torso ? 4 : type == Type::LeftArm || type == Type::RightArm ? 2 : 1;
}

// Serves for one call of `Run`, which moves the list of faults out. It keeps a reference to the
// module, which must outlive it.
class ModuleCheck {
public:
    explicit ModuleCheck(const CharacterModuleConfiguration& module)
        : _module(module), _rig(GetAsset<Model>(RobotRig).Bones()) {}

    std::vector<std::string> Run() {
        CheckKind();
        // The seams are looked for only once the bones match, because the joints that name each
        // seam are read from the part's own skeleton.
        for (const CharacterModuleData* part : {_module.ModuleComponent(), _module.HandModuleComponent()})
            if (part && HasRobotBones(*part))
                CheckSeams(*part);
        if (_module.SkinnedExtensionComponent())
            HasRobotBones(*_module.SkinnedExtensionComponent());
        for (const SkinnedExtensionModuleData* extension : _module.ExtensionsSkinned())
            HasRobotBones(*extension);
        if (_module.SimpleData())
            CheckBehaviour(*_module.SimpleData());
        for (const auto& [slot, extension] : _module.ExtensionsSimple())
            CheckExtension(slot, *extension);
        CheckHitSphere();
        CheckGun();
        CheckBossUsages();
        return std::move(_faults);
    }

private:
    // Hands the outcome back, so that a caller can make further checks depend on it. The text is
    // formatted only on failure, but the arguments are evaluated either way, so they must be valid
    // even when the rule holds.
    template <class... Args>
    bool Require(bool holds, fmt::format_string<Args...> fault, Args&&... args) {
        if (!holds)
            _faults.push_back(fmt::format(fault, std::forward<Args>(args)...));
        return holds;
    }

    void CheckKind() {
        const Type type = _module.CharacterModuleType();
        Require(type != Type::LeftHand && type != Type::RightHand,
                "a weapon that replaces the hand needs the right one as its component and the left one as its hand");
        // Only the types below `BodyModuleTypeCount` are body parts that need a component. Types
        // from there on pass without one.
        Require(ToIndex(type) >= BodyModuleTypeCount || _module.ModuleComponent(),
                "it has no component, and its simpleData no moduleType");
        // A torso without a component has already been reported above, so here it is skipped
        // rather than dereferenced.
        if (type == Type::Torso && _module.ModuleComponent())
            Require(_module.ModuleComponent()->FindSlot(Slot::Torso_Backpack), "a torso needs the slot Torso_Backpack");
        if (type == Type::LeftArm)
            CheckHand(Type::LeftHand, Slot::LeftHand_Weapon);
        if (type == Type::RightArm)
            CheckHand(Type::RightHand, Slot::RightHand_Weapon);
        if (type == Type::Backpack || type == Type::Drone)
            Require(_module.SimpleData(), "a backpack or drone needs simpleData");
        if (type == Type::Drone && _module.SimpleData())
            Require(Runs(*_module.SimpleData(), "DroneController"), "a drone needs the script DroneController");
        // An odd number would leave one extension without its partner. None at all passes, as 0 is
        // even.
        if (type == Type::Weapon)
            Require(_module.ExtensionsSkinned().size() % 2 == 0, "a weapon's skinned extensions come in pairs");
    }

    void CheckHand(Type type, Slot slot) {
        const CharacterModuleData* hand = _module.HandModuleComponent();
        // A missing hand, a hand of the wrong type and a missing slot all give this same message.
        // The order matters, since the later tests dereference the hand.
        Require(hand && hand->ModuleType() == type && hand->FindSlot(slot), "the arm needs a {} with the slot {}",
                EnumName(type), EnumName(slot));
    }

    /// Welds copy bone indexes from one mesh to another, so all have to list the same bones in the same order.
    bool HasRobotBones(const AbstractModuleData& part) {
        // A slot may leave its bone empty. An unknown bone is reported, but does not change the
        // result, which tells only whether the bone lists agree.
        for (const CharacterModuleSlotData& slot : part.Slots())
            Require(slot.RootBone.empty() || _rig.Find(slot.RootBone) >= 0,
                    "the slot {} hangs from the unknown bone {}", EnumName(slot.Type), slot.RootBone);
        const Model& model = *part.GetModel();
        return Require(std::ranges::equal(model.Bones().Bones(), _rig.Bones(), {}, &Bone::Name, &Bone::Name),
                       "{} must have exactly the bones of {}", model.AssetName(), RobotRig);
    }

    void CheckSeams(const CharacterModuleData& part) {
        const ModuleTopology topology = TopologyOf(part);
        const auto wholeSeams = std::ranges::count(topology.ModuleEdgeLoop(), Undersuit::SeamPoints, &EdgeLoop::Count);
        // The type alone is not enough, since three loops already make a torso. A torso with four
        // loops, one of them with a point too many, has the right type but only 3 whole seams
        // instead of 4, and fails here.
        Require(topology.ModuleType() == part.ModuleType() && wholeSeams == SeamCountOf(part.ModuleType()),
                "the seams of {} would not weld as those of a {}", topology.Name(), EnumName(part.ModuleType()));
    }

    void CheckExtension(Slot slot, const SimpleExtensionModuleData& extension) {
        // The carrier can be null, which is reported in the same way as a carrier without the
        // slot. The checks after that go on, and the wheelchair rule passes when there is no place
        // to look at.
        const AbstractModuleData* carrier = SlotCarrierOf(_module);
        const CharacterModuleSlotData* place = carrier ? carrier->FindSlot(slot) : nullptr;
        Require(place, "it lists an extension for {}, but has no such slot", EnumName(slot));
        CheckBehaviour(extension);
        if (Runs(extension, "WheelChairController"))
            Require(!place || place->RootBone.empty(), "a wheelchair's slot must not name a bone");
        // The wheel may sit in any slot of the module, so all its simple extensions are searched.
        if (Runs(extension, "WheelConnectionController"))
            Require(std::ranges::any_of(_module.ExtensionsSimple(),
                                        [](const auto& other) { return Runs(*other.second, "WheelController"); }),
                    "a wheel connection needs a wheel");
    }

    void CheckBehaviour(const SimpleExtensionModuleData& extension) {
        const SerializableSystemType& script = extension.RuntimeScript();
        // Having no script is allowed. A script that is set must be found among the registered
        // behaviours.
        Require(!script.IsSet() || script.SystemType(ExtensionBehaviours()), "there is no script {}", script.Name());
        const auto& kinds = extension.Particles();
        // The size is tested first, since the next two tests index the list. Both entries must
        // also be set.
        if (Runs(extension, "JetTurbineController"))
            Require(kinds.size() >= 2 && kinds[0] && kinds[1], "a jet needs two kinds of particle");
    }

    void CheckHitSphere() {
        const Type type = _module.CharacterModuleType();
        const std::string& bone = _module.HitSphereBoneName();
        // Weapons and drones are exempt. For the others, the name of the backpack slot is accepted
        // as well as a bone of the rig.
        if (type != Type::Weapon && type != Type::Drone)
            Require(_rig.Find(bone) >= 0 || bone == EnumName(Slot::Torso_Backpack),
                    "its hit sphere hangs from the unknown bone {}", bone);
    }

    void CheckGun() {
        const WeaponConfiguration* gun = _module.WeaponConfiguration();
        // A weapon without projectiles is not held to the rules for guns. Leaving here also
        // guarantees that the list has a first entry to read below.
        if (_module.CharacterModuleType() != Type::Weapon || !gun || gun->ProjetileParticleConfigurations().empty())
            return;
        const ParticleConfiguration& shot = *gun->ProjetileParticleConfigurations().front();
        Require(shot.AverageStartSpeed() > 0 && shot.AverageLifeTime() > 0,
                "its first projectile needs a speed and a lifetime, which give a boss its range");
        // The cost has to be strictly lower, so a shot that takes exactly a whole magazine is a
        // fault.
        Require(gun->AmmunitionCost() < RobotMagazine, "a shot must cost less than a magazine");
        Require(gun->SoundShoot() && gun->SoundReload(), "a gun needs a soundShoot and a soundReload");
    }

    /// A boss would warn of such an action, and then press its module's button.
    void CheckBossUsages() {
        // An action with an active input may have any usage type. The others pass only with the
        // default value.
        for (const ActionConfiguration* action : _module.Actions())
            Require(action->IsActiveInputAction() || action->ActionUsageType() == ActionUsageType{},
                    "{} has no button, so its actionUsageType must be empty", action->AssetName());
    }

    static bool Runs(const SimpleExtensionModuleData& extension, std::string_view script) {
        return extension.RuntimeScript().Name() == script;
    }

    const CharacterModuleConfiguration& _module;
    const Skeleton& _rig;
    std::vector<std::string> _faults;
};

} // namespace

std::vector<std::string> FindModuleFaults(const CharacterModuleConfiguration& module) {
    return ModuleCheck(module).Run();
}

} // namespace halvorn
