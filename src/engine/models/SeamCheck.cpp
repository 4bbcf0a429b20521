/*
 * Finds the openings of a mesh and ticks them off against the joints at which the body part has to
 * be open. Triangle corners are first merged by position, then border edges are followed into
 * loops, and the joint nearest to a loop's centre names its seam. The first fault ends the search,
 * so a missing seam is reported only when the openings that do exist are in order.
 */
#include "engine/models/SeamCheck.h"

#include "engine/graphics/Mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace halvorn {
namespace {

/// A point of a seam is joined to its two neighbours and to at most three points of the ring behind.
constexpr size_t MostEdgesAtSeam = 5;

// The torso has no joint of its own to close; it is open towards its four neighbours. An arm is
// open at both ends, and the other parts only at their own joint.
std::vector<BodyPart> SeamsOf(BodyPart part) {
    switch (part) {
    case BodyPart::Torso: return {BodyPart::Head, BodyPart::LeftArm, BodyPart::RightArm, BodyPart::Legs};
    case BodyPart::LeftArm: return {part, BodyPart::LeftHand};
    case BodyPart::RightArm: return {part, BodyPart::RightHand};
    default: return {part};
    }
}

/// A position, with the positions that edges lead to from it, once for each triangle.
struct Corner {
    Vec3 Position{};
    std::vector<int> Next;
};

// Positions must be equal to the bit to become one corner, so two rings that are merely close stay
// separate openings.
std::vector<Corner> Connect(const Mesh& mesh) {
    std::map<std::array<float, 3>, int> indexes;
    std::vector<Corner> corners;
    std::vector<int> cornerOf;
    for (const Vec3 position : mesh.Positions) {
        const auto [entry, isNew] = indexes.try_emplace({position.x, position.y, position.z}, corners.size());
        if (isNew) {
            corners.push_back({position, {}});
        }
        cornerOf.push_back(entry->second);
    }
    for (size_t i = 0; i < mesh.Triangles.size(); ++i) {
        // The third corner of a triangle leads back to its first: index 5 goes to 3, while 3 goes
        // to 4.
        corners[cornerOf[mesh.Triangles[i]]].Next.push_back(cornerOf[mesh.Triangles[i % 3 == 2 ? i - 2 : i + 1]]);
    }
    return corners;
}

/// Follows the border from a corner and marks it as seen. Empty when the corner is on no unseen border.
std::vector<int> WalkBorder(std::span<const Corner> corners, int start, std::vector<bool>& seen) {
    std::vector<int> loop;
    for (int at = start; !seen[at];) {
        // Triangles that share an edge run along it in opposite directions. An edge without its
        // reverse therefore has a triangle on one side only and belongs to a border.
        const auto hasNoWayBack = [&](int next) { return std::ranges::count(corners[next].Next, at) == 0; };
        const auto next = std::ranges::find_if(corners[at].Next, hasNoWayBack);
        if (next == corners[at].Next.end()) {
            break;
        }
        seen[at] = true;
        loop.push_back(at);
        at = *next;
    }
    return loop;
}

BodyPart NearestJoint(Vec3 point, const Skeleton& skeleton) {
    auto joints = Undersuit::Joints(skeleton);
    // Infinitely far away, the torso's entry cannot be the nearest, yet the indexes still match
    // the enum.
    joints[ToIndex(BodyPart::Torso)] = Vec3(Infinity);
    const auto nearest = std::ranges::min_element(joints, {}, [&](Vec3 joint) { return Distance(joint, point); });
    return static_cast<BodyPart>(nearest - joints.begin());
}

} // namespace

std::optional<std::string> FindSeamFault(const Mesh& mesh, BodyPart part, const Skeleton& skeleton) {
    const std::vector<Corner> corners = Connect(mesh);
    std::vector<BodyPart> missing = SeamsOf(part);
    std::vector<bool> seen(corners.size());
    for (int start = 0; start < std::ssize(corners); ++start) {
        const std::vector<int> loop = WalkBorder(corners, start, seen);
        if (loop.empty()) {
            continue;
        }
        Bounds bounds;
        bool isTouched = false;
        for (const int corner : loop) {
            bounds.Include(corners[corner].Position);
            // Next holds one entry for each triangle, and a fan of four triangles has five edges.
            // An ordinary seam point thus has at most four entries; a fifth means that another
            // shape shares the position.
            isTouched |= corners[corner].Next.size() >= MostEdgesAtSeam;
        }
        const BodyPart seam = NearestJoint(bounds.Center(), skeleton);
        // A seam is struck off when it is found, so a second opening near the same joint counts as
        // stray too.
        if (std::erase(missing, seam) == 0 || loop.size() != Undersuit::SeamPoints) {
            return fmt::format("a stray opening of {} points lies near the {} seam", loop.size(), EnumName(seam));
        }
        if (isTouched) {
            return fmt::format("a corner of a shape lies exactly on the {} seam", EnumName(seam));
        }
    }
    if (!missing.empty()) {
        return fmt::format("the {} seam is missing", EnumName(missing.front()));
    }
    return std::nullopt;
}

} // namespace halvorn
