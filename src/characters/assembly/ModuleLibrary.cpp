/*
 * Works out the seams and the rest pose of a body module once and hands out the stored result from
 * then on.
 */
#include "characters/assembly/ModuleLibrary.h"

#include "data/collectables/ModuleData.h"
#include "engine/models/Model.h"

namespace halvorn {

const PreparedModule& ModuleLibrary::Prepare(const CharacterModuleData& module,
                                             std::span<const Handle<SceneObject>> bones) {
    // Modules are told apart by address, and `bones` is read only on the first call for each. The
    // returned reference stays good when more modules are added, because a map does not move its
    // entries.
    if (!_modules.contains(&module)) {
        const Model& model = *module.GetModel();
        _modules.emplace(&module, PreparedModule{TopologyOf(module), RigPose::Create(model.AssetName(), bones,
                                                                                     model.SharedMesh()->BindPoses)});
    }
    return _modules.at(&module);
}

PerBodyModule<Vec3> ClosestBonesOf(const Model& model) {
    return {Undersuit::Joints(model.Bones())};
}

ModuleTopology TopologyOf(const CharacterModuleData& module) {
    const Model& model = *module.GetModel();
    // No rotation is needed, since the joints come from the same model as the mesh.
    ModuleTopology topology(*model.SharedMesh(), ClosestBonesOf(model), NoRotation, model.AssetName());
    for (int index = 0; index < BodyModuleTypeCount; ++index) {
        const auto joint = static_cast<CharacterModuleType>(index);
        topology.SetUseOtherWeights(joint, module.UseOtherWeights(joint));
    }
    return topology;
}

} // namespace halvorn
