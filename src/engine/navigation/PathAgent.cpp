/*
 * Walks its owner along waypoints across the navigation surface. SetDestination only notes the
 * goal; Move plans when the recorded revision is missing or differs from the grid's, drops
 * waypoints it can bypass, and then spends the distance of one tick. Waypoints are stored in
 * reverse, with the next one at the back, so that reaching one is a cheap pop.
 */
#include "engine/navigation/PathAgent.h"

#include "engine/scene/SceneObject.h"

namespace halvorn {

void PathAgent::SetDestination(const Vec3& destination) {
    _destination = WithY(destination, 0);
    _plannedRevision.reset();
}

void PathAgent::Stop() {
    _destination.reset();
    ClearPath();
}

void PathAgent::ClearPath() {
    // The destination survives, so after a Teleport the next Move that can run plans afresh from
    // the new place.
    _plannedRevision.reset();
    _waypoints.clear();
    _desiredVelocity = Vec3(0);
}

void PathAgent::Teleport(const Vec3& position) {
    const NavigationSurface* surface = NavigationSurface::Instance();
    Owner().SetPosition(surface ? surface->Grid.NearestPoint(position) : position);
    ClearPath();
}

void PathAgent::SetCanMove(bool canMove) {
    _canMove = canMove;
    if (!canMove)
        _desiredVelocity = Vec3(0);
}

void PathAgent::Move(float deltaTime) {
    _desiredVelocity = Vec3(0);
    const NavigationSurface* surface = NavigationSurface::Instance();
    if (!IsEnabled() || !_canMove || !_destination || !surface)
        return;

    const Vec3 start = Owner().Position();
    Vec3 position = WithY(start, 0);
    if (_plannedRevision != surface->Grid.Revision())
        Plan(surface->Grid, position);
    SkipVisibleWaypoints(surface->Grid, position);

    float stride = _maxSpeed * deltaTime;
    // Distance left over at a waypoint carries on to the next: a stride of 2 with a waypoint 1.5
    // away leaves 0.5. The velocity stays 0 when the path ends within this tick.
    while (stride > 0 && !_waypoints.empty()) {
        const Vec3 toWaypoint = _waypoints.back() - position;
        const float distance = glm::length(toWaypoint);
        if (distance > stride) {
            _desiredVelocity = toWaypoint * (_maxSpeed / distance);
            position += toWaypoint * (stride / distance);
            break;
        }
        position = _waypoints.back();
        _waypoints.pop_back();
        stride -= distance;
    }
    Owner().SetPosition(WithY(position, start.y));
}

void PathAgent::Reserve(const NavigationGrid& grid) {
    // A cell of the path each, and the goal.
    _waypoints.reserve(_finder.Reserve(grid) + 1);
}

void PathAgent::Plan(const NavigationGrid& grid, const Vec3& from) {
    // Recorded even if the search fails, so it is not repeated until the grid or the destination
    // changes.
    _plannedRevision = grid.Revision();
    _waypoints.clear();
    Reserve(grid);
    const Vec3 goal = grid.NearestPoint(*_destination);
    if (grid.HasLineOfSight(from, goal)) {
        _waypoints.push_back(goal);
        return;
    }

    // The goal goes in first because it is reached last; without a full route it is left out.
    if (_finder.FindBetween(grid, from, goal))
        _waypoints.push_back(goal);
    const std::span<const IVec2> path = _finder.Path();
    for (auto cell = path.rbegin(); cell != path.rend(); ++cell)
        _waypoints.push_back(grid.CenterOf(*cell));
}

void PathAgent::SkipVisibleWaypoints(const NavigationGrid& grid, const Vec3& from) {
    // Tests the waypoint after the next one. The last waypoint is kept whether or not it is
    // visible.
    while (_waypoints.size() > 1 && grid.HasLineOfSight(from, _waypoints[_waypoints.size() - 2]))
        _waypoints.pop_back();
}

} // namespace halvorn
