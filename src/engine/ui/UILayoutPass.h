#pragma once

#include <span>
#include <vector>

namespace halvorn {

class SceneObject;
class UIRect;

/// Sizes and places a tree of rectangles. All widths are settled before any height, because wrapped text is as high
/// as its width makes it; on each axis, wishes travel up the tree and places come back down.
class UILayoutPass {
public:
    void Run(UIRect& root);

    /// The rectangle of a child that is laid out and drawn with its parent: one that is active, not dying and not a
    /// canvas of its own. Otherwise null.
    static UIRect* ShownRect(const SceneObject& child);

private:
    void Measure(UIRect& rect, int axis);
    void Arrange(UIRect& rect, int axis, float parentLength);
    /// The children that the rectangle's layout group places. Valid until the next call.
    std::span<UIRect* const> GroupedChildren(const UIRect& rect);

    std::vector<UIRect*> _grouped;
};

} // namespace halvorn
