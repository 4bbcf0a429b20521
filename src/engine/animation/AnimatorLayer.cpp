/*
 * Turns a layer's text into a linked state machine and runs it. Link resolves the names of bones,
 * states and parameters to indices, and must come before Advance and Apply, which rely on them.
 * Advance picks a transition and moves the phases; Apply mixes the playing states and lays the
 * result over the pose from below. Both are const: what changes is the caller's fade, parameters,
 * mixer and pose.
 */
#include "engine/animation/AnimatorLayer.h"

#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/CrossFade.h"
#include "engine/animation/PoseMixer.h"
#include "engine/assets/Fields.h"
#include "engine/models/LineReader.h"
#include "engine/models/Skeleton.h"

#include <fmt/format.h>

#include <algorithm>

namespace halvorn {

void AnimatorLayer::State::Describe(Fields& fields) {
    FIELD(Name);
    Plays.Describe(fields);
}

bool AnimatorLayer::Condition::Holds(const AnimatorParameters& parameters) const {
    const float value = parameters[Parameter];
    // Values are compared exactly. "not C is 1 2" with C at 2 finds a match, which the negation
    // turns into false; with C at 3 it holds.
    return IsNegated != (Values.empty() ? value != 0 : std::ranges::count(Values, value) > 0);
}

void AnimatorLayer::Describe(Fields& fields) {
    FIELD(_weight).Min(0).Max(1);
    FIELD(_additive);
    FIELD(_steady);
    FIELD(_mask);
    FIELD(_states);
    FIELD(_transitions);
}

void AnimatorLayer::Link(const AnimatorParameters& parameters, const Skeleton& rig) {
    if (_states.empty()) {
        throw LineError("a layer needs a state");
    }
    _rig = &rig;
    for (const std::string& name : _mask) {
        _maskRoots.push_back(rig.Require(name));
    }
    // With the bones in the outer loop, a bone is listed once even when two mask roots lie above
    // it, so Apply does not blend it twice.
    for (int bone = 0; bone < rig.Count(); ++bone) {
        if (_mask.empty() || std::ranges::any_of(_maskRoots, [&](int root) { return rig.IsWithin(bone, root); })) {
            _maskedBones.push_back(bone);
        }
    }
    for (State& state : _states) {
        state.Plays.Link(parameters, rig);
    }
    for (const std::string& text : _transitions) {
        LineReader line(text);
        _ways.push_back(ReadTransition(line, parameters));
    }
}

AnimatorLayer::Transition AnimatorLayer::ReadTransition(LineReader& line, const AnimatorParameters& parameters) const {
    Transition way;
    const bool isFromAny = line.Accept("any");
    while (!line.Accept("->")) {
        way.From.push_back(RequireState(line.Word("\"->\"")));
    }
    way.To = RequireState(line.Word("a state"));
    // The target is left out so that "any -> Hit if Hurt" does not restart Hit on each frame that
    // Hurt stays set.
    for (int state = 0; isFromAny && state < std::ssize(_states); ++state) {
        if (state != way.To) {
            way.From.push_back(state);
        }
    }
    while (line.Accept(way.Conditions.empty() ? "if" : "and")) {
        Condition& condition = way.Conditions.emplace_back();
        condition.IsNegated = line.Accept("not");
        condition.Parameter = parameters.Require(line.Word("a parameter"));
        if (line.Accept("is")) {
            do {
                condition.Values.push_back(line.Number());
            } while (line.AtNumber());
        }
    }
    way.After = line.Accept("after") ? line.Number() : 0;
    way.Seconds = line.Accept("in") ? line.Number() : 0;
    line.ExpectEnd();
    return way;
}

int AnimatorLayer::RequireState(std::string_view name) const {
    const auto found = std::ranges::find(_states, name, &State::Name);
    if (found == _states.end()) {
        throw LineError(fmt::format("there is no state \"{}\"", name));
    }
    return static_cast<int>(found - _states.begin());
}

// The order of the transitions is their priority, as the first that fits wins. Phase counts plays,
// so an After of 1.5 waits for one and a half rounds of the current state; states that are fading
// out have no say.
const AnimatorLayer::Transition* AnimatorLayer::FindDue(const CrossFade& playing,
                                                        const AnimatorParameters& parameters) const {
    const auto holds = [&](const Condition& condition) { return condition.Holds(parameters); };
    const auto due = std::ranges::find_if(_ways, [&](const Transition& way) {
        return std::ranges::count(way.From, playing.Current().Index) > 0 && playing.Current().Phase >= way.After &&
               std::ranges::all_of(way.Conditions, holds);
    });
    return due == _ways.end() ? nullptr : &*due;
}

void AnimatorLayer::Advance(CrossFade& playing, AnimatorParameters& parameters, float deltaTime) const {
    if (const Transition* way = FindDue(playing, parameters)) {
        playing.Start(way->To, way->Seconds);
        // Parameters of any kind are marked here; ConsumeTriggers later resets just the triggers
        // among them.
        for (const Condition& condition : way->Conditions) {
            parameters.MarkUsed(condition.Parameter);
        }
    }
    playing.Advance(deltaTime);
    for (CrossFade::Entry& entry : playing.Entries()) {
        // A negative rate holds the state still. At a rate of 0.5, a frame of 0.02 s adds 0.01 of
        // a play.
        entry.Phase += std::max(_states[entry.Index].Plays.Rate(parameters), 0.0f) * deltaTime;
    }
}

void AnimatorLayer::Apply(const CrossFade& playing, const AnimatorParameters& parameters, float weight,
                          PoseMixer& mixer, std::span<BonePose> pose) const {
    mixer.Begin(_rig->Count());
    for (const CrossFade::Entry& entry : playing.Entries()) {
        _states[entry.Index].Plays.AddTo(mixer, parameters, entry.Phase, entry.Weight * weight);
    }
    if (mixer.Weight() <= 0) {
        return;
    }
    const std::span<BonePose> mix = mixer.Mix();
    // This changes the mix and reads the parents from the pose, so it has to come before the
    // blending below.
    if (_steady) {
        SteadyMaskRoots(mix, pose);
    }
    for (const int bone : _maskedBones) {
        pose[bone] = (_additive ? Add : Blend)(pose[bone], mix[bone], mixer.Weight());
    }
}

// Gathers the rotations of all bones above a root and takes them off the clip's, so that parents
// and root together give the clip's rotation. With the body turned by 30 degrees and the clip at
// 10 about the same axis, the root gets -20, and 30 - 20 is 10 again. A root without a parent
// stays as it is.
void AnimatorLayer::SteadyMaskRoots(std::span<BonePose> mix, std::span<const BonePose> pose) const {
    for (const int root : _maskRoots) {
        Quat body = NoRotation;
        for (int bone = (*_rig)[root].Parent; bone >= 0; bone = (*_rig)[bone].Parent) {
            body = pose[bone].Rotation * body;
        }
        mix[root].Rotation = Inverse(body) * mix[root].Rotation;
    }
}

} // namespace halvorn
