#pragma once

#include "engine/animation/Pose.h"

#include <vector>

namespace halvorn {

class AnimationClip;

/// The weighted mean of any number of clips on one rig.
class PoseMixer {
public:
    /// Starts an empty mix.
    void Begin(int boneCount);
    /// Mixes a clip in. Its phase counts whole lengths of the clip.
    void Add(const AnimationClip& clip, float phase, float weight);

    /// The sum of the weights so far. While it is 0 the mix means nothing.
    float Weight() const { return _weight; }
    std::span<BonePose> Mix() { return _mix; }

private:
    std::vector<BonePose> _mix;
    std::vector<BonePose> _sample;
    float _weight = 0;
};

} // namespace halvorn
