#pragma once

#include "engine/base/Singleton.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIPointer.h"

#include <functional>
#include <vector>

namespace halvorn {

class SceneObject;
class UISelectable;
class UISystem;

/// Turns a frame's input into the widgets' events, and keeps the one focus.
class UIEventSystem : public Singleton<UIEventSystem> {
public:
    explicit UIEventSystem(UISystem& system);

    /// Switched off, it lets go of whatever is hovered, pressed or dragged, and ignores input. The focus stays.
    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }

    /// The object that has the focus, or null. It may be inactive.
    SceneObject* Selected() const;
    void SetSelected(SceneObject* object);
    /// The same on behalf of a pointer: the focus mark does not show and nothing scrolls.
    void SetSelectedByPointer(SceneObject* object);
    /// The same, leaving the focus mark shown or hidden as it is.
    void HandOverSelection(SceneObject* object);
    /// Whether the focus was last moved by anything but a pointer.
    bool ShowsFocus() const { return _showsFocus; }

    /// The nearest selectable that lies in a direction from another, or null.
    UISelectable* FindNeighbour(const UISelectable& from, MoveDirection direction) const;
    /// The topmost object that takes the pointer at a screen point, or null.
    SceneObject* HitTest(Vec2 point) const;
    /// Whether the mouse or a finger is on anything that takes the pointer.
    bool IsPointerOverUI() const;

    /// Makes this frame's submit and cancel do nothing more, because the press behind them has acted already.
    void ConsumePress();
    bool IsPressConsumed() const;
    /// While `popup` exists, a cancel calls `close` and does nothing else.
    void SetPopup(SceneObject& popup, std::function<void()> close);
    /// Whether a drop-down list is open, and so has the first claim on a cancel.
    bool HasPopup() const;

    void Process(const UIInput& input);

private:
    bool IsBlocked(const SceneObject* object) const;
    void ProcessPointers(std::span<const PointerSample> samples);
    void ProcessButtons(const UIInput& input);
    void ProcessMove(Vec2 navigate);
    void ProcessStickScroll(float deflection) const;
    void RevealSelection();

    UISystem& _system;
    bool _isEnabled = true;
    std::vector<UIPointer> _pointers;
    UIPointer::LastPress _lastPress;
    Handle<SceneObject> _selected;
    bool _showsFocus = false;
    bool _mustReveal = false;
    int _consumedFrame = 0;
    Handle<SceneObject> _popup;
    std::function<void()> _closePopup;
    std::optional<MoveDirection> _heldDirection;
    double _nextRepeat = 0;

    friend class UISystem;
};

} // namespace halvorn
