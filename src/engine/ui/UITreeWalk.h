#pragma once

#include "engine/ui/UITransform.h"

#include <span>
#include <vector>

namespace halvorn {

class UICanvas;
class UIRect;

/// One active rectangle with all that it inherits from those above it.
struct UINode {
    UIRect* Widget = nullptr;
    UITransform ToWorld;
    /// In its own space.
    Rect Area;
    /// The part of the screen that the masks above it leave.
    Rect Window;
    float Alpha = 1;
    bool TakesPointer = true;
    /// The index after its last descendant.
    std::size_t End = 0;
};

/// Flattens the canvases into one list, in the order of drawing, for the drawing, the hit test and the focus to share.
class UITreeWalk {
public:
    /// The list is valid until the next call, and no longer than the frame.
    std::span<const UINode> Run(std::span<UICanvas* const> canvases, Vec2 screenSize);

private:
    /// `above` is the parent's node, as its children inherit it.
    void Visit(UIRect& rect, const UINode& above);

    std::vector<UINode> _nodes;
};

} // namespace halvorn
