#pragma once

#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace halvorn {

class LineReader;
class Skeleton;

/// A bone in a key, as it was written. Turns stay Euler degrees until they are sampled, so a key can ask for more
/// than half a turn.
struct KeyedBone {
    Vec3 Move{0};
    Vec3 Turn{0};
    Vec3 Size{1};

    bool operator==(const KeyedBone&) const = default;
};

/// How a key is reached from the one before. Smooth flows through keys without overshooting them.
enum class Easing { Smooth, Linear, In, Out, Step };

/// The whole figure at one moment of a clip.
struct KeyPose {
    /// 0 is the clip's start and 1 its end.
    float Phase = 0;
    Easing Ease = Easing::Smooth;
    /// One for each bone of the rig.
    std::vector<KeyedBone> Bones;
};

/// Reads the lines of a clip. All of it throws a LineError for a faulty line.
namespace KeyScript {

/// Applies "Bone x y z, *Hand move x y z size s, ..." to the bones. A star stands for both sides.
void ReadChanges(LineReader& line, const Skeleton& rig, std::span<KeyedBone> bones);

/// Reads "phase [easing]: changes". A key starts as the one before it, unless it begins with "rest", "copy phase"
/// or "mirror phase".
KeyPose ReadKey(LineReader& line, const Skeleton& rig, std::span<const KeyedBone> stance,
                std::span<const KeyPose> earlier);

/// The same pose with left and right exchanged.
std::vector<KeyedBone> Mirrored(std::span<const KeyedBone> bones, const Skeleton& rig);

} // namespace KeyScript
} // namespace halvorn
