/*
 * Plays a tree of motions whose leaves are clips and whose inner nodes blend two neighbouring
 * entries. Link comes first, since it turns parameter names into the indices that the other
 * methods read. Rate tells how fast the phase should advance, and AddTo hands the weighted clips
 * to a PoseMixer. Both pick their pair through Choose.
 */
#include "engine/animation/Motion.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/PoseMixer.h"
#include "engine/assets/Fields.h"
#include "engine/models/LineReader.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn {

void Motion::Describe(Fields& fields) {
    FIELD(_at);
    FIELD(_clip);
    FIELD(_speed).Min(0);
    FIELD(_speedBy);
    FIELD(_by);
    FIELD(_blend);
}

void Motion::Link(const AnimatorParameters& parameters, const Skeleton& rig) {
    if (_clip && &_clip->Rig() != &rig) {
        throw LineError(fmt::format("the clip \"{}\" is for another rig", _clip->AssetName()));
    }
    if (!_speedBy.empty()) {
        _speedParameter = parameters.Require(_speedBy);
    }
    if (_blend.empty()) {
        return;
    }
    // Choose searches the entries by halves, which works only while _at never falls from one to
    // the next.
    if (_clip || !std::ranges::is_sorted(_blend, {}, &Motion::_at)) {
        throw LineError("a blend has no clip of its own, and its entries come in rising order of \"at\"");
    }
    LineReader names(_by);
    _parameter = parameters.Require(names.Word("the parameter to blend by"));
    // A single word in _by leaves this at -1, and Choose then takes the parameter's plain value
    // instead of a heading.
    _forwardParameter = names.AtEnd() ? -1 : parameters.Require(names.Peek());
    for (Motion& motion : _blend) {
        motion.Link(parameters, rig);
    }
}

float Motion::Rate(const AnimatorParameters& parameters) const {
    const float speed = _speed * (_speedParameter < 0 ? 1 : parameters[_speedParameter]);
    if (_blend.empty()) {
        // Counted in clip lengths: a clip of length 2 at speed 1 has a rate of 0.5.
        return _clip ? speed / _clip->Length() : 0;
    }
    const Pair pair = Choose(parameters);
    // Rates of 1 and 2 with a share of 0.25 give 1.25, while 0 and 2 give 2 at any share.
    const float first = pair.First.Rate(parameters);
    const float second = pair.Second.Rate(parameters);
    // Blending towards nothing weakens a motion; it does not slow it down.
    return speed * (first == 0 || second == 0 ? first + second : Lerp(first, second, pair.Share));
}

void Motion::AddTo(PoseMixer& mixer, const AnimatorParameters& parameters, float phase, float weight) const {
    if (_clip) {
        mixer.Add(*_clip, phase, weight);
    } else if (!_blend.empty() && weight > 0) {
        const Pair pair = Choose(parameters);
        pair.First.AddTo(mixer, parameters, phase, weight * (1 - pair.Share));
        pair.Second.AddTo(mixer, parameters, phase, weight * pair.Share);
    }
}

// Needs a blend that is not empty. With entries at 0, 1 and 3, a value of 1.5 picks those at 1 and
// 3 with a share of 0.25. Below the first entry, or from the last one on, both sides are the same
// entry.
Motion::Pair Motion::Choose(const AnimatorParameters& parameters) const {
    const float value = _forwardParameter < 0 ? parameters[_parameter]
                                              : Yaw(Vec3(parameters[_parameter], 0, parameters[_forwardParameter]));
    const auto above = std::ranges::upper_bound(_blend, value, {}, &Motion::_at);
    const Motion& first = above == _blend.begin() ? *above : *(above - 1);
    const Motion& second = above == _blend.end() ? first : *above;
    return {first, second, InverseLerp(first._at, second._at, value)};
}

} // namespace halvorn
