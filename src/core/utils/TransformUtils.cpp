#include "core/utils/TransformUtils.h"

#include "core/utils/MathUtils.h"
#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>

namespace halvorn::TransformUtils {
namespace {

int ChildCount(const SceneObject& object) {
    return static_cast<int>(object.Children().size());
}

std::string PathOf(const SceneObject& object, const std::string& separator) {
    return object.Parent() ? PathOf(*object.Parent(), separator) + separator + object.Name() : object.Name();
}

Vec3 RoundEach(Vec3 v, float factor) {
    return {MathUtils::Round(v.x, factor), MathUtils::Round(v.y, factor), MathUtils::Round(v.z, factor)};
}

} // namespace

SceneObject* Find(const SceneObject& object, std::string_view name, bool recursively) {
    if (!recursively)
        return object.FindChild(name);
    for (SceneObject* child : object.Children()) {
        if (SceneObject* match = child->Find(name))
            return match;
    }
    return nullptr;
}

SceneObject* FindFirstChildWhichNameContains(const SceneObject& object, std::string_view nameContains, bool toLower) {
    for (SceneObject* child : object.Children()) {
        std::string name = child->Name();
        if (toLower)
            std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.find(nameContains) != std::string::npos)
            return child;
    }
    return nullptr;
}

SceneObject* FindEvenIfInactive(std::string_view name) {
    for (SceneObject* root : World::Instance()->Roots()) {
        if (SceneObject* match = root->Find(name))
            return match;
    }
    return nullptr;
}

std::span<SceneObject* const> Children(const SceneObject& object) {
    return object.Children();
}

std::vector<SceneObject*> GetChildrenFiltered(SceneObject& object, std::span<SceneObject* const> filter,
                                              std::vector<SceneObject*> current) {
    current.push_back(&object);
    for (SceneObject* child : object.Children()) {
        if (std::ranges::find(filter, child) == filter.end())
            current = GetChildrenFiltered(*child, filter, std::move(current));
    }
    return current;
}

void DeleteChildren(const SceneObject& object, int startIndex, int endIndex) {
    for (int i = std::min(endIndex, ChildCount(object) - 1); i >= std::max(startIndex, 0); --i)
        object.Children()[i]->Destroy();
}

void DeleteChildren(const SceneObject& object, int startIndex) {
    DeleteChildren(object, startIndex, ChildCount(object) - 1);
}

void DeleteAllChildren(const SceneObject& object) {
    DeleteChildren(object, 0);
}

void DeleteAllChildren(const SceneObject& object, const std::string& name) {
    for (SceneObject* child : object.Children())
        RenameAllChildren(*child, name);
    DeleteAllChildren(object);
}

void RenameAllChildren(SceneObject& object, const std::string& name) {
    object.ForEachInSubtree([&](SceneObject& member) { member.SetName(name); });
}

void SetActiveForAllChildren(const SceneObject& object, bool isActive) {
    // By index, because a component that wakes may add children.
    for (int i = 0; i < ChildCount(object); ++i)
        object.Children()[i]->SetActive(isActive);
}

bool Contains(uint32_t layerMask, int layerIndex) {
    return layerIndex >= 0 && layerIndex < std::numeric_limits<uint32_t>::digits && (layerMask >> layerIndex & 1) != 0;
}

void SetLayer(SceneObject& object, int layer, bool isRecursively, uint32_t ignoreLayerMask) {
    if (!Contains(ignoreLayerMask, object.Layer()))
        object.SetLayer(layer);
    if (!isRecursively)
        return;
    for (SceneObject* child : object.Children())
        SetLayer(*child, layer, isRecursively, ignoreLayerMask);
}

void CopyValuesRecursive(SceneObject& target, const SceneObject& source) {
    target.SetLocalPose(source.LocalPosition(), source.LocalRotation());
    target.SetLocalScale(source.LocalScale());
    for (SceneObject* child : target.Children()) {
        if (const SceneObject* namesake = source.FindChild(child->Name()))
            CopyValuesRecursive(*child, *namesake);
    }
}

void CopyNamesRecursive(SceneObject& target, const SceneObject& source, std::map<std::string, std::string>* renamed) {
    if (renamed)
        (*renamed)[target.Name()] = source.Name();
    target.SetName(source.Name());
    for (int i = 0; i < std::min(ChildCount(target), ChildCount(source)); ++i)
        CopyNamesRecursive(*target.Children()[i], *source.Children()[i], renamed);
}

bool IsValidToCopy(const SceneObject& target, const SceneObject& source, int minDepth, int maxDepth, int current) {
    if (current >= minDepth && ChildCount(target) < ChildCount(source)) {
        Log::Warning("{0} {1} < {2} {3}", target.Name(), ChildCount(target), ChildCount(source), source.Name());
        return false;
    }
    bool isValid = true;
    for (int i = 0; i < std::min(ChildCount(target), ChildCount(source)) && current < maxDepth; ++i)
        isValid &= IsValidToCopy(*target.Children()[i], *source.Children()[i], minDepth, maxDepth, ++current);
    return isValid;
}

std::string HierarchyString(const SceneObject& object) {
    return PathOf(object, " -> ");
}

void PrintScenePath(const SceneObject& object) {
    Log::Write(LogLevel::Info, PathOf(object, "/"));
}

void ResetLocally(SceneObject& object) {
    object.SetLocalPose(Vec3(0), NoRotation);
    object.SetLocalScale(Vec3(1));
}

void Reset(SceneObject& object) {
    object.SetPosition(Vec3(0));
    object.SetRotation(NoRotation);
}

void RoundLocalRotation(SceneObject& object) {
    object.SetLocalRotation(Euler(RoundEach(EulerAngles(object.LocalRotation()), 1)));
}

void RoundLocalPosition(SceneObject& object, float roundingFactor) {
    object.SetLocalPosition(RoundEach(object.LocalPosition(), roundingFactor));
}

void RoundLocalPosition(SceneObject& object, int decimalPlaces) {
    RoundLocalPosition(object, static_cast<float>(std::pow(10, decimalPlaces)));
}

Quat RandomRotationY() {
    return Euler(0, static_cast<float>(Random::Range(0, 360)), 0);
}

void RotateYRandom(SceneObject& object) {
    object.SetRotation(object.Rotation() * RandomRotationY());
}

void RotateYRandomLocally(SceneObject& object) {
    object.SetLocalRotation(object.LocalRotation() * RandomRotationY());
}

} // namespace halvorn::TransformUtils
