#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace halvorn {

/// A set of layers: bit n stands for layer n.
using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = ~LayerMask{0};

/// Where a picture is taken from, and what it shows. View space is left-handed like the world: z runs ahead.
struct View {
    Mat4 WorldToView{1};
    Mat4 Projection{1};
    Color Background{0, 0, 0, 0};
    LayerMask Layers = AllLayers;

    /// The field of view is vertical, in degrees; the aspect is width over height.
    static Mat4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
    /// Looks along a direction at a box, from just far enough away to show all of it.
    static View Framing(const Bounds& subject, Vec3 direction, float aspect = 1, float fieldOfView = 25);

    /// False when a box is certainly out of sight.
    bool MaySee(const Bounds& box, const Mat4& boxToWorld) const;
    /// How far ahead a world point lies.
    float Depth(Vec3 point) const { return TransformPoint(WorldToView, point).z; }
    bool ShowsLayer(int layer) const { return layer >= 0 && layer < 32 && (Layers >> layer & 1) != 0; }
};

} // namespace halvorn
