#pragma once

#include "engine/math/Math.h"

#include <array>
#include <span>
#include <vector>

namespace halvorn {

/// The surface of one shape, before it has a colour or a bone. Every shape is a skin over rings of points, so all of
/// them are watertight by construction: a ring that narrows to a tip or an edge simply repeats its points.
class Solid {
public:
    /// Four corners, clockwise from outside. A triangle repeats a corner.
    struct Face {
        std::array<int, 4> Corners;
        /// Bevels are painted a little lighter, like worn edges.
        bool IsBevel = false;
    };

    struct Ring {
        std::vector<Vec3> Points;
        /// The band between the previous ring and this one is a bevel.
        bool EndsBevel = false;
    };

    /// How a skin ends. Only the seams of body modules stay open.
    enum class Ends { Capped, FirstOpen, BothOpen, Joined };

    /// A rectangle in the plane at height `Centre.y`.
    struct Section {
        Vec3 Centre{};
        Vec2 Size{};
    };

    /// A point of a rod's path.
    struct Knot {
        Vec3 Position{};
        float Radius = 0;
    };

    /// Spans rings of equally many points; faces point outwards whichever way the rings wind.
    static Solid Skin(std::span<const Ring> rings, Ends ends, bool oddColumnsAreBevels = false);
    /// Rectangles stacked along y, with all outer edges bevelled.
    static Solid Loft(std::vector<Section> sections, float bevel);
    /// A profile of (radius, y) turned about y, with a flat side facing +z. A bevel breaks the rims of the caps.
    static Solid Lathe(std::span<const Vec2> profile, int sides, float bevel, Ends ends = Ends::Capped);
    /// An outline of (z, y), which may be concave, thickened along x.
    static Solid Plate(std::span<const Vec2> outline, float thickness, float bevel);
    /// A tube along a path.
    static Solid Rod(std::span<const Knot> path, int sides);

    /// Moves every point; a mirroring matrix also turns the faces so that they still point outwards.
    void Transform(const Mat4& matrix);
    /// Scales x and z by `top` and shifts them by `lean` at the highest point, fading to nothing at the lowest.
    void Taper(Vec2 top, Vec2 lean);
    /// Dents the surface by up to `amount`, the same way every time.
    void Roughen(float amount);

    std::vector<Vec3> Points;
    std::vector<Face> Faces;

private:
    void AddCap(int firstPoint, int count, bool reversed);
    float Volume() const;
    void FlipFaces();
};

} // namespace halvorn
