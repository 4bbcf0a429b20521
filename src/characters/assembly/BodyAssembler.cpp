#include "characters/assembly/BodyAssembler.h"

#include "characters/assembly/MergeLoopWorker.h"
#include "characters/assembly/ModuleLibrary.h"
#include "core/utils/TransformUtils.h"
#include "data/collectables/ModuleData.h"
#include "engine/base/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/models/Model.h"
#include "engine/models/ModelRenderer.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {
namespace {

using enum CharacterModuleType;

/// Where a module is welded to the one it hangs from. The loop on either side has the type of the former.
struct Seam {
    CharacterModuleType Attached;
    CharacterModuleType Slave;
};

/// Apart from the legs', each seam comes after the one that places its slave.
constexpr std::array<Seam, 6> Seams{
    {{Legs, Torso}, {Head, Torso}, {LeftArm, Torso}, {RightArm, Torso}, {LeftHand, LeftArm}, {RightHand, RightArm}}};

/// From the root of the skeleton outwards, because a graft replaces everything below its bone.
constexpr std::array GraftOrder{Legs, Torso, Head, LeftArm, RightArm, LeftHand, RightHand};
/// Every module before the one it hangs from, which has yet to make the moves that the weld asks of it.
constexpr std::array WeldOrder{Legs, Head, LeftHand, RightHand, LeftArm, RightArm, Torso};

/// Out of the tree at once, so that no search by name finds it for the rest of the frame.
void Discard(SceneObject& object) {
    object.SetParent(nullptr, KeepPose::Local);
    object.Destroy();
}

} // namespace

const EdgeLoop* BodyAssembler::Part::Loop(CharacterModuleType joint) const {
    return Prepared->Topology.GetSharedEdgeLoop(joint);
}

BodyAssembler::BodyAssembler(SceneObject& robot, SceneObject& rig, std::span<const std::string> boneMapping,
                             const Material* material)
    : _robot(robot), _rig(rig), _boneMapping(boneMapping), _material(material) {
    rig.ForEachInSubtree([&](const SceneObject& bone) { _tPoseRotation[bone.Name()] = bone.Rotation(); });
}

PerBodyModule<SceneObject*> BodyAssembler::Assemble(const PerBodyModule<const CharacterModuleData*>& modules) {
    PerBodyModule<SceneObject*> objects{};
    for (const CharacterModuleType type : GraftOrder) {
        SpawnBodyPart(_parts[type], *modules[type]);
        objects[type] = &_parts[type].Renderer->Owner();
    }
    ArrangeBodyParts();
    PrepareModifiers();
    ConnectBodyParts();
    SetMoveModifiers();
    RunModifiers();
    ApplySkeletonTranslations();
    ApplyBones();
    UpdateBindPoses();
    return objects;
}

void BodyAssembler::SpawnBodyPart(Part& part, const CharacterModuleData& module) {
    const Model& model = *module.GetModel();
    SceneObject& object = _robot.CreateChild(model.AssetName());
    part.SkeletonRoot = &object.CreateChild("Skeleton");
    part.OwnMesh = std::make_shared<Mesh>(*model.SharedMesh());
    part.Renderer = &object.AddComponent<SkinnedMeshRenderer>();
    part.Renderer->SetBones(CreateBones(model.Bones(), *part.SkeletonRoot));
    part.Renderer->SetMesh(part.OwnMesh);
    part.Renderer->SetMaterial(_material);
    part.Prepared = &ModuleLibrary::Instance()->Prepare(module, part.Renderer->Bones());
    part.Prepared->RestPose.Apply(*part.SkeletonRoot);
}

void BodyAssembler::ArrangeBodyParts() {
    for (const auto [attached, slave] : Seams) {
        // The legs stand on the floor, so at the waist it is the torso that moves.
        const bool isWaist = attached == Legs;
        const Part& fixed = _parts[isWaist ? attached : slave];
        Part& moved = _parts[isWaist ? slave : attached];
        moved.Correction = fixed.Correction;
        if (fixed.Loop(attached) && moved.Loop(attached))
            moved.Correction += fixed.Loop(attached)->Pivot - moved.Loop(attached)->Pivot;
    }
    for (const Part& part : _parts) {
        SceneObject& rootBone = *part.Renderer->Bones().front();
        rootBone.SetLocalPosition(rootBone.LocalPosition() + part.Correction);
    }
}

void BodyAssembler::PrepareModifiers() {
    for (Part& part : _parts)
        part.Modifiers.AttachToMesh(part.Prepared->Topology, *part.OwnMesh, part.Renderer->Bones(),
                                    part.SkeletonRoot->Rotation());
}

void BodyAssembler::ConnectBodyParts() {
    for (const CharacterModuleType type : {Torso, LeftArm, RightArm}) {
        MeshWorker& chain = _parts[type].Modifiers;
        _parts[type].Slave = &chain.AttachModifier<SlaveLoopWorker>(chain.GetCurrentModifications());
    }
    for (const auto [attached, slave] : Seams) {
        // A module that has lost a seam may pass for another type, and would then be welded by the wrong one.
        const bool isIntact = _parts[attached].Prepared->Topology.ModuleType() == attached;
        _parts[attached].Modifiers.AttachModifier<MergeLoopWorker>(isIntact ? _parts[slave].Loop(attached) : nullptr,
                                                                   *_parts[slave].Slave);
    }
}

void BodyAssembler::SetMoveModifiers() {
    for (Part& part : _parts)
        part.Modifiers.AttachModifier<TranslateMeshWorker>(part.Correction, part.SkeletonRoot->Rotation());
}

void BodyAssembler::RunModifiers() {
    for (const CharacterModuleType type : WeldOrder)
        _parts[type].Modifiers.ModifyMesh();
}

void BodyAssembler::ApplySkeletonTranslations() {
    for (const CharacterModuleType type : GraftOrder) {
        const Part& part = _parts[type];
        const std::string& name = _boneMapping[ToIndex(type)];
        SceneObject* rigBone = TransformUtils::Find(_rig, name, true);
        SceneObject* moduleBone = TransformUtils::Find(*part.SkeletonRoot, name, true);
        if (rigBone && moduleBone) {
            moduleBone->SetParent(rigBone->Parent());
            Discard(*rigBone);
        } else {
            Log::Error("Module bone not found for {} and bone {}", part.Renderer->Owner().Name(), name);
        }
        Discard(*part.SkeletonRoot);
    }
}

void BodyAssembler::ApplyBones() {
    for (const Part& part : _parts) {
        auto bones = part.Renderer->Bones();
        for (Handle<SceneObject>& bone : bones)
            if (SceneObject* rigBone = _rig.Find(bone->Name()))
                bone = rigBone;
        part.Renderer->SetBones(std::move(bones));
    }
}

void BodyAssembler::UpdateBindPoses() {
    for (const Part& part : _parts)
        for (size_t i = 0; i < part.OwnMesh->BindPoses.size(); ++i)
            part.OwnMesh->BindPoses[i] =
                BoneManager::CreateBoneBindPose(*part.Renderer->Bones()[i], part.Renderer->Owner());
}

SceneObject& BodyAssembler::SpawnSkinnedExtension(const SkinnedExtensionModuleData& extension) {
    const Model& model = *extension.GetModel();
    const Part& below = _parts[SkinnedExtensionType(*model.SharedMesh(), ClosestBonesOf(model), NoRotation)];
    // It keeps its own bind poses, which carry it along to wherever the joints have gone.
    auto& renderer = _robot.CreateChild(model.AssetName()).AddComponent<SkinnedMeshRenderer>();
    renderer.SetBones(below.Renderer->Bones());
    renderer.SetMesh(model.SharedMesh());
    renderer.SetMaterial(_material);
    return renderer.Owner();
}

void BodyAssembler::SetToTPose() {
    _rig.ForEachInSubtree([&](SceneObject& bone) {
        if (const auto rotation = _tPoseRotation.find(bone.Name()); rotation != _tPoseRotation.end() && &bone != &_rig)
            bone.SetRotation(rotation->second);
    });
}

} // namespace halvorn
