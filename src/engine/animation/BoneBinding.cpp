/*
 * Matches the bones of a rig to scene objects by name, measures the figure against the rig, and
 * then writes poses as offsets from each joint's rest.
 */
#include "engine/animation/BoneBinding.h"

#include "engine/models/Skeleton.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace halvorn {

void BoneBinding::Bind(const Skeleton& rig, SceneObject& root) {
    const std::vector<Bound> earlier = std::exchange(_bones, {});
    Skeleton figure;
    for (const Bone& bone : rig.Bones()) {
        Bound bound{.Joint = root.Find(bone.Name)};
        if (bound.Joint) {
            // A joint that was bound before may be in the middle of a clip, and not at its rest.
            const auto known =
                std::ranges::find(earlier, bound.Joint.Get(), [](const Bound& b) { return b.Joint.Get(); });
            bound.RestPosition = known == earlier.end() ? bound.Joint->LocalPosition() : known->RestPosition;
        }
        // A missing bone is pushed too, so that indices match the rig's; Find gives null for it
        // and Apply does nothing.
        _bones.push_back(bound);
        // Adds up the rest positions from the root down, which needs parents to come before their
        // children.
        figure.Add({.Position = bound.RestPosition + (bone.Parent < 0 ? Vec3(0) : figure[bone.Parent].Position)});
    }
    // A stature of 3 against 2 gives 1.5, so an offset of 0.1 moves a joint by 0.15.
    _scale = figure.Stature() / rig.Stature();
}

SceneObject* BoneBinding::Find(int bone) const {
    return bone >= 0 && bone < std::ssize(_bones) ? _bones[bone].Joint.Get() : nullptr;
}

void BoneBinding::Apply(int bone, const BonePose& pose) const {
    if (SceneObject* joint = Find(bone)) {
        joint->SetLocalPose(_bones[bone].RestPosition + pose.Offset * _scale, pose.Rotation);
        joint->SetLocalScale(pose.Scale);
    }
}

} // namespace halvorn
