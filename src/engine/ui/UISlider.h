#pragma once

#include "engine/base/Event.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {

/// A number between two ends, set by pressing, by dragging sideways, or by moving left and right while it has the
/// focus. Below it, the rectangle "Track" is the range, and its children "Fill" and "Handle" show the value.
class UISlider : public UISelectable, public IDragHandler {
public:
    struct Settings : UISelectable::Settings {
        float Value = 0;
        float Min = 0;
        float Max = 1;
        bool WholeNumbers = false;
        /// The share of the range that one move covers.
        float Step = 0.1f;

        void Describe(Fields& fields);
    };

    UISlider() : UISlider(Settings{}) {}
    explicit UISlider(const Settings& settings);

    Event<float> OnValueChanged;

    float Value() const { return _value; }
    /// Clamps, and rounds when it takes whole numbers. Only a real change is reported.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override { JumpTo(event); }
    /// An upward or downward stroke of a finger belongs to the list around the slider.
    bool WantsDrag(const PointerEvent& event) const override;
    void OnDrag(const PointerEvent& event) override { FollowPointer(event); }
    void OnMove(MoveDirection direction) override;

protected:
    void Wake() override { SetValueWithoutNotify(_value); }

private:
    /// Follows a press only when it is level with the track, so that a caption beside the track is safe to touch.
    void JumpTo(const PointerEvent& event);
    bool StartedOnTrack(const PointerEvent& event) const;
    void FollowPointer(const PointerEvent& event);
    UIRect& Track() const;

    float _value;
    float _min;
    float _max;
    bool _wholeNumbers;
    float _step;
};

} // namespace halvorn
