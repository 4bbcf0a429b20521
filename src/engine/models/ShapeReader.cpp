/*
 * Turns the measures and options of one shape into a solid. The constructor picks a family and
 * stores the numbers as rows, options then adjust the fields, and the build step hands both to the
 * matching builder. What a row means depends on the family: height, width, depth and offsets for a
 * loft, a point of an outline for plates and turned shapes, a position and radius for a rod.
 * Simple kinds are rewritten as rows of a general one, so a box is a loft of two sections.
 * Building changes nothing here and can be repeated.
 */
#include "engine/models/ShapeReader.h"

#include "engine/models/LineReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace halvorn {
namespace {

constexpr int RoundSides = 8;
constexpr int RodSides = 4;
constexpr int MostSides = 32;
constexpr float QuarterTurn = Pi / 2;

/// Unless a line says otherwise, a block is bevelled when it is thick enough for the bevel to be seen.
float UsualBevel(float thinnestSide) {
    // A side of 0.05 stays sharp, one of 0.2 gets 0.036, and one of 0.5 would get 0.09 but is held
    // at 0.08.
    constexpr float ThinnestBevelled = 0.1f;
    constexpr float Share = 0.18f;
    constexpr float Widest = 0.08f;
    return thinnestSide < ThinnestBevelled ? 0 : std::min(thinnestSide * Share, Widest);
}

// The builders index into rows and sections without checking, so the fewest points and numbers are
// enforced here.
std::vector<std::vector<float>> ReadPoints(LineReader& line, size_t fewestPoints, size_t fewestNumbers,
                                           size_t mostNumbers) {
    std::vector<std::vector<float>> rows = line.Rows(fewestNumbers, mostNumbers);
    if (rows.size() < fewestPoints) {
        throw LineError(fmt::format("this shape needs at least {} points, with commas between them", fewestPoints));
    }
    return rows;
}

} // namespace

ShapeReader::ShapeReader(std::string_view kind, LineReader& line) {
    if (kind == "box") {
        const Vec3 size = line.Size();
        // Each row is height, width and depth; the missing offsets become zero when the loft is
        // built.
        _rows = {{-size.y / 2, size.x, size.z}, {size.y / 2, size.x, size.z}};
    } else if (kind == "loft") {
        _rows = ReadPoints(line, 2, 3, 5);
    } else if (kind == "wedge") {
        const Vec3 half = line.Size() / 2.0f;
        _family = Family::Plate;
        _size.x = 2 * half.x;
        // A right triangle seen from the side, as depth and height: the full height stands at -z
        // and slopes down to nothing at +z.
        _rows = {{-half.z, -half.y}, {half.z, -half.y}, {-half.z, half.y}};
    } else if (kind == "plate") {
        _family = Family::Plate;
        _size.x = line.Number();
        line.Accept(",");
        _rows = ReadPoints(line, 3, 2, 2);
    } else if (kind == "cylinder" || kind == "cone") {
        const float radius = line.Number();
        const float half = line.Number() / 2;
        _family = Family::Lathe;
        // A cone is a cylinder whose upper radius is zero, which also keeps its tip out of the
        // bevelling.
        _rows = {{radius, -half}, {kind == "cone" ? 0 : radius, half}};
    } else if (kind == "ring") {
        const Vec3 size = line.Vector();
        _family = Family::Hoop;
        // The four corners of the wall's cross-section, as radius and height. The hoop family
        // joins the last to the first, so the hole stays open and no caps are made.
        _rows = {{size.x, -size.z / 2}, {size.x, size.z / 2}, {size.y, size.z / 2}, {size.y, -size.z / 2}};
    } else if (kind == "lathe" || kind == "hoop") {
        _family = kind == "hoop" ? Family::Hoop : Family::Lathe;
        _rows = ReadPoints(line, kind == "hoop" ? 3 : 2, 2, 2);
    } else if (kind == "sphere" || kind == "dome") {
        _family = kind == "dome" ? Family::Dome : Family::Ball;
        _size = line.Size();
    } else if (kind == "rod") {
        _family = Family::Rod;
        _rows = ReadPoints(line, 2, 4, 4);
    } else {
        throw LineError(fmt::format("there is no shape \"{}\"", kind));
    }
}

bool ShapeReader::ReadOption(LineReader& line) {
    if (line.Accept("bevel")) {
        // An explicit zero is stored as well and keeps the shape sharp, whereas an unset bevel
        // falls back to the family's usual one.
        _bevel = std::max(line.Number(), 0.0f);
    } else if (line.Accept("sides")) {
        _sides = line.Count(3, MostSides);
    } else if (line.Accept("taper")) {
        _taper.x = line.Number();
        // A single number tapers both directions alike.
        _taper.y = line.NumberOr(_taper.x);
    } else if (line.Accept("lean")) {
        // Braces guarantee that the numbers are read from left to right; with parentheses the
        // order of the two calls would be open.
        _lean = Vec2{line.Number(), line.Number()};
    } else if (line.Accept("rough")) {
        _roughness = line.Number();
    } else {
        return false;
    }
    return true;
}

Solid ShapeReader::Build() const {
    Solid solid = BuildPlain();
    // Roughening comes last because its shifts depend on the positions of the points, and a later
    // taper would squeeze them.
    solid.Taper(_taper, _lean);
    solid.Roughen(_roughness);
    return solid;
}

Solid ShapeReader::BuildPlain() const {
    switch (_family) {
    case Family::Loft: return BuildLoft();
    case Family::Lathe: return Solid::Lathe(Outline(), _sides.value_or(RoundSides), _bevel.value_or(0));
    case Family::Hoop: return Solid::Lathe(Outline(), _sides.value_or(RoundSides), 0, Solid::Ends::Joined);
    case Family::Ball: return BuildRound(-QuarterTurn);
    case Family::Dome: return BuildRound(0);
    case Family::Plate: return Solid::Plate(Outline(), _size.x, _bevel.value_or(UsualBevel(_size.x)));
    case Family::Rod: break;
    }
    return BuildRod();
}

Solid ShapeReader::BuildLoft() const {
    std::vector<Solid::Section> sections;
    float width = 0;
    float depth = 0;
    for (std::vector<float> row : _rows) {
        // Works on a copy of the row and fills the offsets that were left out with zero, which
        // centres the section on the axis.
        row.resize(5);
        sections.push_back({Vec3(row[4], row[0], row[3]), Vec2(row[1], row[2])});
        // The usual bevel is judged by the widest section, so a loft that narrows to a point can
        // still be bevelled.
        width = std::max(width, row[1]);
        depth = std::max(depth, row[2]);
    }
    const float height = std::abs(sections.back().Centre.y - sections.front().Centre.y);
    return Solid::Loft(std::move(sections), _bevel.value_or(UsualBevel(std::min({width, height, depth}))));
}

Solid ShapeReader::BuildRound(float firstLatitude) const {
    const int sides = _sides.value_or(RoundSides);
    // Eight sides give a ball four bands from pole to pole and a dome two from rim to pole. At
    // least two are kept, or a three-sided ball would be just two poles with nothing between them.
    const int bands = std::max(2, firstLatitude < 0 ? sides / 2 : (sides + 2) / 4);
    std::vector<Vec2> profile;
    for (int band = 0; band <= bands; ++band) {
        const float latitude =
            std::lerp(firstLatitude, QuarterTurn, static_cast<float>(band) / static_cast<float>(bands));
        // The cosine of a rounded quarter turn is a hair below zero, and a pole must be a single point.
        profile.emplace_back(std::max(std::cos(latitude), 0.0f), std::sin(latitude));
    }
    Solid solid = Solid::Lathe(profile, sides, 0);
    for (Vec3& point : solid.Points) {
        // The profile has radius one, so the stored size acts as the half-width along each axis.
        point *= _size;
    }
    return solid;
}

Solid ShapeReader::BuildRod() const {
    std::vector<Solid::Knot> path;
    for (const std::vector<float>& row : _rows) {
        path.push_back({Vec3(row[0], row[1], row[2]), row[3]});
    }
    return Solid::Rod(path, _sides.value_or(RodSides));
}

std::vector<Vec2> ShapeReader::Outline() const {
    std::vector<Vec2> outline;
    for (const std::vector<float>& row : _rows) {
        outline.emplace_back(row[0], row[1]);
    }
    return outline;
}

} // namespace halvorn
