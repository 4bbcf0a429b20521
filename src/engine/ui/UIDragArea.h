/*
 * Forwards the pointer handler calls to events, so that other code can react to drags and clicks
 * without deriving from the handler interfaces.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

/// Reports the drags and clicks on its object to whoever subscribes.
class UIDragArea : public UIWidget, public IPressHandler, public IDragHandler {
public:
    Event<const PointerEvent&> OnDragBegan;
    Event<const PointerEvent&> OnDragged;
    Event<const PointerEvent&> OnDragEnded;
    Event<const PointerEvent&> OnClicked;

    void OnPointerClick(const PointerEvent& event) override { OnClicked.Raise(event); }
    // WantsDrag keeps its default of true, so while this component is listening it claims the drag
    // and does not leave it to an ancestor.
    void OnBeginDrag(const PointerEvent& event) override { OnDragBegan.Raise(event); }
    void OnDrag(const PointerEvent& event) override { OnDragged.Raise(event); }
    void OnEndDrag(const PointerEvent& event) override { OnDragEnded.Raise(event); }
};

} // namespace halvorn
