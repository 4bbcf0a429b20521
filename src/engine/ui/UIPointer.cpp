/*
 * Turns the samples of one pointer into enter, exit, press, click, drag, drop and scroll events.
 * Each sample is hit-tested once; hovering is brought up to date first, then a press or drag, then
 * the release, and last the scroll. Press remembers the object hit and its press handler, Drag may
 * hand the gesture over to a drag handler, and Release ends both. The record of the last press
 * comes from the caller, so that clicks can be counted across pointers.
 */
#include "engine/ui/UIPointer.h"

#include "engine/base/Clock.h"
#include "engine/ui/UIDispatch.h"
#include "engine/ui/UIEventSystem.h"

namespace halvorn {
namespace {

constexpr double DoubleClickSeconds = 0.3;

} // namespace

UIPointer::UIPointer(const PointerSample& first)
    : _id(first.Id), _event{.IsTouch = first.Id != PointerSample::MouseId, .Position = first.Position} {}

void UIPointer::Process(const PointerSample& sample, UIEventSystem& events, LastPress& lastPress, float dragThreshold) {
    _event.Delta = sample.Position - _event.Position;
    _event.Position = sample.Position;
    _event.Scroll = sample.Scroll;
    SceneObject* hit = events.HitTest(sample.Position);
    Hover(hit);

    if (sample.WentDown) {
        // Ends a press that never got its release, before Press overwrites the handles.
        Release(hit);
        Press(hit, events, lastPress);
    } else if (_isDown) {
        Drag(dragThreshold);
    }
    // No part of the chain above, so a sample that both went down and is up again still makes a
    // click. It also runs while the pointer merely hovers, when both handles are already null.
    if (!sample.IsDown)
        Release(hit);
    if (sample.Scroll != Vec2(0))
        Dispatch(
            NearestHandler<IScrollHandler>(hit, [](const IScrollHandler& handler) { return handler.WantsScroll(); }),
            &IScrollHandler::OnScroll, _event);
}

void UIPointer::Leave() {
    Release(nullptr);
    Hover(nullptr);
}

void UIPointer::Hover(SceneObject* hit) {
    // Exits go innermost first, up to the nearest ancestor shared with the new hit. Moving from A
    // > B > C to A > D exits C, then B, and Enter adds D. Handles that have gone empty are dropped
    // too.
    while (!_hovered.empty() && !(hit && _hovered.back() && hit->IsInside(*_hovered.back()))) {
        SceneObject* left = _hovered.back().Get();
        _hovered.pop_back();
        Dispatch(left, &IHoverHandler::OnPointerExit, _event);
    }
    Enter(hit);
}

void UIPointer::Enter(SceneObject* object) {
    if (!object || std::ranges::count(_hovered, Handle(object)) > 0)
        return;
    // Parents come first, which keeps the list outermost first; the climb ends at the first object
    // already in it.
    Enter(object->Parent());
    _hovered.emplace_back(object);
    Dispatch(object, &IHoverHandler::OnPointerEnter, _event);
}

void UIPointer::Press(SceneObject* hit, UIEventSystem& events, LastPress& lastPress) {
    _isDown = true;
    _hasMovedAway = false;
    _pressedOver = hit;
    _pressed = NearestHandler<IPressHandler>(hit);

    // The gap is measured from the previous press, not the first: presses at 0, 0.2 and 0.4
    // seconds count 1, 2, 3. A press on no handler starts again at 1.
    const bool repeats = _pressed && _pressed == lastPress.Target && Clock::Now() - lastPress.Time < DoubleClickSeconds;
    lastPress = {_pressed, Clock::Now(), repeats ? lastPress.Count + 1 : 1};
    _event.ClickCount = lastPress.Count;
    _event.PressPosition = _event.Position;

    // Done before OnPointerDown, so a selection made by that handler is not cleared here.
    if (NearestHandler<IFocusHandler>(hit) != events.Selected())
        events.SetSelectedByPointer(nullptr);
    Dispatch(_pressed.Get(), &IPressHandler::OnPointerDown, _event);
}

void UIPointer::Drag(float threshold) {
    // Decided once for each press. The search starts from the object pressed, since the pointer
    // may have left it by now.
    if (!_hasMovedAway && Distance(_event.Position, _event.PressPosition) >= threshold) {
        _hasMovedAway = true;
        _dragged = NearestHandler<IDragHandler>(
            _pressedOver.Get(), [this](const IDragHandler& handler) { return handler.WantsDrag(_event); });
        // A press on a button that turns into a drag of the list around it is no click.
        if (_dragged && _dragged != _pressed)
            Dispatch(std::exchange(_pressed, nullptr).Get(), &IPressHandler::OnPointerUp, _event);
        Dispatch(_dragged.Get(), &IDragHandler::OnBeginDrag, _event);
    }
    // The sample that begins a drag reports its own delta too, but movement below the threshold
    // before it is not made up for.
    if (_event.Delta != Vec2(0))
        Dispatch(_dragged.Get(), &IDragHandler::OnDrag, _event);
}

void UIPointer::Release(SceneObject* hit) {
    _isDown = false;
    // Both handles are emptied before any event goes out, so a second call finds nothing left to
    // end.
    SceneObject* pressed = std::exchange(_pressed, nullptr).Get();
    SceneObject* dragged = std::exchange(_dragged, nullptr).Get();
    Dispatch(pressed, &IPressHandler::OnPointerUp, _event);
    if (dragged) {
        Dispatch(NearestHandler<IDragHandler>(hit), &IDragHandler::OnDrop, _event);
        // A drag ends without a click even if the same object was pressed; the drop target hears
        // of it before the dragged object does.
        Dispatch(dragged, &IDragHandler::OnEndDrag, _event);
    } else if (pressed == NearestHandler<IPressHandler>(hit)) {
        Dispatch(pressed, &IPressHandler::OnPointerClick, _event);
    }
}

} // namespace halvorn
