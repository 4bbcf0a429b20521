/*
 * Walks each canvas depth first and lists parents before their children. A node starts as a copy
 * of its parent's, then multiplies the alpha and combines the transform with its own.
 */
#include "engine/ui/UITreeWalk.h"

#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UILayoutPass.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {

std::span<const UINode> UITreeWalk::Run(std::span<UICanvas* const> canvases, Vec2 screenSize) {
    _nodes.clear();
    for (const UICanvas* canvas : canvases)
        if (!canvas->IsDying())
            Visit(canvas->GetRect(), {.Area = {}, .Window = {Vec2(0), screenSize}});
    return _nodes;
}

void UITreeWalk::Visit(UIRect& rect, const UINode& above) {
    const UIRect::Widgets& parts = rect.Parts();
    UINode node = above;
    node.Widget = &rect;
    node.ToWorld = above.ToWorld * rect.LocalToParent(above.Area);
    node.Area = rect.AroundPivot(rect.SizeWithin(above.Area.Size()));
    node.Alpha *= Clamp01(rect._flourish.Alpha);
    if (parts.Group && parts.Group->IsEnabled()) {
        node.Alpha *= parts.Group->Alpha();
        node.TakesPointer &= parts.Group->BlocksPointer();
    }
    if (parts.Selectable && parts.Selectable->IsEnabled())
        node.Alpha *= parts.Selectable->Opacity();
    // An index is kept, not a reference, because adding the descendants may move the vector's
    // storage.
    const std::size_t index = _nodes.size();
    _nodes.push_back(node);

    // The node is already stored, so a mask narrows the window of its descendants but not its own.
    if (parts.Mask && parts.Mask->IsEnabled()) {
        const Rect own = node.ToWorld.Apply(node.Area);
        node.Window = {glm::max(node.Window.Min, own.Min), glm::min(node.Window.Max, own.Max)};
    }
    for (const SceneObject* child : rect.Owner().Children())
        if (UIRect* shown = UILayoutPass::ShownRect(*child))
            Visit(*shown, node);
    // A node without children ends at its own index plus one.
    _nodes[index].End = _nodes.size();
}

} // namespace halvorn
