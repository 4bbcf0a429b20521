/*
 * Builds left-handed projections with OpenGL's depth range of -1 to 1, places a view around a box,
 * and tests boxes against a view. Framing and MaySee both walk a box's eight corners: bits 0, 1
 * and 2 of the corner number pick the low or high end of x, y and z. The clip test compares with
 * w, so it holds for both kinds of projection.
 */
#include "engine/graphics/View.h"

#include "engine/math/Rotation.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace halvorn {

Mat4 View::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(fieldOfView * DegToRad, aspect, nearPlane, farPlane);
}

Mat4 View::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    return glm::orthoLH_NO(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearPlane, farPlane);
}

View View::Framing(const Bounds& subject, Vec3 direction, float aspect, float fieldOfView) {
    constexpr float SmallestSubject = 0.01f;
    // Keeps a flat box from giving a distance of zero, which would also put the near and far
    // planes in one place.
    const Vec3 half = glm::max(subject.Size() * 0.5f, Vec3(SmallestSubject));
    const Quat rotation = LookRotation(direction);
    const float slope = std::tan(fieldOfView * DegToRad / 2);
    // At 1.1 half diagonals the near plane, a twentieth of the way in, still lies 1.045 half
    // diagonals from the centre and cuts nothing off.
    float distance = Length(half) * 1.1f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 seen = Inverse(rotation) * glm::mix(-half, half, glm::bvec3(corner & 1, corner & 2, corner & 4));
        // A corner fits when its height is at most slope * (distance + z), solved here for the
        // distance. With slope 1, a corner at y = 3 and z = -1 needs 3 + 1 = 4.
        distance = std::max(distance, std::max(std::abs(seen.x) / aspect, std::abs(seen.y)) / slope - seen.z);
    }
    const Vec3 position = subject.Center() - rotation * Axis::Forward * distance;
    return {.WorldToView = glm::inverse(ComposeMatrix(position, rotation)),
            .Projection = Perspective(fieldOfView, aspect, distance / 20, distance * 4)};
}

bool View::MaySee(const Bounds& box, const Mat4& boxToWorld) const {
    const Mat4 boxToClip = Projection * WorldToView * boxToWorld;
    // A box is out of sight when all of its corners lie beyond the same plane; each plane has a bit.
    unsigned beyondForAll = ~0u;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 p = boxToClip * Vec4(glm::mix(box.Min, box.Max, glm::bvec3(corner & 1, corner & 2, corner & 4)), 1);
        unsigned beyond = 0;
        // Two bits an axis, with x ending up highest: a corner beyond the left plane alone gives
        // 16, one beyond the far plane alone gives 2.
        for (int axis = 0; axis < 3; ++axis)
            beyond = beyond << 2 | (p[axis] < -p.w ? 1 : 0) | (p[axis] > p.w ? 2 : 0);
        beyondForAll &= beyond;
    }
    return !box.IsEmpty() && beyondForAll == 0;
}

} // namespace halvorn
