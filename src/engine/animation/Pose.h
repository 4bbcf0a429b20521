#pragma once

#include "engine/math/Math.h"

#include <span>

namespace halvorn {

class Skeleton;

/// How far a bone is from its rest, seen from its parent.
struct BonePose {
    Vec3 Offset{0};
    Quat Rotation = NoRotation;
    Vec3 Scale{1};
};

/// `share` of the way from one pose to another.
BonePose Blend(const BonePose& from, const BonePose& to, float share);

/// A pose with `share` of another's departure from rest on top.
BonePose Add(const BonePose& base, const BonePose& extra, float share);

} // namespace halvorn
