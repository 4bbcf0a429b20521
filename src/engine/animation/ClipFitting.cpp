/*
 * Poses a figure's skeleton with a clip that may be made for another rig: the constructor pairs
 * the bones by name, IsComplete checks the pairs, and Skin samples the clip and builds the
 * matrices from the root down.
 */
#include "engine/animation/ClipFitting.h"

#include "engine/animation/AnimationClip.h"
#include "engine/models/Skeleton.h"

#include <algorithm>

namespace halvorn {

ClipFitting::ClipFitting(const AnimationClip& clip, const Skeleton& figure)
    : _clip(clip), _figure(figure), _sample(clip.Rig().Count()) {
    for (const Bone& bone : figure.Bones()) {
        _sources.push_back(clip.Rig().Find(bone.Name));
    }
}

bool ClipFitting::IsComplete() const {
    for (int bone = 0; bone < _clip.Rig().Count(); ++bone) {
        if (_clip.Moves(bone) && std::ranges::count(_sources, bone) == 0) {
            return false;
        }
    }
    return true;
}

void ClipFitting::Skin(float phase, std::span<Mat4> matrices) {
    _clip.Sample(phase, _sample);
    const float scale = _figure.Stature() / _clip.Rig().Stature();
    for (int index = 0; index < _figure.Count(); ++index) {
        const Bone& bone = _figure[index];
        const BonePose pose = _sources[index] < 0 ? BonePose() : _sample[_sources[index]];
        // Read from the right: the joint goes to the origin, is scaled and turned there, and
        // returns to its place plus the offset.
        const Mat4 aboutJoint = ComposeMatrix(bone.Position + pose.Offset * scale, pose.Rotation, pose.Scale) *
                                ComposeMatrix(-bone.Position, NoRotation);
        // The parent's matrix must be written already, so parents have to come first in the
        // skeleton.
        matrices[index] = bone.Parent < 0 ? aboutJoint : matrices[bone.Parent] * aboutJoint;
    }
}

} // namespace halvorn
