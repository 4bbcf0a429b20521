/*
 * Turns a frame's pointers, buttons, navigation and stick into handler calls, and keeps the single
 * focus. Process takes the pointers first, so a press consumed by then still silences submit and
 * cancel in the same frame. Each focus change passes through HandOverSelection, which tells the
 * old and the new object and notes whether to scroll. RevealSelection does that scrolling later,
 * in a separate call.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/base/Clock.h"
#include "engine/ui/UIDispatch.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISystem.h"

namespace halvorn {
namespace {

/// How far a pointer moves before a press becomes a drag, as a share of the screen's height.
constexpr float DragThreshold = 1.0f / 72;
constexpr float MoveThreshold = 0.5f;
constexpr double FirstRepeatSeconds = 0.4;
constexpr double RepeatSeconds = 0.11;

std::optional<MoveDirection> DirectionOf(Vec2 navigate) {
    // A stick at (0.3, 0.3) has a length of about 0.42 and gives no direction. On an exact
    // diagonal beyond the threshold, the vertical direction wins.
    if (Length(navigate) < MoveThreshold)
        return std::nullopt;
    if (std::abs(navigate.x) > std::abs(navigate.y))
        return navigate.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return navigate.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

/// The topmost view with more content than it shows, at or below `around` when that is given.
UIScrollView* LastScrollable(std::span<const UINode> nodes, const SceneObject* around) {
    // Later nodes lie on top, so the search runs from the end.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        UIScrollView* view = node->Widget->Owner().GetComponent<UIScrollView>();
        if (view && view->MaxOffset() > 0 && (!around || view->Owner().IsInside(*around)))
            return view;
    }
    return nullptr;
}

} // namespace

UIEventSystem::UIEventSystem(UISystem& system) : _system(system) {}

SceneObject* UIEventSystem::Selected() const {
    // An object that is being destroyed counts as no focus, even while the handle still reaches
    // it.
    return _selected && !_selected->IsDying() ? _selected.Get() : nullptr;
}

void UIEventSystem::SetSelected(SceneObject* object) {
    // Clearing the focus leaves the mark's state as it was; only a real object switches it on.
    _showsFocus |= object != nullptr;
    HandOverSelection(object);
}

void UIEventSystem::SetSelectedByPointer(SceneObject* object) {
    _showsFocus = false;
    HandOverSelection(object);
}

void UIEventSystem::HandOverSelection(SceneObject* object) {
    // The new focus is stored before any handler runs, so a handler that asks for it gets the new
    // one. Selecting the same object again sends nothing.
    SceneObject* previous = std::exchange(_selected, object).Get();
    if (previous == object)
        return;
    // Callers set _showsFocus beforehand, because it decides here whether the focus is scrolled
    // into view.
    _mustReveal = _showsFocus;
    Dispatch(previous, &IFocusHandler::OnDeselect);
    // Whoever lost the focus may have passed it elsewhere.
    if (_selected.Get() == object)
        Dispatch(object, &IFocusHandler::OnSelect);
}

UISelectable* UIEventSystem::FindNeighbour(const UISelectable& from, MoveDirection direction) const {
    return NearestInDirection(_system.Nodes(), from, direction);
}

SceneObject* UIEventSystem::HitTest(Vec2 point) const {
    return TopmostAt(_system.Nodes(), point);
}

bool UIEventSystem::IsPointerOverUI() const {
    return std::ranges::any_of(_pointers, &UIPointer::IsOverUI);
}

void UIEventSystem::ConsumePress() {
    // Stamping the frame number lets the claim lapse by itself in the next frame.
    _consumedFrame = Clock::Frame();
}

bool UIEventSystem::IsPressConsumed() const {
    return _consumedFrame == Clock::Frame();
}

void UIEventSystem::SetPopup(SceneObject& popup, std::function<void()> close) {
    _popup = popup;
    _closePopup = std::move(close);
}

bool UIEventSystem::HasPopup() const {
    return _popup && !_popup->IsDying();
}

void UIEventSystem::Process(const UIInput& input) {
    // While disabled, an empty list of samples makes each known pointer count as gone, so it
    // leaves and is dropped.
    ProcessPointers(_isEnabled ? input.Pointers : std::span<const PointerSample>());
    if (!_isEnabled)
        return;
    ProcessButtons(input);
    ProcessMove(input.Navigate);
    if (input.StickScroll != 0)
        ProcessStickScroll(input.StickScroll);
}

void UIEventSystem::ProcessPointers(std::span<const PointerSample> samples) {
    const auto isGone = [samples](const UIPointer& pointer) {
        return std::ranges::count(samples, pointer.Id(), &PointerSample::Id) == 0;
    };
    // Leave has to come before the erasing, while the pointer still exists to let go of what it
    // holds.
    for (UIPointer& pointer : _pointers)
        if (isGone(pointer))
            pointer.Leave();
    std::erase_if(_pointers, isGone);

    for (const PointerSample& sample : samples) {
        const auto known = std::ranges::find(_pointers, sample.Id, &UIPointer::Id);
        UIPointer& pointer = known != _pointers.end() ? *known : _pointers.emplace_back(sample);
        // On a screen 1080 pixels high the threshold is 15 pixels.
        pointer.Process(sample, *this, _lastPress, DragThreshold * _system.ScreenSize().y);
    }
}

void UIEventSystem::ProcessButtons(const UIInput& input) {
    if (IsPressConsumed())
        return;
    // Cancel is tested before submit, so when both arrive only the cancel acts.
    if (input.Cancel && HasPopup()) {
        ConsumePress();
        _closePopup();
    } else if (input.Cancel) {
        Dispatch(Selected(), &IFocusHandler::OnCancel);
    } else if (input.Submit && !IsBlocked(Selected())) {
        Dispatch(Selected(), &IFocusHandler::OnSubmit);
    }
}

bool UIEventSystem::IsBlocked(const SceneObject* object) const {
    // Null matches no node and so counts as blocked.
    return std::ranges::none_of(Unblocked(_system.Nodes()),
                                [object](const UINode& node) { return &node.Widget->Owner() == object; });
}

void UIEventSystem::ProcessMove(Vec2 navigate) {
    const std::optional<MoveDirection> direction = DirectionOf(navigate);
    // Stores the new direction and compares it with the old one. Turning from right to up acts at
    // once, and so does a push after a return to neutral.
    const bool isNew = std::exchange(_heldDirection, direction) != direction;
    if (!direction || (!isNew && Clock::Now() < _nextRepeat))
        return;
    // A direction held from second 10 acts at 10, again at about 10.4, and then roughly every 0.11
    // seconds.
    _nextRepeat = Clock::Now() + (isNew ? FirstRepeatSeconds : RepeatSeconds);
    _showsFocus = true;
    Dispatch(Selected(), &IFocusHandler::OnMove, *direction);
}

void UIEventSystem::ProcessStickScroll(float deflection) const {
    UIScrollView* view = Selected() ? Selected()->GetComponentInParent<UIScrollView>() : nullptr;
    const std::span<const UINode> nodes = Unblocked(_system.Nodes());
    // Outside any list, the stick moves the one that is the focus's nearest relative.
    for (const SceneObject* around = Selected(); !view && around; around = around->Parent())
        view = LastScrollable(nodes, around);
    // Reached without a focus, or when nothing around it can scroll.
    if (!view)
        view = LastScrollable(nodes, nullptr);
    if (view && view->IsActiveAndEnabled())
        view->Steer(deflection);
}

void UIEventSystem::RevealSelection() {
    // The flag is cleared even when nothing is selected, so one focus change scrolls at most once.
    const UIRect* rect = std::exchange(_mustReveal, false) && Selected() ? Selected()->GetComponent<UIRect>() : nullptr;
    if (UIScrollView* view = rect ? Selected()->GetComponentInParent<UIScrollView>() : nullptr)
        view->Reveal(*rect);
}

} // namespace halvorn
