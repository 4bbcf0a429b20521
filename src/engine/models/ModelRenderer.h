#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace halvorn {

class Fields;
class Material;
class MeshRenderer;
class Model;
class Skeleton;

/// Makes an object below `parent` for each bone, at rest, and returns them in the skeleton's order. An object below
/// `parent` that already has a bone's name becomes that bone, so a template can hang things on one or refer to it.
std::vector<Handle<SceneObject>> CreateBones(const Skeleton& skeleton, SceneObject& parent);

/// Gives an object a renderer of a model. For a model with bones it is a SkinnedMeshRenderer, and the bones are made
/// below `boneParent`, or else below the object itself.
MeshRenderer& ShowModel(SceneObject& object, const Model& model, const Material* material,
                        SceneObject* boneParent = nullptr);

/// Shows a model in a template: when it wakes, it gives its object the model's bones and a renderer. For a rig it
/// makes the bones alone.
class ModelRenderer : public Component {
public:
    struct Settings {
        const Model* _model = nullptr;
        /// "materials/prop" unless another is named.
        const Material* _material = nullptr;

        void Describe(Fields& fields);
    };

    explicit ModelRenderer(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

    const Model& ShownModel() const { return *_settings._model; }

protected:
    void Wake() override;

private:
    Settings _settings;
};

} // namespace halvorn
