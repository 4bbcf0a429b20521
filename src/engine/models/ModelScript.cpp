/*
 * Runs the lines of a model one at a time and returns the pieces that each one makes. A "bone" or
 * "on" line yields no pieces but changes what later lines see: the current bones, whether shapes
 * are mirrored and, for "bone", the skeleton; so the order of lines matters. Any other line is a
 * shape or the "use" of a part. Its words are first gathered into a Placement and a Finish, and
 * only then is each copy painted, placed, hung on the current bones and mirrored.
 */
#include "engine/models/ModelScript.h"

#include "engine/models/LineReader.h"
#include "engine/models/Paint.h"
#include "engine/models/ShapeReader.h"
#include "engine/models/Skeleton.h"

#include <fmt/format.h>

#include <optional>

namespace halvorn {
namespace {

// Limits each count on its own; counts still multiply, so two repeats of 64 make 4096 copies.
constexpr int MostCopies = 64;

/// Where a shape goes and how often. Whatever order the words come in, they act in the order of the members.
class Placement {
public:
    // Returns false without taking a word when the next one is not about placement, so that the
    // caller can offer it to Finish. A word given twice replaces its earlier value, except
    // "repeat", which adds another row.
    bool Read(LineReader& line) {
        if (line.Accept("scale")) {
            _scale = line.Size();
        } else if (line.Accept("tilt")) {
            _tilt = Euler(line.Vector());
        } else if (line.Accept("around")) {
            _spokes = line.Count(1, MostCopies);
            _spokeLength = line.Number();
        } else if (line.Accept("along")) {
            _along = ReadAxis(line);
        } else if (line.Accept("turn")) {
            _turn = Euler(line.Vector());
        } else if (line.Accept("at")) {
            _position = line.Vector();
        } else if (line.Accept("repeat")) {
            _rows.push_back({line.Count(1, MostCopies), line.Vector()});
        } else {
            return false;
        }
        return true;
    }

    std::vector<Mat4> Copies() const {
        std::vector<Mat4> copies;
        for (int spoke = 0; spoke < _spokes; ++spoke) {
            const float heading = 360.0f * static_cast<float>(spoke) / static_cast<float>(_spokes);
            // Read from right to left: the shape is scaled and tilted, pushed forward by the
            // spoke's length, swung to its heading, laid along the axis, turned and at last moved.
            // Four spokes get the headings 0, 90, 180 and 270.
            copies.push_back(ComposeMatrix(_position, _turn * _along * Euler(0, heading, 0)) *
                             ComposeMatrix(Axis::Forward * _spokeLength, _tilt, _scale));
        }
        for (const Row& row : _rows) {
            const size_t originals = copies.size();
            // Each new copy lies one step beyond the one `originals` places before it. With 2
            // originals and a count of 3, copy 2 builds on 0 and copy 4 on 2, which puts it two
            // steps away. The step is applied last, so "turn" does not bend it, and a further row
            // repeats all copies so far.
            for (size_t copy = originals; copy < originals * static_cast<size_t>(row.Count); ++copy) {
                copies.push_back(ComposeMatrix(row.Step, NoRotation) * copies[copy - originals]);
            }
        }
        return copies;
    }

private:
    struct Row {
        int Count;
        Vec3 Step{};
    };

    /// The turn that lays an upright shape along an axis.
    static Quat ReadAxis(LineReader& line) {
        const std::string_view name = line.Word("an axis");
        // Upright is y, which needs no turn. For x, -90 degrees about z carry (0, 1, 0) to (1, 0,
        // 0).
        const std::pair<std::string_view, Vec3> axes[] = {{"x", {0, 0, -90}},   {"-x", {0, 0, 90}},
                                                          {"y", {0, 0, 0}},     {"-y", {0, 0, 180}},
                                                          {"z", {-90, 180, 0}}, {"-z", {-90, 0, 0}}};
        for (const auto& [axis, angles] : axes) {
            if (axis == name) {
                return Euler(angles);
            }
        }
        throw LineError(fmt::format("\"{}\" is not one of x, y, z, -x, -y, -z", name));
    }

    // Left as they are, these values give a single copy that stays where the shape was built.
    Vec3 _scale{1};
    Quat _tilt = NoRotation;
    int _spokes = 1;
    float _spokeLength = 0;
    Quat _along = NoRotation;
    Quat _turn = NoRotation;
    Vec3 _position{0};
    std::vector<Row> _rows;
};

/// The words of a line that say how its shape looks.
struct Finish {
    std::string_view Colour;
    Paint Swaps;
    float Glow = 0;
    bool IsSmooth = false;

    /// Any word that means nothing else is taken for the colour.
    void Read(LineReader& line) {
        if (line.Accept("glow")) {
            Glow = line.NumberOr(1);
        } else if (line.Accept("smooth")) {
            IsSmooth = true;
        } else if (line.AtNumber()) {
            throw LineError(fmt::format("the number {} belongs to nothing", line.Peek()));
        } else if (line.Peek().find('=') != std::string_view::npos) {
            Swaps.Add(line.Word("a swap"));
        } else if (Colour.empty()) {
            Colour = line.Word("a colour");
        } else {
            throw LineError(fmt::format("only one of \"{}\" and \"{}\" can be the colour", Colour, line.Peek()));
        }
    }

    void ApplyTo(ModelPiece& piece) const {
        // A part's pieces bring their own colours and keep them unless the line names one, which
        // then paints them all. Glow adds up, and smoothness can be switched on but not off.
        if (!Colour.empty()) {
            piece.Colour = Colour;
        }
        piece.Glow += Glow;
        piece.IsSmooth |= IsSmooth;
    }
};

} // namespace

std::vector<ModelPiece> ModelScript::Run(std::string_view text) {
    LineReader line(text);
    if (line.Accept("bone")) {
        ReadBone(line);
    } else if (line.Accept("on")) {
        ReadChoiceOfBones(line);
    } else {
        return ReadShape(line);
    }
    // Set anew by each "bone" or "on" line, so leaving out "mirror" ends the mirroring that an
    // earlier line began.
    _mirrors = line.Accept("mirror");
    line.ExpectEnd();
    return {};
}

void ModelScript::ReadBone(LineReader& line) {
    const std::string_view name = line.Word("a bone's name");
    const std::string_view parent = line.Accept("under") ? line.Word("the parent's name") : std::string_view();
    const Vec3 position = line.Accept("at") ? line.Vector() : Vec3(0);
    PlaceBone(name, parent, position);
    // A name that has no other side comes back unchanged and gets no twin. Otherwise a bone at
    // (0.2, 1, 0) gets one at (-0.2, 1, 0), under the other side of its parent. Only the named
    // bone becomes the current one; mirrored pieces find the twin by name.
    if (const std::string twin = OtherSide(name); twin != name) {
        PlaceBone(twin, OtherSide(parent), position * Vec3(-1, 1, 1));
    }
    _bones = {std::string(name)};
}

void ModelScript::PlaceBone(std::string_view name, std::string_view parent, Vec3 position) {
    const int existing = _skeleton.Find(name);
    if (existing < 0) {
        // The parent is looked up before the bone is added, so it has to come from an earlier line
        // or from the rig.
        _skeleton.Add({std::string(name), parent.empty() ? -1 : _skeleton.Require(parent), position});
    } else if (parent.empty()) {
        _skeleton.Move(existing, position);
    } else {
        throw LineError(fmt::format("\"{}\" exists already: it can be moved, but keeps its parent", name));
    }
}

void ModelScript::ReadChoiceOfBones(LineReader& line) {
    _bones.clear();
    do {
        // At least one name is needed, and several form a chain in the order written. A closing
        // "mirror" is left for Run.
        _bones.push_back(_skeleton[_skeleton.Require(line.Word("a bone's name"))].Name);
    } while (!line.AtEnd() && line.Peek() != "mirror");
}

std::vector<ModelPiece> ModelScript::ReadShape(LineReader& line) const {
    const std::string_view kind = line.Word("a shape");
    const std::string_view part = kind == "use" ? line.Word("a part's name") : std::string_view();
    std::optional<ShapeReader> shape;
    // A word is never empty, so an empty part means that the line is not a "use".
    if (part.empty()) {
        shape.emplace(kind, line);
    }

    Placement placement;
    Finish finish;
    bool mirrors = _mirrors;
    while (!line.AtEnd()) {
        if (line.Accept("mirror")) {
            mirrors = true;
        } else if (line.Accept("single")) {
            mirrors = false;
        } else if (!(shape && shape->ReadOption(line)) && !placement.Read(line)) {
            finish.Read(line);
        }
    }
    if (shape && finish.Colour.empty()) {
        throw LineError("the shape has no colour");
    }

    // Made only after the loop, because options and swaps may stand anywhere in the line.
    const std::vector<ModelPiece> originals =
        shape ? std::vector{ModelPiece{shape->Build()}} : _parts(part, finish.Swaps);
    std::vector<ModelPiece> pieces;
    for (const Mat4& matrix : placement.Copies()) {
        for (ModelPiece piece : originals) {
            finish.ApplyTo(piece);
            piece.Shape.Transform(matrix);
            // With no current bones, the pieces of a part stay on the bones they came with.
            if (!_bones.empty()) {
                piece.Bones = _bones;
            }
            // The image is added beside the piece, so 4 spokes of a part with 2 pieces give 16. It
            // must be taken before the move below empties the piece, and after the bones are set,
            // so that it hangs on their twins.
            if (mirrors) {
                pieces.push_back(piece.Mirrored());
            }
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

} // namespace halvorn
