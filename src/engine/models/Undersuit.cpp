/*
 * Turns the joints of a skeleton into the skin tubes of one body part. Grow makes a short-lived
 * Tailor, which places rings of points around joint positions and hands them to Solid::Skin
 * through Tube. Where two modules meet, both lay their open ring on the same joint with the same
 * radius and starting point, so the rings coincide when both are grown with equal girth. Limbs are
 * laid out for the right side only, and the left ones are mirrored from them.
 */
#include "engine/models/Undersuit.h"

#include "engine/models/Skeleton.h"

#include <cmath>

namespace halvorn::Undersuit {
namespace {

// Each radius is used on both sides of its seam, so changing one keeps the two modules matched:
// WristRadius, for instance, sets the last ring of Arm and the first of Wrist.
constexpr float NeckRadius = 0.07f;
constexpr float WaistRadius = 0.125f;
constexpr float ShoulderRadius = 0.065f;
constexpr float WristRadius = 0.05f;
/// How far behind a seam its first inner ring lies.
constexpr float Cuff = 0.04f;
/// How far the front of a level ring drops, per unit of radius.
constexpr float Dip = 0.1f;

using Axis::Up;
constexpr Vec3 Outward = Axis::Right;

/// Lays the rings of one module around its joints.
class Tailor {
public:
    Tailor(const Skeleton& skeleton, float girth) : _skeleton(skeleton), _girth(girth) {}

    // The seam ring has to come first in the list, because Ends::FirstOpen leaves only that end
    // open.
    ModelPiece Neck() const {
        return Tube({Level(At("Neck"), NeckRadius), Level(At("Neck") + Up * Cuff, NeckRadius),
                     Level(At("Head") + Up * Cuff, NeckRadius)},
                    Solid::Ends::FirstOpen, {"UpperChest", "Neck", "Head"});
    }

    ModelPiece Trunk() const {
        // Both ends are seams. The trunk keeps its full width up to the chest and narrows only
        // above it, so the chest must lie lower than the neck by more than Cuff or the rings would
        // fold over each other.
        return Tube({Level(At("Spine"), WaistRadius), Level(At("Spine") + Up * Cuff, WaistRadius),
                     Level(At("Chest"), WaistRadius), Level(At("Neck") - Up * Cuff, NeckRadius),
                     Level(At("Neck"), NeckRadius)},
                    Solid::Ends::BothOpen, {"Hips", "Spine", "Chest", "UpperChest", "Neck"});
    }

    ModelPiece Sleeve() const {
        const Vec3 joint = At("RightUpperArm");
        return Tube({Upright(joint, ShoulderRadius), Upright(joint - Outward * Cuff, ShoulderRadius),
                     Upright(At("RightShoulder"), ShoulderRadius)},
                    Solid::Ends::FirstOpen, {"RightShoulder", "RightUpperArm"});
    }

    ModelPiece Arm() const {
        const Vec3 shoulder = At("RightUpperArm");
        const Vec3 elbow = At("RightLowerArm");
        const Vec3 wrist = At("RightHand");
        return Tube({Upright(shoulder, ShoulderRadius), Upright(shoulder + Outward * Cuff, ShoulderRadius),
                     Upright(elbow - Outward * Cuff, WristRadius), Upright(elbow + Outward * Cuff, WristRadius),
                     Upright(wrist - Outward * Cuff, WristRadius), Upright(wrist, WristRadius)},
                    Solid::Ends::BothOpen, {"RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand"});
    }

    ModelPiece Wrist() const {
        const Vec3 wrist = At("RightHand");
        return Tube({Upright(wrist, WristRadius), Upright(wrist + Outward * (Cuff / 2), WristRadius),
                     Upright(wrist + Outward * Cuff, WristRadius / 2)},
                    Solid::Ends::FirstOpen, {"RightLowerArm", "RightHand"});
    }

    ModelPiece Waist() const {
        return Tube({Level(At("Spine"), WaistRadius), Level(At("Spine") - Up * Cuff, WaistRadius),
                     Level(At("Hips") - Up * Cuff, WaistRadius / 2)},
                    Solid::Ends::FirstOpen, {"Hips", "Spine"});
    }

private:
    Vec3 At(std::string_view bone) const { return _skeleton[_skeleton.Require(bone)].Position; }
    Solid::Ring Level(Vec3 centre, float radius) const { return Ring(centre, Vec3(0, -Dip, 1), Outward, radius); }
    Solid::Ring Upright(Vec3 centre, float radius) const { return Ring(centre, -Up, Vec3(0, 0, 1), radius); }

    // Point 0 lies in the direction of `first`, which makes that argument the start of the weld.
    // The other points follow in steps of 30 degrees, so point 3 lies towards `second`.
    Solid::Ring Ring(Vec3 centre, Vec3 first, Vec3 second, float radius) const {
        Solid::Ring ring;
        for (int point = 0; point < SeamPoints; ++point) {
            const float angle = Tau * static_cast<float>(point) / SeamPoints;
            ring.Points.push_back(centre + (first * std::cos(angle) + second * std::sin(angle)) * (radius * _girth));
        }
        return ring;
    }

    static ModelPiece Tube(const std::vector<Solid::Ring>& rings, Solid::Ends ends, std::vector<std::string> bones) {
        return {.Shape = Solid::Skin(rings, ends), .Colour = "suit", .Bones = std::move(bones), .IsSmooth = true};
    }

    const Skeleton& _skeleton;
    // Scales radii and, with them, the dip of level rings, but not the distances along a limb.
    float _girth;
};

} // namespace

std::vector<ModelPiece> Grow(BodyPart part, const Skeleton& skeleton, float girth) {
    const Tailor tailor(skeleton, girth);
    switch (part) {
    case BodyPart::Head: return {tailor.Neck()};
    case BodyPart::Torso: return {tailor.Trunk(), tailor.Sleeve(), tailor.Sleeve().Mirrored()};
    case BodyPart::LeftArm: return {tailor.Arm().Mirrored()};
    case BodyPart::RightArm: return {tailor.Arm()};
    case BodyPart::LeftHand: return {tailor.Wrist().Mirrored()};
    case BodyPart::RightHand: return {tailor.Wrist()};
    case BodyPart::Legs: return {tailor.Waist()};
    case BodyPart::None: break;
    }
    // BodyPart::None has no skin and yields no pieces.
    return {};
}

std::array<Vec3, PartCount> Joints(const Skeleton& skeleton) {
    const auto at = [&](std::string_view bone) { return skeleton[skeleton.Require(bone)].Position; };
    // The order must follow BodyPart from Head = 0 to Legs = 6, since callers index by it.
    return {at("Neck"),     at("Chest"),     at("LeftUpperArm"), at("RightUpperArm"),
            at("LeftHand"), at("RightHand"), at("Spine")};
}

} // namespace halvorn::Undersuit
