#pragma once

#include <optional>
#include <vector>

#include "engine/base/Singleton.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/navigation/SquareGridPathFinder.h"
#include "engine/scene/Component.h"

namespace halvorn {

/// The floor that path agents walk on. The level makes one and keeps it up to date; without one, agents stand still.
class NavigationSurface : public Singleton<NavigationSurface> {
public:
    NavigationGrid Grid;
};

/// Walks its object to a destination on the NavigationSurface, by the shortest way and straight wherever it can see
/// ahead. It leaves the object's height and rotation alone. Its owner calls `Move` once a frame, so that the agent
/// rests whenever the game does.
class PathAgent : public Component {
public:
    /// Heads for a position, or for the reachable point nearest to it.
    void SetDestination(const Vec3& destination);

    /// Forgets the destination.
    void Stop();

    /// Forgets the path but not the destination: the next `Move` plans afresh.
    void ClearPath();

    /// Puts the object on the open point nearest to a position, and clears the path.
    void Teleport(const Vec3& position);

    /// Makes room to plan ways on a grid, so that no plan on it asks the heap for memory. The first plan does it too.
    void Reserve(const NavigationGrid& grid);
    /// Walks for one frame, unless the component is disabled or `CanMove` is off.
    void Move(float deltaTime);

    bool CanMove() const { return _canMove; }
    void SetCanMove(bool canMove);

    /// World units a second.
    float MaxSpeed() const { return _maxSpeed; }
    void SetMaxSpeed(float maxSpeed) { _maxSpeed = maxSpeed; }

    /// The velocity of the last `Move`; zero at rest and on arrival.
    const Vec3& DesiredVelocity() const { return _desiredVelocity; }

    const std::optional<Vec3>& Destination() const { return _destination; }

private:
    void Plan(const NavigationGrid& grid, const Vec3& from);
    void SkipVisibleWaypoints(const NavigationGrid& grid, const Vec3& from);

    bool _canMove = true;
    float _maxSpeed = 1;
    Vec3 _desiredVelocity{0};
    std::optional<Vec3> _destination;

    SquareGridPathFinder _finder;
    std::optional<uint32_t> _plannedRevision; ///< The grid's revision when the waypoints were planned.
    std::vector<Vec3> _waypoints;             ///< The way ahead at height 0, the next point last.
};

} // namespace halvorn
