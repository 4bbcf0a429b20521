#pragma once

#include "engine/math/Vector.h"

namespace halvorn {

class Fields;

/// A place where an entity can be hit.
struct HitSphere {
    bool IsActive = false;
    /// The centre relative to the entity, before rotation and scale.
    Vec3 LocalPosition{0.0f, 1.0f, 0.0f};
    float Radius = 0.5f;
    bool IsWeakpoint = false;

    /// The height of the sphere's top above the entity's origin.
    float Top() const { return LocalPosition.y + Radius; }
    void Describe(Fields& fields);
};

/// A hit sphere as the jobs test it, of an entity kind or of one player or boss.
struct HitSphereData {
    /// An inactive sphere.
    static const HitSphereData Empty;

    HitSphereData() = default;
    /// An inactive sphere.
    explicit HitSphereData(bool isWeakpoint) : IsWeakpoint(isWeakpoint) {}
    /// An active sphere.
    HitSphereData(Vec3 position, float radius, bool isWeakpoint, bool isLocalPosition)
        : Position(position), Radius(radius), IsWeakpoint(isWeakpoint), IsActive(true),
          IsLocalPosition(isLocalPosition) {}
    /// An inactive sphere becomes `Empty`.
    explicit HitSphereData(const HitSphere& sphere) {
        if (sphere.IsActive)
            *this = {sphere.LocalPosition, sphere.Radius, sphere.IsWeakpoint, true};
    }

    /// An offset from the entity when `IsLocalPosition` is set, else a world position.
    Vec3 Position{0.0f};
    float Radius = 0.0f;
    bool IsWeakpoint = false;
    bool IsActive = false;
    bool IsLocalPosition = true;
};

inline const HitSphereData HitSphereData::Empty{};

} // namespace halvorn
