#pragma once

#include "engine/animation/Pose.h"
#include "engine/base/Handle.h"

#include <vector>

namespace halvorn {

class SceneObject;

/// Ties the bones of a rig to the scene objects of the same names, which may have any proportions, and poses them.
class BoneBinding {
public:
    /// Finds the bones below `root` and takes where they are now as their rest. Bones that are missing are left out.
    void Bind(const Skeleton& rig, SceneObject& root);
    bool IsBound() const { return !_bones.empty(); }

    /// The object of a bone, or null.
    SceneObject* Find(int bone) const;
    /// How much larger this figure is than the rig; offsets are scaled by it.
    float Scale() const { return _scale; }
    void Apply(int bone, const BonePose& pose) const;

private:
    struct Bound {
        Handle<SceneObject> Joint;
        Vec3 RestPosition{0};
    };

    std::vector<Bound> _bones;
    float _scale = 1;
};

} // namespace halvorn
