/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and the handle. A
 * pointer's place along the track becomes a value, and a move to the left or right adds a step;
 * both end in SetValue, which stores through SetValueWithoutNotify and then reports a change.
 */
#include "engine/ui/UISlider.h"

#include "engine/assets/Fields.h"

namespace halvorn {
namespace {

/// How far beyond the track's ends a press still counts, in canvas units. The handle hangs over them.
constexpr float TrackReach = 20;

} // namespace

void UISlider::Settings::Describe(Fields& fields) {
    UISelectable::Settings::Describe(fields);
    FIELD(Value);
    FIELD(Min);
    FIELD(Max);
    FIELD(WholeNumbers);
    FIELD(Step).Positive();
    if (Max <= Min)
        fields.Fail("max", "must be above min");
}

UISlider::UISlider(const Settings& settings)
    : UISelectable(settings), _value(settings.Value), _min(settings.Min), _max(settings.Max),
      _wholeNumbers(settings.WholeNumbers), _step(settings.Step) {}

void UISlider::SetValue(float value) {
    // The comparison is made after rounding and clamping: at 3 with whole numbers, a request for
    // 3.2 gives 3 again and raises nothing.
    const float before = _value;
    SetValueWithoutNotify(value);
    if (_value != before)
        OnValueChanged.Raise(_value);
}

void UISlider::SetValueWithoutNotify(float value) {
    _value = Clamp(_wholeNumbers ? Round(value) : value, _min, _max);
    // With a range of 0 to 10, a value of 4 gives 0.4: the fill's right anchor and both of the
    // handle's horizontal anchors move there.
    const float share = InverseLerp(_min, _max, _value);
    if (UIRect* fill = FindWidget<UIRect>(Owner(), "Track/Fill"))
        fill->SetAnchors(fill->AnchorMin(), {share, fill->AnchorMax().y});
    if (UIRect* handle = FindWidget<UIRect>(Owner(), "Track/Handle"))
        handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
}

void UISlider::SetRange(float min, float max) {
    _min = min;
    _max = max;
    // Setting the same value again fits it to the new ends and moves the handle. Going from 0..10
    // to 0..5, a value of 8 becomes 5 and is reported; 3 stays, but its share goes from 0.3 to
    // 0.6.
    SetValue(_value);
}

void UISlider::OnPointerDown(const PointerEvent& event) {
    UISelectable::OnPointerDown(event);
    // A finger may be about to scroll the list instead, so it sets the value only by a tap or a sideways drag.
    if (!event.IsTouch)
        JumpTo(event);
}

bool UISlider::WantsDrag(const PointerEvent& event) const {
    const Vec2 stroke = glm::abs(event.Position - event.PressPosition);
    return IsInteractable() && StartedOnTrack(event) && (!event.IsTouch || stroke.x >= stroke.y);
}

void UISlider::OnMove(MoveDirection direction) {
    if (!IsInteractable() || direction == MoveDirection::Up || direction == MoveDirection::Down) {
        UISelectable::OnMove(direction);
        return;
    }
    // A range of 0 to 50 with a step of 0.1 moves by 5; whole numbers move by 1 whatever the step.
    const float step = _wholeNumbers ? 1 : (_max - _min) * _step;
    SetValue(_value + (direction == MoveDirection::Left ? -step : step));
}

void UISlider::JumpTo(const PointerEvent& event) {
    if (StartedOnTrack(event))
        FollowPointer(event);
}

bool UISlider::StartedOnTrack(const PointerEvent& event) const {
    const Rect track = Track().LocalRect();
    // Only the horizontal distance counts: a track 200 wide accepts presses up to 120 from its
    // centre. The place of the press is tested, so a drag that began on the track may leave it.
    return std::abs(Track().ToLocal(event.PressPosition).x - track.Center().x) <= track.Size().x / 2 + TrackReach;
}

void UISlider::FollowPointer(const PointerEvent& event) {
    const Rect track = Track().LocalRect();
    if (IsInteractable())
        SetValue(Lerp(_min, _max, InverseLerp(track.Min.x, track.Max.x, Track().ToLocal(event.Position).x)));
}

UIRect& UISlider::Track() const {
    UIRect* track = FindWidget<UIRect>(Owner(), "Track");
    return track ? *track : GetRect();
}

} // namespace halvorn
