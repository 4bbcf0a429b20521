#pragma once

#include "engine/base/Handle.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIInput.h"

#include <vector>

namespace halvorn {

class SceneObject;
class UIEventSystem;

/// Follows the mouse or one finger over the widgets: what it hovers, what it pressed and what it drags.
class UIPointer {
public:
    /// The last press of any pointer, for counting clicks.
    struct LastPress {
        Handle<SceneObject> Target;
        double Time = 0;
        int Count = 0;
    };

    explicit UIPointer(const PointerSample& first);

    int Id() const { return _id; }
    bool IsOverUI() const { return !_hovered.empty(); }

    void Process(const PointerSample& sample, UIEventSystem& events, LastPress& lastPress, float dragThreshold);
    /// Ends its press and drag without a click, and leaves what it hovers.
    void Leave();

private:
    void Hover(SceneObject* hit);
    void Enter(SceneObject* object);
    void Press(SceneObject* hit, UIEventSystem& events, LastPress& lastPress);
    void Drag(float threshold);
    void Release(SceneObject* hit);

    int _id;
    PointerEvent _event;
    /// The object under the pointer and its ancestors, outermost first.
    std::vector<Handle<SceneObject>> _hovered;
    Handle<SceneObject> _pressedOver;
    Handle<SceneObject> _pressed;
    Handle<SceneObject> _dragged;
    bool _isDown = false;
    bool _hasMovedAway = false;
};

} // namespace halvorn
