#pragma once

#include "engine/animation/AnimatorLayer.h"
#include "engine/animation/AnimatorParameters.h"
#include "engine/assets/Asset.h"

namespace halvorn {

class Model;

/// Which clips an Animator plays and when: its parameters and its layers of states.
class AnimatorController : public Asset {
public:
    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;

    const Skeleton& Rig() const;
    /// All at zero.
    const AnimatorParameters& Parameters() const { return _parameters; }
    std::span<const AnimatorLayer> Layers() const { return _layers; }

private:
    const Model* _rig = nullptr;
    std::vector<std::string> _floats;
    std::vector<std::string> _bools;
    std::vector<std::string> _triggers;
    std::vector<AnimatorLayer> _layers;

    AnimatorParameters _parameters;
};

} // namespace halvorn
