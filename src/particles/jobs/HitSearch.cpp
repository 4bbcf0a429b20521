#include "particles/jobs/HitSearch.h"

#include "particles/ScreenSpace.h"

namespace halvorn {
namespace {

constexpr float BeamProbeSpacing = 0.25f;
/// A faster shot is stopped at the sphere's surface, a slower one halfway through its step.
constexpr float FastSpeed = 20;
/// How far ahead a shot looks for a weak point that it is about to reach.
constexpr float WeakpointLookAhead = 2;
/// Spheres whose squared distances from their body's axis differ by less count as equally central.
constexpr float EquallyCentral = 0.01f;

bool IsBelowGround(const ParticleFrame& frame, Vec3 point) {
    const int cell = frame.CellAt(point);
    return cell >= 0 && cell < std::ssize(frame.MapHeights) && point.y <= frame.MapHeights[cell];
}

/// A beam's target is moved to where it meets the ground. Nothing touches the ground on its way up.
bool CheckGroundCollisions(const ParticleFrame& frame, const ParticleData& particle, Vec3& target) {
    const bool isHeadingDown = particle.CurrentDirection.y <= 0;
    // A shot along an axis keeps its start direction, so for that one only the step tells that it is falling.
    if (particle.Type != ParticleType::Beam)
        return (isHeadingDown || target.y < particle.CurrentPosition.y) && IsBelowGround(frame, target);

    const int probes = isHeadingDown ? ToInt(Distance(target, particle.CurrentPosition) / BeamProbeSpacing) : 0;
    for (int i = 0; i < probes; ++i) {
        const Vec3 probe =
            particle.CurrentPosition + particle.StartDirection * BeamProbeSpacing * static_cast<float>(i);
        if (IsBelowGround(frame, probe)) {
            target = probe;
            return true;
        }
    }
    return false;
}

/// The height from which a shot passes over robots. A boss holds its guns above the usual one, so its shots count for
/// as long as they are below its own head.
float RobotCeiling(const ParticleFrame& frame, const ParticleData& particle) {
    const int robot = frame.GetOwnerValueIndex(particle) - frame.MaximumEntities;
    if (robot < ParticleFrame::PlayerSlots || robot >= frame.RobotCount())
        return ScreenBodies::LowestCeiling;
    const HitSphereData& head = frame.SpheresOfRobot(robot).front();
    return std::max(ScreenBodies::LowestCeiling, head.Position.y + head.Radius);
}

/// Of the spheres of one body that a shot crosses, the one that counts as hit.
struct SphereChoice {
    const ScreenSphere* Best = nullptr;
    float AxisDistanceSquared = FloatMax;
    float Miss = FloatMax;

    void Offer(const ScreenSphere& sphere, float miss) {
        const bool isAsCentral = std::abs(sphere.AxisDistanceSquared - AxisDistanceSquared) < EquallyCentral;
        const bool isMoreCentral = !isAsCentral && sphere.AxisDistanceSquared < AxisDistanceSquared;
        if (!isMoreCentral && miss >= Miss)
            return;
        Best = &sphere;
        Miss = miss;
        if (isAsCentral || isMoreCentral)
            AxisDistanceSquared = sphere.AxisDistanceSquared;
    }
};

/// One particle's search among the bodies.
class BodySearch {
public:
    BodySearch(const ParticleFrame& frame, const ScreenBodies& bodies, const ParticleData& particle,
               ParticleContact& contact)
        : _frame(frame), _bodies(bodies), _particle(particle), _contact(contact),
          _hitsOwnTeam(frame.ConfigurationOf(particle).IsTargettingSameTeam),
          _screenStart(frame.ToCameraSpace(particle.CurrentPosition)),
          _screenTarget(frame.ToCameraSpace(contact.Target)) {}

    void CheckPlayerCollisions() {
        if (_particle.CurrentPosition.y < RobotCeiling(_frame, _particle))
            for (const ScreenBody& robot : _bodies.Robots())
                if (IsOnPath(robot))
                    Check(robot);
    }

    void CheckEntityCollisions() {
        for (int row = _bodies.Area().MinY; row < _bodies.Area().MaxY; ++row) {
            const GridWindow::Columns columns = ColumnsToSearch(row);
            for (const ScreenBody& entity : _bodies.InRow(row, columns.Left, columns.Right))
                if (IsOnPath(entity) && entity.Id != _particle.OwnerId && IsLowEnoughFor(entity))
                    Check(entity);
        }
    }

private:
    /// Bosses shoot at summons as they do at players.
    bool IsLowEnoughFor(const ScreenBody& entity) const {
        const float height = _particle.CurrentPosition.y - entity.Position.y;
        return height < entity.Height || (entity.Team == Team::Player && height < RobotCeiling(_frame, _particle));
    }

    GridWindow::Columns ColumnsToSearch(int row) {
        if (_particle.Type == ParticleType::Beam)
            return _frame.VisibleWindow.ColumnsOf(row);
        if (const float x = _contact.Target.x; x != _columnsX) {
            _columnsX = x;
            _columns = {ToInt((x - _frame.MaxHeight) / _frame.MapScale),
                        CeilToInt((x + _frame.MaxHeight) / _frame.MapScale)};
        }
        return _columns;
    }

    /// False when the line of the step clearly passes the body by. A step without length has no line, and may hit all.
    bool IsOnPath(const ScreenBody& body) const {
        const Vec2 along(_screenTarget - _screenStart);
        const Vec2 toBody = body.BoundCentre - Vec2(_screenStart);
        return Square(along.x * toBody.y - along.y * toBody.x) <= Square(body.BoundRadius) * LengthSquared(along);
    }

    void Check(const ScreenBody& body) {
        const float distanceSquared = DistanceSquared(_particle.StartPosition, body.Position);
        if (distanceSquared >= _maxDistanceSquared || (body.Team == _particle.Team && !_hitsOwnTeam) ||
            _particle.HasHit(body.Id))
            return;

        const Vec3 targetBefore = _contact.Target;
        if (const ScreenSphere* sphere = ChooseSphere(body)) {
            _contact.With = ParticleContact::Kind::Body;
            _contact.BodyId = body.Id;
            _contact.SphereCentre = sphere->Centre;
            _contact.IsWeakpoint = sphere->IsWeakpoint;
            _maxDistanceSquared = distanceSquared;
        }
        if (_contact.Target != targetBefore)
            _screenTarget = _frame.ToCameraSpace(_contact.Target);
    }

    const ScreenSphere* ChooseSphere(const ScreenBody& body) {
        SphereChoice choice;
        for (const ScreenSphere& sphere : _bodies.SpheresOf(body)) {
            const bool isAhead = _particle.Type != ParticleType::Static && IsBeyondTarget(sphere);
            const float miss = isAhead || _particle.Type == ParticleType::Static
                                   ? ScreenDistance(body, sphere, _screenTarget)
                                   : MissAlongStep(body, sphere);
            if (miss <= sphere.ScreenRadius) {
                choice.Offer(sphere, miss);
                if (sphere.IsWeakpoint)
                    break;
            } else if (isAhead && sphere.IsWeakpoint && IsHeadingInto(sphere)) {
                // The shot is given time to reach the weak point.
                return body.IsRobot ? choice.Best : nullptr;
            }
        }
        return choice.Best;
    }

    static float ScreenDistance(const ScreenBody& body, const ScreenSphere& sphere, Vec3 screenPoint) {
        return Distance(sphere.ScreenCentre, body.IsRobot ? Vec3(Vec2(screenPoint), 0) : screenPoint);
    }

    bool IsBeyondTarget(const ScreenSphere& sphere) const {
        return _particle.Type != ParticleType::Beam &&
               Dot(sphere.Centre - _contact.Target, _contact.Target - _particle.CurrentPosition) > 0;
    }

    bool IsHeadingInto(const ScreenSphere& sphere) const {
        const Vec3 position = _particle.CurrentPosition;
        const Vec3 ahead = position + WeakpointLookAhead * Normalized(_contact.Target - position);
        return GetDistanceToLineXY(sphere.ScreenCentre, _screenStart, _frame.ToCameraSpace(ahead)) <=
               sphere.ScreenRadius;
    }

    /// By how much the step misses a sphere that is beside or behind it. A hit cuts the step short.
    float MissAlongStep(const ScreenBody& body, const ScreenSphere& sphere) {
        const Vec3 position = _particle.CurrentPosition;
        const bool isBehind = Dot(sphere.Centre - position, position - _contact.Target) > 0;
        const float miss = isBehind ? ScreenDistance(body, sphere, _screenStart)
                                    : GetDistanceToLineXY(sphere.ScreenCentre, _screenStart, _screenTarget);
        if (miss <= sphere.ScreenRadius)
            _contact.Target = isBehind ? position : TargetPositionInBetween(sphere);
        return miss;
    }

    Vec3 TargetPositionInBetween(const ScreenSphere& sphere) const {
        if (_particle.Type != ParticleType::Beam && _particle.CurrentSpeed <= FastSpeed)
            return (_contact.Target + _particle.CurrentPosition) * 0.5f;
        const Vec3 start = _particle.StartPosition;
        const Vec3 direction = _particle.StartDirection;
        const float toCentre = Distance(XZ(start), XZ(sphere.Centre));
        const Vec3 inside = start + direction * (toCentre - 0.5f * sphere.Radius);
        // A head-on shot stops well before the centre, a grazing one beside it.
        const float headOn = std::abs(Dot(XZ(direction), Normalized(XZ(inside - sphere.Centre))));
        return start + direction * (toCentre - 1.5f * sphere.Radius * headOn);
    }

    const ParticleFrame& _frame;
    const ScreenBodies& _bodies;
    const ParticleData& _particle;
    ParticleContact& _contact;
    const bool _hitsOwnTeam;
    const Vec3 _screenStart;
    Vec3 _screenTarget{};
    /// From the particle's start to the body hit so far.
    float _maxDistanceSquared = FloatMax;
    /// The columns around a target at this x.
    float _columnsX = Infinity;
    GridWindow::Columns _columns{0, -1};
};

} // namespace

ParticleContact FindContact(const ParticleFrame& frame, const ScreenBodies& bodies, const ParticleData& particle,
                            Vec3 target) {
    const ParticleConfigurationData& config = frame.ConfigurationOf(particle);
    ParticleContact contact{.Index = particle.Id, .Target = target};
    if (config.CheckGroundCollision && CheckGroundCollisions(frame, particle, contact.Target))
        contact.With = ParticleContact::Kind::Ground;

    const bool isArmed = frame.Time >= particle.CreationTime + config.ArmDelay;
    if (config.CheckEntityCollision && particle.Team != Team::NeutralFriendly && isArmed) {
        BodySearch search(frame, bodies, particle, contact);
        search.CheckPlayerCollisions();
        search.CheckEntityCollisions();
    }
    return contact;
}

} // namespace halvorn
