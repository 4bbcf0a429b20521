/*
 * Collects the bodies that shots can meet in this frame and projects their hit spheres in advance.
 * Execute refills the lists with the robots first and then the visible entities, bucket by bucket
 * along the rows. An index of where each bucket's bodies begin lets InRow hand out a stretch of a
 * row as one span without copying. Execute must therefore finish before the particle jobs search,
 * and its lists must stay untouched while they do.
 */
#include "particles/jobs/ScreenBodies.h"

namespace halvorn {
namespace {

/// Rounding must never let the bounding circle turn away a shot that a sphere would take.
constexpr float BoundSlack = 1.02f;

GridRect BoundsOf(const GridWindow& window) {
    // The window may be slanted, so the wider of its edges counts, with one more column on either
    // side. The upper bounds are exclusive: starts at 3 and 5 and ends at 9 and 11 give columns 2
    // to 12.
    return {std::min(window.StartTopX, window.StartBottomX) - 1, std::max(window.EndTopX, window.EndBottomX) + 2,
            window.StartY, window.EndY + 1};
}

} // namespace

void ScreenBodies::Reserve() {
    _bodies.reserve(_frame.Entities.size());
    _spheres.reserve(_frame.Entities.size() * ParticleFrame::SpheresPerEntity +
                     _frame.PlayerAndBossesHitSpheres.size());
    // One entry more than there are buckets, for the end of the last one.
    _firstBodies.reserve(_frame.Buckets.size() + 1);
}

void ScreenBodies::Execute() {
    _bodies.clear();
    _spheres.clear();
    _firstBodies.clear();
    for (int robot = 0; robot < _frame.RobotCount(); ++robot)
        AddRobot(robot);
    // Has to be read here, while the list holds nothing but robots.
    _robotCount = _bodies.size();

    _area = BoundsOf(_frame.VisibleWindow).Within({0, _frame.Width, 0, _frame.Height});
    // Rows must be the outer loop: InRow relies on neighbouring columns lying next to each other
    // in the list.
    for (int y = _area.MinY; y < _area.MaxY; ++y) {
        for (int x = _area.MinX; x < _area.MaxX; ++x) {
            _firstBodies.push_back(static_cast<int>(_bodies.size()));
            for (const int slot : _frame.Buckets[x + _frame.Width * y]._entityInBucket)
                if (slot != EntityBucket::Nobody)
                    AddEntity(slot);
        }
    }
    // Closes the last bucket, whose end is read like the start of a next one.
    _firstBodies.push_back(static_cast<int>(_bodies.size()));
}

std::span<const ScreenBody> ScreenBodies::InRow(int row, int firstColumn, int lastColumn) const {
    firstColumn = std::max(firstColumn, _area.MinX);
    lastColumn = std::min(lastColumn, _area.MaxX - 1);
    if (firstColumn > lastColumn)
        return {};
    // Subtracting the first column lets callers add a column of the map. In an area 4 wide from
    // column 2 and row 3, row 5 gives 2 · 4 − 2 = 6, and column 2 leads to entry 8. Only the
    // columns are clipped, so the row must lie within the area.
    const int rowStart = (row - _area.MinY) * (_area.MaxX - _area.MinX) - _area.MinX;
    return {_bodies.data() + _firstBodies[rowStart + firstColumn],
            _bodies.data() + _firstBodies[rowStart + lastColumn + 1]};
}

void ScreenBodies::AddRobot(int robot) {
    const int slot = _frame.MaximumEntities + robot;
    const EntityInstanceData& record = _frame.Entities[slot];
    // Robots of the players' team are kept even when they are not visible.
    if (!record._isVisible && record._team != Team::Player)
        return;
    ScreenBody body{.Id = slot, .Team = record._team, .Position = record._position, .IsRobot = true};
    for (const HitSphereData& sphere : _frame.SpheresOfRobot(robot))
        if (sphere.IsActive)
            AddSphere(sphere, sphere.Position, sphere.Radius, body);
    AddBody(body);
}

void ScreenBodies::AddEntity(int slot) {
    const EntityInstanceData& entity = _frame.Entities[slot];
    if (!entity._isVisible || !CanBeHit(entity))
        return;
    const float height = std::max(LowestCeiling, _frame.EntityConfigurationDatas[entity._prototyp].EntityHeight);
    // A sphere stays round under an uneven scale, so its radius takes the mean: (1, 1, 4) gives 2.
    const float scale = (entity._scale.x + entity._scale.y + entity._scale.z) / 3;
    ScreenBody body{.Id = slot, .Team = entity._team, .Position = entity._position, .Height = height};
    for (const HitSphereData& sphere : _frame.SpheresOf(entity))
        if (sphere.IsActive)
            AddSphere(sphere, entity._position + SphereOffset(entity, sphere), sphere.Radius * scale, body);
    AddBody(body);
}

void ScreenBodies::AddSphere(const HitSphereData& sphere, Vec3 centre, float drawnRadius, ScreenBody& body) {
    // Robots are measured without depth, so only their place on the screen counts; for the others,
    // depth counts too.
    const Vec3 measured(1, 1, body.IsRobot ? 0 : 1);
    const Vec3 screenCentre = _frame.ToCameraSpace(centre) * measured;
    const Vec3 screenEdge = _frame.ToCameraSpace(centre + Axis::Right * drawnRadius) * measured;
    _spheres.push_back({centre, sphere.Radius, screenCentre, Distance(screenCentre, screenEdge),
                        LengthSquared(XZ(centre - body.Position)), sphere.IsWeakpoint});
    ++body.SphereCount;
}

void ScreenBodies::AddBody(ScreenBody body) {
    // Also keeps the mean below from dividing by zero.
    if (body.SphereCount == 0)
        return;
    // The body's spheres must be the last ones added, with no other body's in between, since their
    // start is counted back from the end.
    body.FirstSphere = static_cast<int>(_spheres.size()) - body.SphereCount;
    for (const ScreenSphere& sphere : SpheresOf(body))
        body.BoundCentre += Vec2(sphere.ScreenCentre) / static_cast<float>(body.SphereCount);
    // A second pass, because the centre has to be final before distances from it are taken.
    // Spheres of radius 1 at 0 and 4 give centre 2 and reach 3, widened to 3.06.
    for (const ScreenSphere& sphere : SpheresOf(body)) {
        const float reach = Distance(Vec2(sphere.ScreenCentre), body.BoundCentre) + sphere.ScreenRadius;
        body.BoundRadius = std::max(body.BoundRadius, reach * BoundSlack);
    }
    _bodies.push_back(body);
}

} // namespace halvorn
