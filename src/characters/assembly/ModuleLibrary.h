#pragma once

#include "characters/assembly/BoneManager.h"
#include "characters/assembly/ModuleTopology.h"
#include "engine/base/Singleton.h"

#include <map>

namespace halvorn {

class CharacterModuleData;
class Model;

/// What the assembly has worked out about a body module. Every robot that wears the module shares it.
struct PreparedModule {
    ModuleTopology Topology;
    RigPose RestPose;
};

/// Prepares each body module the first time that a robot wears it, and keeps the result.
class ModuleLibrary : public Singleton<ModuleLibrary> {
public:
    /// `bones` is a copy of the module's skeleton, in any pose.
    const PreparedModule& Prepare(const CharacterModuleData& module, std::span<const Handle<SceneObject>> bones);

private:
    std::map<const CharacterModuleData*, PreparedModule> _modules;
};

/// Where each body module begins on a model's skeleton, which must have a robot's bones.
PerBodyModule<Vec3> ClosestBonesOf(const Model& model);

/// Finds the seams of a module's model.
ModuleTopology TopologyOf(const CharacterModuleData& module);

} // namespace halvorn
