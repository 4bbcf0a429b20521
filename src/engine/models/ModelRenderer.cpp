/*
 * Puts a model into the scene by giving an object a renderer and, for a model with bones, an
 * object for each bone. ModelRenderer does so when it wakes, through ShowModel; a model without
 * triangles gets its bones alone, through CreateBones.
 */
#include "engine/models/ModelRenderer.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/models/Model.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

std::vector<Handle<SceneObject>> CreateBones(const Skeleton& skeleton, SceneObject& parent) {
    std::vector<Handle<SceneObject>> bones;
    for (int index = 0; index < skeleton.Count(); ++index) {
        const Bone& bone = skeleton[index];
        // Relies on parents standing before their children in the skeleton, so that the parent's
        // object is already in the list. A negative parent marks a root.
        SceneObject& above = bone.Parent < 0 ? parent : *bones[bone.Parent];
        SceneObject* joint = parent.Find(bone.Name);
        // The parent itself may bear the bone's name, but it cannot become its own child.
        if (joint && joint != &parent) {
            joint->SetParent(&above, KeepPose::Local);
        } else {
            joint = &above.CreateChild(bone.Name);
            joint->SetLayer(parent.Layer());
        }
        // Adopted objects are put at rest too, whatever pose the template gave them.
        joint->SetLocalPose(skeleton.LocalPosition(index), NoRotation);
        bones.emplace_back(joint);
    }
    return bones;
}

MeshRenderer& ShowModel(SceneObject& object, const Model& model, const Material* material, SceneObject* boneParent) {
    MeshRenderer* renderer = nullptr;
    if (model.Bones().Count() > 0) {
        auto& skinned = object.AddComponent<SkinnedMeshRenderer>();
        // The order of these objects has to match the mesh, whose bind poses and weights follow
        // the skeleton's bone indices.
        skinned.SetBones(CreateBones(model.Bones(), boneParent ? *boneParent : object));
        renderer = &skinned;
    } else {
        renderer = &object.AddComponent<MeshRenderer>();
    }
    renderer->SetMesh(model.SharedMesh());
    renderer->SetMaterial(material);
    return *renderer;
}

void ModelRenderer::Settings::Describe(Fields& fields) {
    _material = AssetCatalog::Instance()->Find<Material>("materials/prop");
    FIELD(_model).Required();
    FIELD(_material);
}

void ModelRenderer::Wake() {
    if (ShownModel().SharedMesh()->TriangleCount() > 0) {
        ShowModel(Owner(), ShownModel(), _settings._material);
    } else {
        CreateBones(ShownModel().Bones(), Owner());
    }
}

} // namespace halvorn
