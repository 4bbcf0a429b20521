#pragma once

#include "engine/math/Vector.h"

namespace halvorn {

/// The mouse or one finger. Positions are screen pixels from the bottom left.
struct PointerEvent {
    bool IsTouch = false;
    Vec2 Position{};
    Vec2 PressPosition{};
    /// Movement in this frame.
    Vec2 Delta{};
    /// Wheel notches in this frame; y is positive away from the user.
    Vec2 Scroll{};
    /// 2 for the second of two quick presses on the same thing, and so on.
    int ClickCount = 0;
};

enum class MoveDirection { Left, Up, Right, Down };

// A component hears of the pointer and the focus by deriving from any of these. Only enabled components are told.
// Hovering reaches the object under the pointer and all its ancestors; presses, drags, drops and scrolling reach the
// nearest of them that has a handler.

class IHoverHandler {
public:
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}

protected:
    ~IHoverHandler() = default;
};

class IPressHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// The pointer went down and up on this object, and nothing else was dragged in between.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

class IDragHandler {
public:
    /// False leaves the drag to an ancestor, unless another component of this object wants it.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// A drag ended over this object.
    virtual void OnDrop(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IScrollHandler {
public:
    /// False leaves the wheel to an ancestor, unless another component of this object wants it.
    virtual bool WantsScroll() const { return true; }
    virtual void OnScroll(const PointerEvent&) {}

protected:
    ~IScrollHandler() = default;
};

/// Told only while its object has the focus, or gains or loses it.
class IFocusHandler {
public:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
    virtual void OnMove(MoveDirection) {}

protected:
    ~IFocusHandler() = default;
};

} // namespace halvorn
