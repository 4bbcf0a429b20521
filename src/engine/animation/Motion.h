#pragma once

#include <string>
#include <vector>

namespace halvorn {

class AnimationClip;
class AnimatorParameters;
class Fields;
class PoseMixer;
class Skeleton;

/// What a state plays: a clip, a blend of further motions along a parameter, or nothing, which lets the layers below
/// show. All clips of a blend run at the same phase, so their steps stay together.
class Motion {
public:
    void Describe(Fields& fields);
    /// Looks the parameters up and checks the clips; throws a LineError for a fault.
    void Link(const AnimatorParameters& parameters, const Skeleton& rig);

    /// How many times a second it plays through; 0 when it plays nothing.
    float Rate(const AnimatorParameters& parameters) const;
    void AddTo(PoseMixer& mixer, const AnimatorParameters& parameters, float phase, float weight) const;

private:
    /// Two neighbours of a blend, and the share of the second.
    struct Pair {
        const Motion& First;
        const Motion& Second;
        float Share;
    };

    Pair Choose(const AnimatorParameters& parameters) const;

    const AnimationClip* _clip = nullptr;
    float _speed = 1;
    /// A parameter that multiplies the speed.
    std::string _speedBy;
    /// The parameter to blend by; or two, sideways and forward, to blend by their heading from -180 to 180.
    std::string _by;
    std::vector<Motion> _blend;
    /// The value at which this motion is all that its parent plays.
    float _at = 0;

    int _speedParameter = -1;
    int _parameter = -1;
    int _forwardParameter = -1;
};

} // namespace halvorn
