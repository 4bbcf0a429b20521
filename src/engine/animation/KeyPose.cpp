/*
 * Reads key poses written as text. ReadKey takes the phase and the easing, picks the bones to
 * start from, and lets ReadChanges edit them in place, group by group. A value given replaces the
 * old one and what is left unsaid stays, so a key has to list just what differs. Faults found here
 * are thrown as LineErrors.
 */
#include "engine/animation/KeyPose.h"

#include "engine/models/LineReader.h"
#include "engine/models/Skeleton.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace halvorn::KeyScript {
namespace {

// Mirroring flips moves along x, but turns about y and z: a move of (1, 2, 3) becomes (-1, 2, 3),
// and a turn of (10, 20, 30) becomes (10, -20, -30).
constexpr Vec3 MirroredMove(-1, 1, 1);
constexpr Vec3 MirroredTurn(1, -1, -1);

/// What one group of a line says about its bone; the rest stays as it was.
struct Change {
    std::optional<Vec3> Move;
    std::optional<Vec3> Turn;
    std::optional<Vec3> Size;

    void ApplyTo(KeyedBone& bone, bool mirrored) const {
        bone.Move = Move ? *Move * (mirrored ? MirroredMove : Vec3(1)) : bone.Move;
        bone.Turn = Turn ? *Turn * (mirrored ? MirroredTurn : Vec3(1)) : bone.Turn;
        bone.Size = Size.value_or(bone.Size);
    }
};

Change ReadChange(LineReader& line) {
    Change change;
    if (line.AtNumber()) {
        // The braces fix the order of reading from left to right, which parentheses would not. A
        // lone 40 gives (40, 0, 0).
        change.Turn = Vec3{line.Number(), line.NumberOr(0), line.NumberOr(0)};
    }
    while (!line.AtEnd() && !line.Accept(",")) {
        if (line.Accept("move")) {
            change.Move = line.Vector();
        } else if (line.Accept("size")) {
            change.Size = line.Size();
        } else {
            throw LineError(fmt::format("expected \"move\", \"size\" or a comma but found \"{}\"", line.Peek()));
        }
    }
    return change;
}

// Bones above the shown one get size 1 too, as a parent of size 0 would shrink all below it. Sizes
// set earlier in the line are overwritten.
void HideAllBut(int shown, const Skeleton& rig, std::span<KeyedBone> bones) {
    for (int bone = 0; bone < rig.Count(); ++bone) {
        bones[bone].Size = Vec3(rig.IsWithin(bone, shown) || rig.IsWithin(shown, bone) ? 1 : 0);
    }
}

Easing ReadEasing(LineReader& line) {
    const std::pair<std::string_view, Easing> words[] = {
        {"linear", Easing::Linear}, {"in", Easing::In}, {"out", Easing::Out}, {"step", Easing::Step}};
    for (const auto& [word, easing] : words) {
        if (line.Accept(word)) {
            return easing;
        }
    }
    return Easing::Smooth;
}

const std::vector<KeyedBone>& ReadEarlierKey(LineReader& line, std::span<const KeyPose> earlier) {
    const float phase = line.Number();
    const auto found = std::ranges::find(earlier, phase, &KeyPose::Phase);
    if (found == earlier.end()) {
        throw LineError(fmt::format("there is no earlier key at {}", phase));
    }
    return found->Bones;
}

} // namespace

void ReadChanges(LineReader& line, const Skeleton& rig, std::span<KeyedBone> bones) {
    while (!line.AtEnd()) {
        if (line.Accept("only")) {
            HideAllBut(rig.Require(line.Word("a bone's name")), rig, bones);
            line.Accept(",");
            continue;
        }
        const std::string_view name = line.Word("a bone's name");
        // "*Arm 0 30" sets the turn of RightArm to (0, 30, 0) and that of the bone on the other
        // side to (0, -30, 0).
        if (name.starts_with('*')) {
            const int right = rig.Require(std::string("Right").append(name.substr(1)));
            const Change change = ReadChange(line);
            change.ApplyTo(bones[right], false);
            change.ApplyTo(bones[rig.Require(OtherSide(rig[right].Name))], true);
        } else {
            const int bone = rig.Require(name);
            ReadChange(line).ApplyTo(bones[bone], false);
        }
    }
}

KeyPose ReadKey(LineReader& line, const Skeleton& rig, std::span<const KeyedBone> stance,
                std::span<const KeyPose> earlier) {
    KeyPose key{line.Number(), ReadEasing(line), {stance.begin(), stance.end()}};
    // Strictly rising phases are also unique, so "copy" and "mirror" can match one earlier key at
    // most.
    if (key.Phase < 0 || key.Phase > 1 || (!earlier.empty() && key.Phase <= earlier.back().Phase)) {
        throw LineError("keys must come in rising order, from 0 to 1");
    }
    if (!line.Accept(":")) {
        throw LineError("expected a colon after the key's phase and easing");
    }
    // Without any of these words a key starts from the one before it; "rest", or being the first,
    // leaves it at the stance.
    if (line.Accept("copy")) {
        key.Bones = ReadEarlierKey(line, earlier);
    } else if (line.Accept("mirror")) {
        key.Bones = Mirrored(ReadEarlierKey(line, earlier), rig);
    } else if (!line.Accept("rest") && !earlier.empty()) {
        key.Bones = earlier.back().Bones;
    }
    line.Accept(",");
    ReadChanges(line, rig, key.Bones);
    return key;
}

std::vector<KeyedBone> Mirrored(std::span<const KeyedBone> bones, const Skeleton& rig) {
    std::vector<KeyedBone> image;
    for (const Bone& bone : rig.Bones()) {
        // The image is a new list, so the two sides can trade places without one overwriting what
        // the other still has to read.
        const KeyedBone& twin = bones[rig.Find(OtherSide(bone.Name))];
        image.push_back({twin.Move * MirroredMove, twin.Turn * MirroredTurn, twin.Size});
    }
    return image;
}

} // namespace halvorn::KeyScript
