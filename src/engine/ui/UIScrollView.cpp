/*
 * Scrolls by moving the content's anchored position, where a greater offset raises the content and
 * shows what is further down. Dragging, wheel, stick, Reveal and coasting all go through
 * SetOffset, which keeps the offset in range. Drag events add up distance during a frame, and
 * LateUpdate turns that into a speed, or coasts on it once the drag is over, before it places the
 * thumb.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"

namespace halvorn {
namespace {

/// Room left beside what is revealed, so that its focus mark and a little of the next entry show.
constexpr float RevealMargin = 40;
constexpr float SmallestThumbShare = 0.1f;
constexpr float RestingSpeed = 4;
/// The weight of the newest frame in the speed of a drag.
constexpr float SpeedSmoothing = 0.4f;

} // namespace

void UIScrollView::Settings::Describe(Fields& fields) {
    FIELD(WheelStep);
    FIELD(StickSpeed);
    FIELD(Glide).Range(0, 1);
}

UIRect& UIScrollView::Content() const {
    if (!_content)
        _content = Widget<UIRect>(Owner(), "Content");
    return *_content;
}

float UIScrollView::Offset() const {
    return Content().AnchoredPosition().y;
}

void UIScrollView::SetOffset(float offset) {
    Content().SetAnchoredPosition({Content().AnchoredPosition().x, Clamp(offset, 0, MaxOffset())});
}

float UIScrollView::MaxOffset() const {
    return std::max(0.0f, Content().Height() - WindowHeight());
}

void UIScrollView::Reveal(const UIRect& target) {
    if (!target.Owner().IsInside(Content().Owner()))
        return;
    const Rect world = target.WorldRect();
    const float contentTop = Content().LocalRect().Max.y;
    // Both are distances down from the content's top. For a target from 500 to 560 in a window of
    // 400, they are 460 and 600.
    const float top = contentTop - Content().ToLocal(world.Max).y - RevealMargin;
    const float bottom = contentTop - Content().ToLocal(world.Min).y + RevealMargin;
    _speed = 0;
    // With those numbers, offset 0 becomes 200 and offset 900 becomes 460. The top wins when the
    // target and its margins are taller than the window.
    SetOffset(std::min(std::max(Offset(), bottom - WindowHeight()), top));
}

void UIScrollView::Steer(float deflection) {
    SetOffset(Offset() - deflection * _settings.StickSpeed * Clock::Delta());
}

void UIScrollView::OnBeginDrag(const PointerEvent& event) {
    const UIRect* bar = Bar();
    _isDragged = true;
    // Tests where the press began, as the pointer may have slipped off a narrow bar before the
    // drag started. A press anywhere on the bar counts, not just on the thumb.
    _dragsThumb = bar && bar->Owner().IsActive() && bar->WorldRect().Contains(event.PressPosition);
    _speed = 0;
}

void UIScrollView::OnDrag(const PointerEvent& event) {
    const float distance = GetRect().ToLocal(event.Position).y - GetRect().ToLocal(event.Position - event.Delta).y;
    // The thumb moves against the content and by a smaller measure: with a bar of 400 and content
    // of 2000, pulling it down 10 adds 50 to the offset.
    SetOffset(Offset() + (_dragsThumb ? -distance * Content().Height() / Bar()->Height() : distance));
    // Thumb drags add nothing, so letting go of the thumb causes no fling.
    _dragDistance += _dragsThumb ? 0 : distance;
}

void UIScrollView::OnScroll(const PointerEvent& event) {
    _speed = 0;
    SetOffset(Offset() - event.Scroll.y * _settings.WheelStep);
}

void UIScrollView::LateUpdate() {
    Coast();
    ShowThumb();
}

void UIScrollView::OnDisable() {
    // Were this left set, Coast would go on returning early and no fling would run.
    _isDragged = false;
    _speed = 0;
}

void UIScrollView::Coast() {
    const float delta = Clock::Delta();
    const float dragged = std::exchange(_dragDistance, 0);
    if (_isDragged) {
        // Holding still before letting go weakens the fling: from 1000, one frame without movement
        // leaves 600 and the next 360. A frame of no length keeps the speed and avoids dividing by
        // zero.
        _speed = delta > 0 ? Lerp(_speed, dragged / delta, SpeedSmoothing) : _speed;
        return;
    }
    // The power makes the slowing independent of frame rate: with a glide of 0.02, 1000 falls to
    // 20 after a second, however many frames that took.
    _speed = std::abs(_speed) < RestingSpeed ? 0 : _speed * std::pow(_settings.Glide, delta);
    SetOffset(Offset() + _speed * delta);
}

void UIScrollView::ShowThumb() const {
    UIRect* bar = Bar();
    if (!bar)
        return;
    bar->Owner().SetActive(MaxOffset() > 0);
    // Returns before the division by MaxOffset below.
    if (MaxOffset() <= 0)
        return;
    const float share = std::max(SmallestThumbShare, WindowHeight() / Content().Height());
    // The thumb travels only the part of the bar it does not cover. With a share of 0.2 and the
    // offset halfway, the top is 0.6 and the thumb spans 0.4 to 0.6.
    const float top = 1 - (1 - share) * Offset() / MaxOffset();
    Widget<UIRect>(bar->Owner(), "Thumb").SetAnchors({0, top - share}, {1, top});
}

UIRect* UIScrollView::Bar() const {
    const SceneObject* bar = Owner().FindChild("Bar");
    return bar ? bar->GetComponent<UIRect>() : nullptr;
}

} // namespace halvorn
