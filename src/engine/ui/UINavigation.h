#pragma once

#include "engine/ui/UIEvents.h"
#include "engine/ui/UITreeWalk.h"

namespace halvorn {

class SceneObject;
class UISelectable;

/// The topmost object that takes the pointer at a screen point, or null.
SceneObject* TopmostAt(std::span<const UINode> nodes, Vec2 point);

/// The nodes that no input blocker covers.
std::span<const UINode> Unblocked(std::span<const UINode> nodes);

/// The selectable to which the focus moves from another in a direction, or null.
UISelectable* NearestInDirection(std::span<const UINode> nodes, const UISelectable& from, MoveDirection direction);

} // namespace halvorn
