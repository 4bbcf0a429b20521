#pragma once

#include "engine/animation/Motion.h"
#include "engine/animation/Pose.h"

namespace halvorn {

class CrossFade;
class LineReader;

/// One state machine of a controller, laid over the layers before it. It is shared by all who play the controller:
/// where each of them stands is in a CrossFade of their own.
class AnimatorLayer {
public:
    void Describe(Fields& fields);
    /// Reads the mask and the transitions; throws a LineError for a fault.
    void Link(const AnimatorParameters& parameters, const Skeleton& rig);

    float StartWeight() const { return _weight; }
    std::string_view StateName(int state) const { return _states[static_cast<size_t>(state)].Name; }

    /// Takes the first transition that is due, then moves time on.
    void Advance(CrossFade& playing, AnimatorParameters& parameters, float deltaTime) const;
    /// Lays what is playing over a pose.
    void Apply(const CrossFade& playing, const AnimatorParameters& parameters, float weight, PoseMixer& mixer,
               std::span<BonePose> pose) const;

private:
    struct State {
        std::string Name;
        Motion Plays;

        void Describe(Fields& fields);
    };

    /// Holds when the parameter is one of the values or, without any, when it is not 0.
    struct Condition {
        int Parameter = 0;
        bool IsNegated = false;
        std::vector<float> Values;

        bool Holds(const AnimatorParameters& parameters) const;
    };

    /// Written "From [From ...] -> To [if A and not B and C is 1 2] [after phase] [in seconds]". From "any" it leads
    /// out of every other state.
    struct Transition {
        std::vector<int> From;
        int To = 0;
        std::vector<Condition> Conditions;
        float After = 0;
        float Seconds = 0;
    };

    Transition ReadTransition(LineReader& line, const AnimatorParameters& parameters) const;
    int RequireState(std::string_view name) const;
    const Transition* FindDue(const CrossFade& playing, const AnimatorParameters& parameters) const;
    void SteadyMaskRoots(std::span<BonePose> mix, std::span<const BonePose> pose) const;

    float _weight = 1;
    /// Adds to the pose below instead of replacing it.
    bool _additive = false;
    /// Keeps the masked limbs pointing where the clip has them, however the body below twists and leans.
    bool _steady = false;
    /// The bones that the layer moves, with all below them; none for the whole figure.
    std::vector<std::string> _mask;
    /// The first is where it starts.
    std::vector<State> _states;
    std::vector<std::string> _transitions;

    const Skeleton* _rig = nullptr;
    std::vector<int> _maskRoots;
    std::vector<int> _maskedBones;
    std::vector<Transition> _ways;
};

} // namespace halvorn
