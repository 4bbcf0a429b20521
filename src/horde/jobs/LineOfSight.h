#pragma once

#include "engine/math/Vector.h"

#include <vector>

namespace halvorn {

struct HordeState;

/// The hit spheres of the props in view, as the camera sees them. Shots hit by where things are on the screen, so that
/// is where sight is tested too. Walls and entities block nothing.
class LineOfSight {
public:
    explicit LineOfSight(const HordeState& state);

    /// Projects the props of the latest visible job. Nothing changes until the next call, so any thread may ask.
    void Gather(const HordeState& state, const Mat4& toViewpointMatrix);

    bool IsFreeSight(Vec3 aimPosition, Vec3 targetPosition) const;

private:
    struct Blocker {
        Vec3 OnScreen{};
        /// How near it a line may pass on the screen.
        float ReachSquared;
        Vec3 Center{};
    };

    Vec3 ToCameraSpace(Vec3 worldPosition) const { return -ProjectPoint(_toViewpointMatrix, worldPosition); }

    Mat4 _toViewpointMatrix{1};
    std::vector<Blocker> _blockers;
};

} // namespace halvorn
