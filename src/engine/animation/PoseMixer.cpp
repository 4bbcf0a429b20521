/*
 * Keeps a running weighted mean of clips: Begin clears the weight, then each Add with a positive
 * weight samples a clip and blends it in.
 */
#include "engine/animation/PoseMixer.h"

#include "engine/animation/AnimationClip.h"

namespace halvorn {

void PoseMixer::Begin(int boneCount) {
    _mix.resize(boneCount);
    _sample.resize(boneCount);
    _weight = 0;
}

void PoseMixer::Add(const AnimationClip& clip, float phase, float weight) {
    if (weight <= 0) {
        return;
    }
    const bool isFirst = _weight == 0;
    _weight += weight;
    clip.Sample(phase, isFirst ? _mix : _sample);
    for (size_t bone = 0; !isFirst && bone < _mix.size(); ++bone) {
        // Weights 1, 1 and 2 give the later clips shares of 1/2 and 1/2, which leaves 1/4, 1/4 and
        // 1/2 in the mix.
        _mix[bone] = Blend(_mix[bone], _sample[bone], weight / _weight);
    }
}

} // namespace halvorn
