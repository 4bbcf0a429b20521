#pragma once

#include "engine/math/Random.h"

#include <iterator>
#include <span>

namespace halvorn {
struct BoneWeight;
}

/// Small helpers for lists, points and bone weights.
namespace halvorn::ExtensionMethods {

/// Shuffles in place, taking one number from the main generator however long the list is.
template <class List>
void Shuffle(List&& list) {
    Random::Fork().Shuffle(list);
}

template <class List>
bool IsNullOrEmpty(const List* list) {
    return !list || std::empty(*list);
}

template <class List>
bool CanAccessIndex(const List& list, int indexToAccess) {
    return indexToAccess >= 0 && indexToAccess < std::ssize(list);
}

/// Carries a value from one range to another, without clamping.
constexpr float Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

/// `tipToCenterDir` is a unit vector, and `radius` that of the base.
bool IsPointInsideCone(Vec3 point, Vec3 tipPos, Vec3 tipToCenterDir, float height, float radius);

/// Zero for no points.
Vec3 GetAverage(std::span<const Vec3> points);

/// How much the bone moves the vertex; 0 when it is not among the four.
float GetWeightWithIndex(const BoneWeight& weight, int boneIndex);

/// The bones of `w1`, each with the mean of its weight in the two.
BoneWeight Merge(BoneWeight w1, const BoneWeight& w2);

} // namespace halvorn::ExtensionMethods
