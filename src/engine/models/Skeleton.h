#pragma once

#include "engine/math/Math.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {

/// A joint at rest. Every bone rests unrotated and unscaled, which is what lets figures of any proportions share clips.
struct Bone {
    std::string Name;
    /// Index of an earlier bone, or -1 for a root.
    int Parent = -1;
    /// In model space.
    Vec3 Position{0};
};

/// The bones of a model, parents before their children.
class Skeleton {
public:
    std::span<const Bone> Bones() const { return _bones; }
    int Count() const { return static_cast<int>(_bones.size()); }
    const Bone& operator[](int index) const { return _bones[static_cast<size_t>(index)]; }

    /// The index of a bone, or -1.
    int Find(std::string_view name) const;
    /// The index of a bone that a line names; throws a LineError when there is none.
    int Require(std::string_view name) const;
    /// True for the ancestor itself and for everything below it.
    bool IsWithin(int bone, int ancestor) const;
    /// The rest position seen from the parent.
    Vec3 LocalPosition(int bone) const;
    /// How high the first bone off the floor is, or 1. A clip's movements are scaled by it from figure to figure.
    float Stature() const;

    void Add(Bone bone) { _bones.push_back(std::move(bone)); }
    /// Moves a joint and takes everything below it along.
    void Move(int bone, Vec3 position);

private:
    std::vector<Bone> _bones;
};

/// "LeftHand" for "RightHand" and the reverse; any other name as it is.
std::string OtherSide(std::string_view boneName);

} // namespace halvorn
