#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/UITransform.h"

namespace halvorn {

class Fields;
class UICanvas;
class UIClipMask;
class UIGraphic;
class UIGroup;
class UIInputBlocker;
class UILayoutGroup;
class UISelectable;

/// Gives a scene object a rectangle on a canvas. Every widget has one beside it.
///
/// Lengths are canvas units, y up. The anchors mark a box in the parent's rectangle, as shares of its size; the
/// rectangle is that box grown by the size delta, with its pivot moved by the anchored position. An axis may instead
/// fit its content, and a parent with a UILayoutGroup places its children itself. The object's own local position (x,
/// y), scale and roll apply on top, about the pivot. "Local" points are measured from the pivot; "world" points are
/// screen pixels from the bottom left.
class UIRect : public Component {
public:
    /// What an animation adds to the pose, without disturbing the layout.
    struct Flourish {
        Vec2 Offset{};
        float Scale = 1;
        float Roll = 0;
        float Alpha = 1;
    };

    /// The widgets on this object that layout, drawing and hit tests ask for.
    struct Widgets {
        Handle<UICanvas> Canvas;
        Handle<UIGraphic> Graphic;
        Handle<UILayoutGroup> Layout;
        Handle<UIGroup> Group;
        Handle<UIClipMask> Mask;
        Handle<UIInputBlocker> Blocker;
        Handle<UISelectable> Selectable;
    };

    struct Settings {
        Vec2 AnchorMin{0.5f};
        Vec2 AnchorMax{0.5f};
        Vec2 Pivot{0.5f};
        Vec2 Position{};
        Vec2 SizeDelta{};
        bool FitsWidth = false;
        bool FitsHeight = false;
        Vec2 MinSize{};
        Vec2 MaxSize{FloatMax};
        /// Its share of the room left over in a row or column.
        float Grow = 0;
        bool IgnoresLayout = false;

        void Describe(Fields& fields);
    };

    UIRect() : UIRect(Settings{}) {}
    explicit UIRect(const Settings& settings);

    Vec2 AnchorMin() const { return _settings.AnchorMin; }
    Vec2 AnchorMax() const { return _settings.AnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _settings.Pivot; }
    void SetPivot(Vec2 pivot) { _settings.Pivot = pivot; }
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position) { _settings.Position = position; }
    Vec2 SizeDelta() const { return _settings.SizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta) { _settings.SizeDelta = sizeDelta; }

    /// The size it has now. That of a fitted or grouped rectangle is as of the last layout.
    Vec2 Size() const { return SizeWithin(ParentArea().Size()); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// Fixes one axis at a length, whatever the anchors; it no longer fits its content.
    void SetWidth(float width) { SetLength(0, width); }
    void SetHeight(float height) { SetLength(1, height); }
    void SetFitsContent(bool width, bool height);
    /// Keeps the parent's layout group from placing it.
    void SetIgnoresLayout(bool ignores) { _settings.IgnoresLayout = ignores; }

    /// Lays out now what would otherwise be laid out at the end of the frame: this and all that depends on it.
    void RebuildLayout();

    Rect LocalRect() const { return AroundPivot(Size()); }
    Rect WorldRect() const { return LocalToWorld().Apply(LocalRect()); }
    UITransform LocalToWorld() const;
    Vec2 ToWorld(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 ToLocal(Vec2 world) const { return LocalToWorld().Undo(world); }
    /// Where the pivot is on the screen.
    Vec2 WorldPosition() const { return LocalToWorld().Origin; }
    void SetWorldPosition(Vec2 world);

    /// Makes it the last child of another object, and leaves it where it is on the screen.
    void MoveUnder(SceneObject& parent);
    /// Null for a canvas.
    UIRect* ParentRect() const;
    /// The canvas it hangs under, or null.
    UICanvas* Canvas() const;

    Flourish& Animated() { return _flourish; }
    const Widgets& Parts() const;

private:
    friend class UILayoutGroup;
    friend class UILayoutPass;
    friend class UITreeWalk;

    void SetLength(int axis, float length);
    bool Fits(int axis) const { return axis == 0 ? _settings.FitsWidth : _settings.FitsHeight; }
    /// Content can become narrower, by wrapping or shrinking, but never lower.
    bool Yields(int axis) const { return axis == 0 && _settings.FitsWidth; }
    float Limited(float length, int axis) const {
        return Clamp(length, _settings.MinSize[axis], _settings.MaxSize[axis]);
    }
    Rect ParentArea() const;
    /// Whether the parent's layout group decides its place and size.
    bool IsPlacedByParent() const;
    Vec2 SizeWithin(Vec2 parentSize) const;
    Vec2 AnchorPointWithin(const Rect& parent) const;
    Vec2 PivotWithin(const Rect& parent) const;
    Rect AroundPivot(Vec2 size) const { return {-_settings.Pivot * size, (1.0f - _settings.Pivot) * size}; }
    UITransform LocalToParent(const Rect& parent) const;

    Flourish _flourish;
    mutable Widgets _widgets;
    /// The object's newest component when `_widgets` was filled in.
    mutable ObjectId _newestComponent;
    /// The size it asked for in the last layout.
    Vec2 _wanted{};
    /// Where the parent's layout group put it, from the parent's bottom left corner.
    Vec2 _placedCorner{};
    Vec2 _placedSize{};
    Settings _settings;
};

} // namespace halvorn
