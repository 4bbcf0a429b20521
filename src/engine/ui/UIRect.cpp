/*
 * Works out where a rectangle lies from its anchors, its content or its parent's layout group, and
 * converts between its space and the screen. Size and pose are computed on request by climbing the
 * parents, and a canvas ends the climb because it has no parent rectangle. SizeWithin and
 * PivotWithin choose between the settings and the results stored by the last layout, and
 * LocalToParent adds the object's own pose and the animation on top. Setters change only the
 * settings, except that a set length also replaces the placed size.
 */
#include "engine/ui/UIRect.h"

#include "engine/assets/Fields.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UILayoutGroup.h"
#include "engine/ui/UILayoutPass.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {

void UIRect::Settings::Describe(Fields& fields) {
    FIELD(AnchorMin);
    FIELD(AnchorMax);
    FIELD(Pivot);
    FIELD(Position);
    FIELD(SizeDelta);
    FIELD(FitsWidth);
    FIELD(FitsHeight);
    FIELD(MinSize).Min(0);
    FIELD(MaxSize).Min(0);
    FIELD(Grow).Min(0);
    FIELD(IgnoresLayout);
}

UIRect::UIRect(const Settings& settings) : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    _settings.AnchorMin = min;
    _settings.AnchorMax = max;
}

Vec2 UIRect::AnchoredPosition() const {
    if (!IsPlacedByParent())
        return _settings.Position;
    // The layout group's result is expressed as the position that would give the same place by
    // anchors.
    const Rect parent = ParentArea();
    return PivotWithin(parent) - AnchorPointWithin(parent);
}

void UIRect::SetLength(int axis, float length) {
    // The anchors' share is taken off so that the total comes out right: in a parent 400 wide with
    // anchors 0.25 and 0.75, a length of 250 leaves a size delta of 50. A grouped rectangle takes
    // no size from its anchors, so there the delta is the length itself.
    const Vec2 anchored = ParentArea().Size() * (_settings.AnchorMax - _settings.AnchorMin);
    _settings.SizeDelta[axis] = length - (IsPlacedByParent() ? 0 : anchored[axis]);
    (axis == 0 ? _settings.FitsWidth : _settings.FitsHeight) = false;
    // Lets a grouped rectangle show the new length at once, until the next layout places it again.
    _placedSize[axis] = length;
}

void UIRect::SetFitsContent(bool width, bool height) {
    _settings.FitsWidth = width;
    _settings.FitsHeight = height;
}

void UIRect::RebuildLayout() {
    // Climbs to the topmost rectangle, since sizes depend on one another in both directions, but
    // goes no higher than the first inactive object.
    UIRect* root = this;
    while (root->Owner().IsActive() && root->ParentRect())
        root = root->ParentRect();
    UILayoutPass().Run(*root);
}

UITransform UIRect::LocalToWorld() const {
    // Nothing is cached: each level asks for its parent's area, which climbs the ancestors again.
    // Converting many points is cheaper with one kept transform.
    const UITransform toParent = LocalToParent(ParentArea());
    const UIRect* parent = ParentRect();
    return parent ? parent->LocalToWorld() * toParent : toParent;
}

void UIRect::SetWorldPosition(Vec2 world) {
    const UIRect* parent = ParentRect();
    // Shifting by the difference leaves the local position and flourish counted in. It moves
    // neither a canvas nor a grouped rectangle, whose places do not come from Position.
    _settings.Position += (parent ? parent->ToLocal(world) : world) - LocalToParent(ParentArea()).Origin;
}

void UIRect::MoveUnder(SceneObject& parent) {
    // Both depend on the parent, so they are read before it changes.
    const Vec2 world = WorldPosition();
    const Vec2 size = Size();
    Owner().SetParent(&parent, KeepPose::Local);
    Owner().SetSiblingIndex(IntMax);
    // Fitted axes are left out because SetLength would stop them from fitting.
    for (const int axis : {0, 1})
        if (!Fits(axis))
            SetLength(axis, size[axis]);
    SetWorldPosition(world);
}

UIRect* UIRect::ParentRect() const {
    return Owner().Parent() && !Parts().Canvas ? Owner().Parent()->GetComponent<UIRect>() : nullptr;
}

UICanvas* UIRect::Canvas() const {
    return Owner().GetComponentInParent<UICanvas>();
}

const UIRect::Widgets& UIRect::Parts() const {
    const SceneObject& object = Owner();
    // Adding a component changes the last identity, which refills the lookup; otherwise the stored
    // handles serve.
    if (const ObjectId newest = object.Components().back()->Identity(); newest != _newestComponent) {
        _newestComponent = newest;
        _widgets = {object.GetComponent<UICanvas>(),      object.GetComponent<UIGraphic>(),
                    object.GetComponent<UILayoutGroup>(), object.GetComponent<UIGroup>(),
                    object.GetComponent<UIClipMask>(),    object.GetComponent<UIInputBlocker>(),
                    object.GetComponent<UISelectable>()};
    }
    return _widgets;
}

Rect UIRect::ParentArea() const {
    const UIRect* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

bool UIRect::IsPlacedByParent() const {
    const UIRect* parent = _settings.IgnoresLayout ? nullptr : ParentRect();
    return parent && parent->Parts().Layout;
}

Vec2 UIRect::SizeWithin(Vec2 parentSize) const {
    if (const UICanvas* canvas = Parts().Canvas.Get())
        return canvas->Size();
    if (IsPlacedByParent())
        return _placedSize;
    Vec2 size = parentSize * (_settings.AnchorMax - _settings.AnchorMin) + _settings.SizeDelta;
    // A fitted axis uses the size from the last layout, zero before the first, and the limits
    // apply to either kind. The grouped size above is returned as stored.
    for (const int axis : {0, 1})
        size[axis] = Limited(Fits(axis) ? _wanted[axis] : size[axis], axis);
    return size;
}

Vec2 UIRect::AnchorPointWithin(const Rect& parent) const {
    // The pivot picks the point between the anchors: with anchors 0.25 and 0.75 in a parent
    // running from -200 to 200, pivot 0 gives -100 and pivot 0.5 gives 0.
    return parent.Min + parent.Size() * glm::mix(_settings.AnchorMin, _settings.AnchorMax, _settings.Pivot);
}

Vec2 UIRect::PivotWithin(const Rect& parent) const {
    return IsPlacedByParent() ? parent.Min + _placedCorner + _placedSize * _settings.Pivot
                              : AnchorPointWithin(parent) + _settings.Position;
}

UITransform UIRect::LocalToParent(const Rect& parent) const {
    if (const UICanvas* canvas = Parts().Canvas.Get()) {
        const float factor = canvas->ScaleFactor();
        // Puts the canvas's bottom left corner at screen zero: a size of 1000 by 500 with a
        // centred pivot and factor 2 has its origin at (1000, 500).
        return {{factor, 0}, {0, factor}, canvas->Size() * _settings.Pivot * factor};
    }
    const SceneObject& object = Owner();
    const Vec2 scale = Vec2(object.LocalScale()) * _flourish.Scale;
    Vec2 right{1, 0};
    if (object.LocalRotation() != NoRotation || _flourish.Roll != 0)
        right = Normalized(Vec2(object.LocalRotation() * AngleAxis(_flourish.Roll, Axis::Forward) * Axis::Right));
    return {right * scale.x, Vec2(-right.y, right.x) * scale.y,
            PivotWithin(parent) + Vec2(object.LocalPosition()) + _flourish.Offset};
}

} // namespace halvorn
