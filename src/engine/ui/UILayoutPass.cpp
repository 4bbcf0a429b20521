/*
 * Lays out a tree in two rounds, first all widths and then all heights. In each round Measure
 * climbs from the leaves and stores wishes, then Arrange descends, fixes sizes and lets the
 * enabled groups place their children. The list of grouped children is shared by the whole walk
 * and refilled for each group.
 */
#include "engine/ui/UILayoutPass.h"

#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UILayoutGroup.h"

namespace halvorn {

void UILayoutPass::Run(UIRect& root) {
    const Vec2 parentSize = root.ParentArea().Size();
    for (const int axis : {0, 1}) {
        // A root that its parent places takes the wish measured here as its height, and as its
        // width too if it has none yet.
        Measure(root, axis);
        // The root may be hidden, and then its parent's group has given it no place.
        if (root.IsPlacedByParent() && (axis == 1 || root._placedSize.x == 0))
            root._placedSize[axis] = root._wanted[axis];
        Arrange(root, axis, parentSize[axis]);
    }
}

UIRect* UILayoutPass::ShownRect(const SceneObject& child) {
    UIRect* rect = child.IsActive() && !child.IsDying() ? child.GetComponent<UIRect>() : nullptr;
    return rect && !rect->Parts().Canvas ? rect : nullptr;
}

void UILayoutPass::Measure(UIRect& rect, int axis) {
    // Children come first, because a group adds up the wishes they have just stored.
    for (const SceneObject* child : rect.Owner().Children())
        if (UIRect* shown = ShownRect(*child))
            Measure(*shown, axis);

    float wanted = 0;
    if (!rect.Fits(axis))
        wanted = rect._settings.SizeDelta[axis];
    else if (const UILayoutGroup* layout = rect.Parts().Layout.Get())
        wanted = layout->Measure(GroupedChildren(rect), axis);
    else if (UIGraphic* graphic = rect.Parts().Graphic.Get())
        wanted = axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight(rect._placedSize.x);
    rect._wanted[axis] = rect.Limited(wanted, axis);
}

void UILayoutPass::Arrange(UIRect& rect, int axis, float parentLength) {
    const float length = rect.SizeWithin(Vec2(parentLength))[axis];
    rect._placedSize[axis] = length;
    // Place must finish before the walk descends, since groups further down refill the list it was
    // given. A disabled group places nothing here, yet Measure still counts its children.
    if (UILayoutGroup* layout = rect.Parts().Layout.Get(); layout && layout->IsEnabled())
        layout->Place(GroupedChildren(rect), axis, length);
    for (const SceneObject* child : rect.Owner().Children())
        if (UIRect* shown = ShownRect(*child))
            Arrange(*shown, axis, length);
}

std::span<UIRect* const> UILayoutPass::GroupedChildren(const UIRect& rect) {
    _grouped.clear();
    for (const SceneObject* child : rect.Owner().Children())
        if (UIRect* shown = ShownRect(*child); shown && !shown->_settings.IgnoresLayout)
            _grouped.push_back(shown);
    return _grouped;
}

} // namespace halvorn
