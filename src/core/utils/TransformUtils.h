#pragma once

#include "engine/math/Rotation.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvorn {
class SceneObject;
}

/// Searching, copying, clearing and renaming trees of scene objects.
namespace halvorn::TransformUtils {

/// The first child with this name; with `recursively`, depth first. Never `object` itself. Null when there is none.
SceneObject* Find(const SceneObject& object, std::string_view name, bool recursively);
/// The first direct child whose name, lower-cased first when `toLower`, holds the text.
SceneObject* FindFirstChildWhichNameContains(const SceneObject& object, std::string_view nameContains, bool toLower);
/// The first object of the whole world with this name.
SceneObject* FindEvenIfInactive(std::string_view name);

/// The direct children.
std::span<SceneObject* const> Children(const SceneObject& object);
/// Appends to `current` the object and, parents first, all below it but the subtrees of `filter`.
std::vector<SceneObject*> GetChildrenFiltered(SceneObject& object, std::span<SceneObject* const> filter,
                                              std::vector<SceneObject*> current = {});

/// These destroy children, which stay in the tree until the end of the frame. Both indexes are included.
void DeleteChildren(const SceneObject& object, int startIndex, int endIndex);
void DeleteChildren(const SceneObject& object, int startIndex);
void DeleteAllChildren(const SceneObject& object);
/// Renames them and all below them first, so that no search finds them by their old names meanwhile.
void DeleteAllChildren(const SceneObject& object, const std::string& name);

/// Renames the object too.
void RenameAllChildren(SceneObject& object, const std::string& name);
void SetActiveForAllChildren(const SceneObject& object, bool isActive);

/// Whether the mask has the layer's bit.
bool Contains(uint32_t layerMask, int layerIndex);
/// An object whose layer is in `ignoreLayerMask` keeps it, though those below it may change.
void SetLayer(SceneObject& object, int layer, bool isRecursively, uint32_t ignoreLayerMask = 0);

/// Copies the local pose and scale, and goes on with each pair of children that share a name.
void CopyValuesRecursive(SceneObject& target, const SceneObject& source);
/// Names the target's objects after the source's at the same child index, noting old and new name in `renamed`.
void CopyNamesRecursive(SceneObject& target, const SceneObject& source,
                        std::map<std::string, std::string>* renamed = nullptr);
/// Whether the target has at least the source's children, wherever the count of visited children, which starts at
/// `current`, lies within the two depths. Each shortfall is logged.
bool IsValidToCopy(const SceneObject& target, const SceneObject& source, int minDepth, int maxDepth, int current = 0);

/// "Robot -> Arm -> Hand".
std::string HierarchyString(const SceneObject& object);
/// Logs "Robot/Arm/Hand".
void PrintScenePath(const SceneObject& object);

/// Local position, rotation and scale.
void ResetLocally(SceneObject& object);
/// World position and rotation.
void Reset(SceneObject& object);

/// To whole degrees. Ties go to the even neighbour, here and below.
void RoundLocalRotation(SceneObject& object);
/// To multiples of 1 / `roundingFactor`.
void RoundLocalPosition(SceneObject& object, float roundingFactor = 1);
void RoundLocalPosition(SceneObject& object, int decimalPlaces);

/// A turn about the up axis by a whole number of degrees.
Quat RandomRotationY();
void RotateYRandom(SceneObject& object);
void RotateYRandomLocally(SceneObject& object);

} // namespace halvorn::TransformUtils
