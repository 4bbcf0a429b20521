/*
 * Builds closed or open surfaces by stacking rings of points and joining neighbouring rings with
 * four-cornered faces. Loft, Lathe, Plate and Rod differ only in how they lay out their rings;
 * Skin then adds the faces and caps and turns them outward by the sign of the volume. Bevels are
 * extra rings or columns whose faces carry a flag. The rings of one solid must have equally many
 * points, even where some coincide, because faces are found by index. Transform, Taper and Roughen
 * afterwards move the points in place.
 */
#include "engine/models/Solid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace halvorn {
namespace {

/// A bevel never eats more than this share of the side it is cut from.
constexpr float LargestBevelShare = 0.45f;

// The corners go round in pairs, so even columns are the flat sides and odd ones the bevels, which
// Loft relies on. A section of 1 by 0.4 with a bevel of 0.3 is cut by 0.18 only. Without a bevel
// the pairs coincide, but there are still eight points.
Solid::Ring Octagon(const Solid::Section& section, float bevel, bool endsBevel) {
    const Vec2 half = section.Size * 0.5f;
    const float cut = std::min(bevel, LargestBevelShare * std::min(section.Size.x, section.Size.y));
    const Vec2 inner = half - Vec2(cut);
    Solid::Ring ring{.Points = {}, .EndsBevel = endsBevel};
    for (const Vec2 corner :
         {Vec2(half.x, -inner.y), Vec2(half.x, inner.y), Vec2(inner.x, half.y), Vec2(-inner.x, half.y),
          Vec2(-half.x, inner.y), Vec2(-half.x, -inner.y), Vec2(-inner.x, -half.y), Vec2(inner.x, -half.y)}) {
        ring.Points.push_back(section.Centre + Vec3(corner.x, 0, corner.y));
    }
    return ring;
}

/// Pulls an end section back towards its neighbour and returns the smaller face that takes its place.
Solid::Section CutEnd(Solid::Section& end, const Solid::Section& neighbour, float bevel) {
    const float cut = std::min(bevel, LargestBevelShare * std::min(end.Size.x, end.Size.y));
    // Taken before the end moves, so the outer face stays where the shape was meant to end.
    const Solid::Section face{end.Centre, end.Size - Vec2(2 * cut)};
    const float height = std::abs(neighbour.Centre.y - end.Centre.y);
    // With a height of 1 and a cut of 0.08 the end slides 8% of the way to its neighbour, in place
    // and in size. The limit keeps the two ends of a two-section loft from passing each other, and
    // a height of zero would divide by zero.
    const float share = height > 0 ? std::min(cut / height, LargestBevelShare) : 0;
    end.Centre += (neighbour.Centre - end.Centre) * share;
    end.Size += (neighbour.Size - end.Size) * share;
    return face;
}

/// The radius is measured to the flat sides, so a four-sided ring of radius r is 2r wide.
Solid::Ring Circle(Vec3 centre, Vec3 across, Vec3 front, float radius, int sides, bool endsBevel = false) {
    const float step = Tau / static_cast<float>(sides);
    // The corners lie further out than the flat sides: four sides of radius 1 reach 1.414. The
    // half step in the angle below turns the flats, not the corners, towards the axes.
    const float reach = radius / std::cos(step / 2);
    Solid::Ring ring{.Points = {}, .EndsBevel = endsBevel};
    for (int side = 0; side < sides; ++side) {
        const float angle = (static_cast<float>(side) + 0.5f) * step;
        ring.Points.push_back(centre + (across * std::sin(angle) + front * std::cos(angle)) * reach);
    }
    return ring;
}

std::vector<Vec2> Inset(std::span<const Vec2> outline, float distance) {
    const size_t count = outline.size();
    float area = 0;
    for (size_t i = 0; i < count; ++i) {
        // This sums to twice the signed area, and its sign tells which side of an edge is inside,
        // so an outline may run either way round.
        area += outline[i].x * outline[(i + 1) % count].y - outline[i].y * outline[(i + 1) % count].x;
    }
    const auto inward = [&](Vec2 from, Vec2 to) {
        return Normalized(Vec2(from.y - to.y, to.x - from.x)) * (area > 0 ? 1.0f : -1.0f);
    };
    constexpr float SharpestMitre = 0.4f;
    std::vector<Vec2> inset;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 before = inward(outline[(i + count - 1) % count], outline[i]);
        const Vec2 after = inward(outline[i], outline[(i + 1) % count]);
        // Moves the corner so that both its edges shift by the distance: on a straight run by one
        // normal, at a right angle by the distance along both. The lower limit of the divisor
        // keeps a needle-sharp corner from shooting across the shape.
        inset.push_back(outline[i] + (before + after) * (distance / std::max(1 + Dot(before, after), SharpestMitre)));
    }
    return inset;
}

bool IsEar(std::span<const Vec3> points, std::span<const int> polygon, size_t tip, Vec3 normal) {
    const size_t count = polygon.size();
    const Vec3 a = points[polygon[(tip + count - 1) % count]];
    const Vec3 b = points[polygon[tip]];
    const Vec3 c = points[polygon[(tip + 1) % count]];
    const auto side = [&](Vec3 from, Vec3 to, Vec3 point) { return Dot(Cross(to - from, point - from), normal); };
    const auto isInside = [&](int index) {
        const Vec3 p = points[index];
        // Points at the same place as a corner of the triangle are passed over, or an outline that
        // touches itself there would block its own ears. Points on the triangle's border do count
        // as inside.
        return p != a && p != b && p != c && side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0;
    };
    return side(a, b, c) > 0 && std::ranges::none_of(polygon, isInside);
}

/// A value in -1..1 that depends on nothing but the point and the axis.
float Scatter(Vec3 point, uint32_t axis) {
    // Starting from the axis gives one point a different value for each direction.
    uint32_t hash = axis;
    for (const float coordinate : {point.x, point.y, point.z}) {
        // Adding zero makes -0 and 0 the same point.
        hash = (std::rotl(hash, 13) ^ std::bit_cast<uint32_t>(coordinate + 0.0f)) * 0x9E3779B1u;
        hash ^= hash >> 15;
    }
    return static_cast<float>(hash & 0xFFFFu) / 0x7FFF - 1;
}

} // namespace

Solid Solid::Skin(std::span<const Ring> rings, Ends ends, bool oddColumnsAreBevels) {
    Solid solid;
    const int size = static_cast<int>(rings.front().Points.size());
    const int count = static_cast<int>(rings.size());
    for (const Ring& ring : rings) {
        solid.Points.insert(solid.Points.end(), ring.Points.begin(), ring.Points.end());
    }
    // Joined rings have one band more, from the last ring back to the first.
    for (int band = 0; band < (ends == Ends::Joined ? count : count - 1); ++band) {
        const int upper = (band + 1) % count;
        for (int i = 0; i < size; ++i) {
            const int j = (i + 1) % size;
            // With eight points to a ring, the last face of the first band is 7, 0, 8, 15. The
            // bevel flag of a band comes from the ring that ends it.
            solid.Faces.push_back({{band * size + i, band * size + j, upper * size + j, upper * size + i},
                                   rings[upper].EndsBevel || (oddColumnsAreBevels && i % 2 == 1)});
        }
    }

    // Only a closed surface has a volume to tell inside from outside, so open ends lose their caps afterwards.
    const size_t facesWithoutCaps = solid.Faces.size();
    // The last cap goes in before the first one, so cutting the list short can drop the first cap
    // alone or both.
    size_t facesWithLastCap = facesWithoutCaps;
    if (ends != Ends::Joined) {
        solid.AddCap((count - 1) * size, size, false);
        facesWithLastCap = solid.Faces.size();
        solid.AddCap(0, size, true);
    }
    // Callers need not care which way their rings run: a negative volume means that the faces look
    // inward.
    if (solid.Volume() < 0) {
        solid.FlipFaces();
    }
    if (ends == Ends::FirstOpen || ends == Ends::BothOpen) {
        solid.Faces.resize(ends == Ends::FirstOpen ? facesWithLastCap : facesWithoutCaps);
    }
    return solid;
}

Solid Solid::Loft(std::vector<Section> sections, float bevel) {
    // Needs at least two sections. Both cuts change the list in place, and with just two the
    // second cut already sees the first end moved.
    const Section bottom = CutEnd(sections.front(), sections[1], bevel);
    const Section top = CutEnd(sections.back(), sections[sections.size() - 2], bevel);
    std::vector<Ring> rings{Octagon(bottom, 0, false)};
    for (const Section& section : sections) {
        // At this moment the list holds only the bottom face when the first section is added, so
        // the flag marks the bevel between these two.
        rings.push_back(Octagon(section, bevel, rings.size() == 1));
    }
    rings.push_back(Octagon(top, 0, true));
    return Skin(rings, Ends::Capped, true);
}

Solid Solid::Lathe(std::span<const Vec2> profile, int sides, float bevel, Ends ends) {
    std::vector<Ring> rings;
    const auto add = [&](Vec2 point, bool endsBevel) {
        rings.push_back(Circle(Vec3(0, point.y, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), point.x, sides, endsBevel));
    };
    for (size_t i = 0; i < profile.size(); ++i) {
        const bool isFirst = i == 0;
        const Vec2 point = profile[i];
        // Only the two ends of the profile are bevelled, and not where they close to a point on
        // the axis, since there is no rim to cut.
        if (bevel <= 0 || point.x <= 0 || (!isFirst && i + 1 < profile.size())) {
            add(point, false);
            continue;
        }
        const Vec2 wall = profile[isFirst ? 1 : i - 1] - point;
        const float cut = std::min(bevel, LargestBevelShare * std::min(point.x, Length(wall)));
        const Vec2 onCap = point - Vec2(cut, 0);
        const Vec2 onWall = point + Normalized(wall) * cut;
        // The rings must keep the order of the profile. A cylinder of radius 1 from -1 to 1 with a
        // bevel of 0.1 gives radius 0.9 at -1, 1 at -0.9, 1 at 0.9 and 0.9 at 1.
        add(isFirst ? onCap : onWall, false);
        add(isFirst ? onWall : onCap, true);
    }
    return Skin(rings, ends);
}

Solid Solid::Plate(std::span<const Vec2> outline, float thickness, float bevel) {
    const float half = thickness / 2;
    const float cut = std::min(bevel, LargestBevelShare * thickness);
    const std::vector<Vec2> face = Inset(outline, cut);
    const auto at = [](std::span<const Vec2> points, float x, bool endsBevel) {
        Ring ring{.Points = {}, .EndsBevel = endsBevel};
        for (const Vec2 point : points) {
            // The outline's first number runs along z and the second along y; the thickness lies
            // along x.
            ring.Points.emplace_back(x, point.y, point.x);
        }
        return ring;
    };
    // A thickness of 0.2 with a bevel of 0.036 puts the rings at -0.1, -0.064, 0.064 and 0.1, the
    // outer two drawn in by 0.036.
    const Ring rings[] = {at(face, -half, false), at(outline, cut - half, true), at(outline, half - cut, false),
                          at(face, half, true)};
    return Skin(rings, Ends::Capped);
}

Solid Solid::Rod(std::span<const Knot> path, int sides) {
    std::vector<Ring> rings;
    const Vec3 start = Normalized(path[1].Position - path[0].Position);
    // The first front must not be parallel to the path, or nothing would be left of it once the
    // part along the path is taken out.
    Vec3 front = std::abs(start.y) > std::abs(start.z) ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 here = path[i].Position;
        const Vec3 arriving = Normalized(here - path[i == 0 ? 0 : i - 1].Position);
        const Vec3 leaving = Normalized(path[std::min(i + 1, path.size() - 1)].Position - here);
        // At a bend the ring faces halfway between the two directions.
        const Vec3 direction = Normalized(arriving + leaving);
        // Carrying the frame from knot to knot keeps the tube from twisting.
        front = Normalized(front - direction * Dot(front, direction));
        rings.push_back(Circle(here, Cross(direction, front), front, path[i].Radius, sides));
    }
    return Skin(rings, Ends::Capped);
}

void Solid::Transform(const Mat4& matrix) {
    for (Vec3& point : Points) {
        point = TransformPoint(matrix, point);
    }
    // A negative determinant means that the matrix mirrors, which turns the faces inside out.
    if (Dot(Cross(Vec3(matrix[0]), Vec3(matrix[1])), Vec3(matrix[2])) < 0) {
        FlipFaces();
    }
}

void Solid::Taper(Vec2 top, Vec2 lean) {
    // The extremes are copies, so they hold still while the loop moves the points.
    const auto [lowest, highest] = std::ranges::minmax(Points, {}, [](Vec3 point) { return point.y; });
    if (highest.y <= lowest.y) {
        return;
    }
    for (Vec3& point : Points) {
        // The share is 0 at the bottom and 1 at the top. With a taper of 0.5 and a lean of 0.2, x
        // = 1 becomes 0.7 at the top and 0.85 halfway up.
        const float share = (point.y - lowest.y) / (highest.y - lowest.y);
        point.x = point.x * (1 + (top.x - 1) * share) + lean.x * share;
        point.z = point.z * (1 + (top.y - 1) * share) + lean.y * share;
    }
}

void Solid::Roughen(float amount) {
    for (Vec3& point : Points) {
        // Points at the same place get the same shift, so surfaces that meet there without sharing
        // an index do not tear apart.
        point += Vec3(Scatter(point, 1), Scatter(point, 2), Scatter(point, 3)) * amount;
    }
}

void Solid::AddCap(int firstPoint, int count, bool reversed) {
    std::vector<int> polygon;
    Vec3 normal(0);
    for (int i = 0; i < count; ++i) {
        const Vec3 point = Points[firstPoint + i];
        const Vec3 next = Points[firstPoint + (i + 1) % count];
        // Repeated points would make empty triangles. A ring shrunk to a single point leaves no
        // polygon at all and so gets no cap.
        if (point != next) {
            polygon.push_back(firstPoint + i);
            // The sum is the polygon's normal even for a hollow outline, where a single corner
            // could point the wrong way.
            normal += Cross(point - Points[firstPoint], next - Points[firstPoint]);
        }
    }
    while (polygon.size() >= 3) {
        // An outline that crosses itself has no ear; its last corner is cut then, which keeps the surface closed.
        size_t tip = 0;
        while (tip + 1 < polygon.size() && !IsEar(Points, polygon, tip, normal)) {
            ++tip;
        }
        const int before = polygon[(tip + polygon.size() - 1) % polygon.size()];
        const int after = polygon[(tip + 1) % polygon.size()];
        // A triangle is stored as a face whose last corner is repeated.
        Faces.push_back(
            {{reversed ? after : before, polygon[tip], reversed ? before : after, reversed ? before : after}});
        polygon.erase(polygon.begin() + static_cast<std::ptrdiff_t>(tip));
    }
}

float Solid::Volume() const {
    float volume = 0;
    for (const Face& face : Faces) {
        // Measured from the first point rather than the origin, which keeps the numbers small for
        // a solid far away.
        const auto corner = [&](size_t i) { return Points[face.Corners[i]] - Points.front(); };
        // Each face is split along the diagonal from corner 0 to 2, and both halves add a signed
        // tetrahedron. The repeated corner of a cap triangle adds nothing.
        volume += Dot(corner(0), Cross(corner(1), corner(2)) + Cross(corner(2), corner(3)));
    }
    return volume / 6;
}

void Solid::FlipFaces() {
    // Swapping these two keeps the diagonal, so a mirrored shape is the exact image of its original.
    for (Face& face : Faces) {
        std::swap(face.Corners[1], face.Corners[3]);
    }
}

} // namespace halvorn
