#pragma once

#include "engine/animation/Pose.h"

#include <vector>

namespace halvorn {

class AnimationClip;

/// A clip fitted to one model's skeleton, by bone name and by stature, to pose its mesh without any scene objects.
class ClipFitting {
public:
    /// Both must outlive the fitting.
    ClipFitting(const AnimationClip& clip, const Skeleton& figure);

    /// Whether the figure has every bone that the clip moves.
    bool IsComplete() const;
    /// Writes, for each bone of the figure, the matrix that takes its rest vertices to their place at a phase.
    void Skin(float phase, std::span<Mat4> matrices);

private:
    const AnimationClip& _clip;
    const Skeleton& _figure;
    /// For each bone of the figure, the clip's bone of that name, or -1.
    std::vector<int> _sources;
    std::vector<BonePose> _sample;
};

} // namespace halvorn
