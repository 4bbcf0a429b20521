/*
 * Tests a point against a cone, averages points, and blends the bone weights of two vertices.
 */
#include "core/utils/ExtensionMethods.h"

#include "engine/graphics/Mesh.h"

namespace halvorn::ExtensionMethods {

bool IsPointInsideCone(Vec3 point, Vec3 tipPos, Vec3 tipToCenterDir, float height, float radius) {
    // Projects the point onto the axis and compares its distance from there with the cone's radius
    // at that depth: height 10 and radius 5 allow less than 2 at depth 4. The strict comparison
    // leaves out the tip.
    const float depth = Dot(point - tipPos, tipToCenterDir);
    return depth >= 0 && depth <= height && Distance(point, tipPos + tipToCenterDir * depth) < depth / height * radius;
}

Vec3 GetAverage(std::span<const Vec3> points) {
    Vec3 sum{};
    for (const Vec3 point : points)
        sum += point;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

float GetWeightWithIndex(const BoneWeight& weight, int boneIndex) {
    for (size_t i = 0; i < weight.Bones.size(); ++i) {
        if (weight.Bones[i] == boneIndex)
            return weight.Weights[i];
    }
    return 0;
}

BoneWeight Merge(BoneWeight w1, const BoneWeight& w2) {
    // A bone that w2 lacks counts as 0 there, so 0.6 becomes 0.3; the sum is not brought back to
    // 1.
    for (size_t i = 0; i < w1.Bones.size(); ++i)
        w1.Weights[i] = (w1.Weights[i] + GetWeightWithIndex(w2, w1.Bones[i])) * 0.5f;
    return w1;
}

} // namespace halvorn::ExtensionMethods
