#pragma once

#include "particles/jobs/ParticleFrame.h"

#include <vector>

namespace halvorn {

/// An active hit sphere, in the world and on the screen.
struct ScreenSphere {
    Vec3 Centre{0};
    float Radius = 0;
    Vec3 ScreenCentre{0};
    float ScreenRadius = 0;
    /// From the upright axis of its body.
    float AxisDistanceSquared = 0;
    bool IsWeakpoint = false;
};

/// What a shot needs to know of a body that it might hit.
struct ScreenBody {
    /// A circle on the screen around all its spheres, by which most shots pass it at a glance.
    Vec2 BoundCentre{0};
    float BoundRadius = 0;
    int Id = -1;
    halvorn::Team Team = halvorn::Team::NeutralFriendly;
    Vec3 Position{0};
    /// Shots this high above an entity's feet pass over it.
    float Height = 0;
    /// Robots are measured in x and y of the screen alone; their spheres' screen z is 0.
    bool IsRobot = false;
    int FirstSphere = 0;
    int SphereCount = 0;
};

/// A compact copy of the bodies that can be hit in this frame, with their spheres projected once for all shots.
/// It is a job of its own, which runs ahead of the particle jobs.
class ScreenBodies {
public:
    /// Shots fly over anything from this height on, unless it is an entity that is taller.
    static constexpr float LowestCeiling = 2;

    explicit ScreenBodies(const ParticleFrame& frame) : _frame(frame) {}

    /// Makes room for the frame's level, so that `Execute` never allocates.
    void Reserve();
    void Execute();

    /// The players, then the bosses.
    std::span<const ScreenBody> Robots() const { return std::span(_bodies).first(_robotCount); }
    /// The buckets that were copied: those of the visible window that lie on the grid.
    const GridRect& Area() const { return _area; }
    /// The entities in a row of the area between two columns, both included, from left to right.
    std::span<const ScreenBody> InRow(int row, int firstColumn, int lastColumn) const;
    std::span<const ScreenSphere> SpheresOf(const ScreenBody& body) const {
        return std::span(_spheres).subspan(body.FirstSphere, body.SphereCount);
    }

private:
    void AddRobot(int robot);
    void AddEntity(int slot);
    void AddSphere(const HitSphereData& sphere, Vec3 centre, float drawnRadius, ScreenBody& body);
    void AddBody(ScreenBody body);

    const ParticleFrame& _frame;
    std::vector<ScreenBody> _bodies;
    std::vector<ScreenSphere> _spheres;
    size_t _robotCount = 0;
    GridRect _area;
    /// For each bucket of the area, row by row, the index of its first body; then the number of bodies.
    std::vector<int> _firstBodies;
};

} // namespace halvorn
