#pragma once

#include "characters/assembly/MeshWorker.h"

#include <memory>

namespace halvorn {

class CharacterModuleData;
class Material;
class SkinnedExtensionModuleData;
class SkinnedMeshRenderer;
struct PreparedModule;

/// Makes one body out of seven modules that were each modelled on a skeleton of their own. It stacks them up from the
/// legs, welds their seams, and gives the robot's rig each module's bones, and with them its proportions.
class BodyAssembler {
public:
    /// `rig` holds the robot's bones, at rest. `boneMapping` names the bone at which each module's share begins.
    BodyAssembler(SceneObject& robot, SceneObject& rig, std::span<const std::string> boneMapping,
                  const Material* material);

    /// Gives the object that draws each module.
    PerBodyModule<SceneObject*> Assemble(const PerBodyModule<const CharacterModuleData*>& modules);
    /// Lays an extension over the assembled body.
    SceneObject& SpawnSkinnedExtension(const SkinnedExtensionModuleData& extension);
    /// Turns every bone as it was in the robot's own rig.
    void SetToTPose();

private:
    /// One body module during the build.
    struct Part {
        SkinnedMeshRenderer* Renderer = nullptr;
        /// Holds the module's own skeleton.
        SceneObject* SkeletonRoot = nullptr;
        const PreparedModule* Prepared = nullptr;
        std::shared_ptr<Mesh> OwnMesh;
        /// The move that brings its seam to its neighbour's.
        Vec3 Correction{};
        MeshWorker Modifiers;
        /// Only on a module that others hang from.
        SlaveLoopWorker* Slave = nullptr;

        const EdgeLoop* Loop(CharacterModuleType joint) const;
    };

    void SpawnBodyPart(Part& part, const CharacterModuleData& module);
    void ArrangeBodyParts();
    void PrepareModifiers();
    void ConnectBodyParts();
    void SetMoveModifiers();
    void RunModifiers();
    void ApplySkeletonTranslations();
    void ApplyBones();
    void UpdateBindPoses();

    SceneObject& _robot;
    SceneObject& _rig;
    std::span<const std::string> _boneMapping;
    const Material* _material;
    std::map<std::string, Quat, std::less<>> _tPoseRotation;
    PerBodyModule<Part> _parts;
};

} // namespace halvorn
