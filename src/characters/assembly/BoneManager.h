#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Rotation.h"

#include <span>
#include <string>
#include <vector>

namespace halvorn {

class SceneObject;

/// Goes from bones to bind poses and back.
namespace BoneManager {

/// The bind pose that leaves a mesh on `root` as it is while the bone stays where it is now.
Mat4 CreateBoneBindPose(const SceneObject& bone, const SceneObject& root);
/// A bone's pose under its parent; without a parent's bind pose, under the mesh.
Mat4 GetLocalMatrix(const Mat4& bindPose, const Mat4& parentBindPose = Mat4{1});

Vec3 DecodePosition(const Mat4& matrix);
Quat DecodeRotation(const Mat4& matrix);
Vec3 DecodeScale(const Mat4& matrix);

} // namespace BoneManager

/// The local pose of one bone.
struct PoseTransform {
    std::string name;
    Vec3 position{};
    Quat rotation = NoRotation;
    Vec3 scale{1};

    void SetTransform(SceneObject& bone) const;
};

/// The local poses of a skeleton's bones.
struct RigPose {
    std::string Name;
    std::vector<PoseTransform> bonePoses;

    /// The pose in which a mesh was bound. Throws std::invalid_argument when the two lists differ in length.
    static RigPose Create(std::string name, std::span<const Handle<SceneObject>> bones,
                          std::span<const Mat4> bindPoses);
    /// The pose that the bones have now.
    static RigPose Create(std::string name, std::span<const Handle<SceneObject>> bones);

    /// Poses the objects of these names at or below `root`.
    void Apply(SceneObject& root) const;
};

} // namespace halvorn
