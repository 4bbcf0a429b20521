/*
 * Looks up and moves joints in a flat list of bones. The searches up and down the tree rely on
 * parents standing before their children, and positions are absolute, so moving a joint has to
 * shift its descendants as well.
 */
#include "engine/models/Skeleton.h"

#include "engine/models/LineReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn {

int Skeleton::Find(std::string_view name) const {
    const auto found = std::ranges::find(_bones, name, &Bone::Name);
    return found == _bones.end() ? -1 : static_cast<int>(found - _bones.begin());
}

int Skeleton::Require(std::string_view name) const {
    const int index = Find(name);
    if (index < 0) {
        throw LineError(fmt::format("there is no bone \"{}\"", name));
    }
    return index;
}

bool Skeleton::IsWithin(int bone, int ancestor) const {
    // A parent's index is lower than its child's, so the climb can stop as soon as it reaches or
    // passes the ancestor. A root leads to -1, which ends it too.
    while (bone > ancestor) {
        bone = (*this)[bone].Parent;
    }
    return bone == ancestor;
}

Vec3 Skeleton::LocalPosition(int bone) const {
    const Bone& joint = (*this)[bone];
    return joint.Parent < 0 ? joint.Position : joint.Position - (*this)[joint.Parent].Position;
}

float Skeleton::Stature() const {
    // First means first in the list, not the lowest one.
    const auto raised = std::ranges::find_if(_bones, [](const Bone& bone) { return bone.Position.y > 0; });
    return raised == _bones.end() ? 1 : raised->Position.y;
}

void Skeleton::Move(int bone, Vec3 position) {
    const Vec3 shift = position - (*this)[bone].Position;
    // Descendants can only come later in the list. They all get the same shift, so their local
    // positions stay as they were.
    for (int other = bone; other < Count(); ++other) {
        if (IsWithin(other, bone)) {
            _bones[static_cast<size_t>(other)].Position += shift;
        }
    }
}

std::string OtherSide(std::string_view boneName) {
    constexpr std::string_view Left = "Left";
    constexpr std::string_view Right = "Right";
    // Only the start of the name counts: "LeftArm" becomes "RightArm", but "ArmLeft" stays.
    if (boneName.starts_with(Left)) {
        return std::string(Right).append(boneName.substr(Left.size()));
    }
    if (boneName.starts_with(Right)) {
        return std::string(Left).append(boneName.substr(Right.size()));
    }
    return std::string(boneName);
}

} // namespace halvorn
