/*
 * Converts between bind poses, local bone transforms and named pose lists. A bone's local matrix
 * comes from its own bind pose and its parent's, and is then split into position, rotation and
 * scale. A RigPose gathers these per bone, from bind poses or from the bones as they stand, and
 * writes them back by name.
 */
#include "characters/assembly/BoneManager.h"

#include "engine/scene/SceneObject.h"

#include <fmt/core.h>
#include <glm/matrix.hpp>

#include <algorithm>
#include <stdexcept>

namespace halvorn {
namespace BoneManager {

Mat4 CreateBoneBindPose(const SceneObject& bone, const SceneObject& root) {
    return glm::inverse(bone.WorldMatrix()) * root.WorldMatrix();
}

Mat4 GetLocalMatrix(const Mat4& bindPose, const Mat4& parentBindPose) {
    // With a bind pose of inverse(bone) * mesh, the mesh terms cancel and leave inverse(parent) *
    // bone. For plain shifts, a bone at x = 5 under a parent at x = 3 has bind poses of -5 and -3,
    // which gives -3 + 5 = 2.
    return parentBindPose * glm::inverse(bindPose);
}

Vec3 DecodePosition(const Mat4& matrix) {
    return Vec3(matrix[3]);
}

Quat DecodeRotation(const Mat4& matrix) {
    return LookRotation(Vec3(matrix[2]), Vec3(matrix[1]));
}

Vec3 DecodeScale(const Mat4& matrix) {
    return {Length(matrix[0]), Length(matrix[1]), Length(matrix[2])};
}

} // namespace BoneManager

void PoseTransform::SetTransform(SceneObject& bone) const {
    bone.SetLocalPose(position, rotation);
    bone.SetLocalScale(scale);
}

RigPose RigPose::Create(std::string name, std::span<const Handle<SceneObject>> bones, std::span<const Mat4> bindPoses) {
    using namespace BoneManager;
    if (bones.size() != bindPoses.size())
        throw std::invalid_argument(fmt::format(
            "Cannot create Pose as bone- ({}) and bindPose count ({}) do not match!", bones.size(), bindPoses.size()));
    RigPose pose{std::move(name), {}};
    for (size_t i = 0; i < bones.size(); ++i) {
        const SceneObject* parent = bones[i]->Parent();
        // The parent is looked up by name within the list, so a bone whose parent is not listed is
        // posed relative to the mesh.
        const auto above =
            std::ranges::find_if(bones, [&](auto bone) { return parent && bone->Name() == parent->Name(); });
        const Mat4 local =
            GetLocalMatrix(bindPoses[i], above == bones.end() ? Mat4{1} : bindPoses[above - bones.begin()]);
        pose.bonePoses.push_back({bones[i]->Name(), DecodePosition(local), DecodeRotation(local), DecodeScale(local)});
    }
    return pose;
}

RigPose RigPose::Create(std::string name, std::span<const Handle<SceneObject>> bones) {
    RigPose pose{std::move(name), {}};
    for (const auto& bone : bones)
        pose.bonePoses.push_back({bone->Name(), bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale()});
    return pose;
}

void RigPose::Apply(SceneObject& root) const {
    for (const PoseTransform& pose : bonePoses)
        if (SceneObject* bone = root.Find(pose.name))
            pose.SetTransform(*bone);
}

} // namespace halvorn
