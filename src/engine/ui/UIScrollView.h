#pragma once

#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

/// Moves tall content up and down behind a clip mask: by drag with a fling, by wheel, by the right stick, by its bar,
/// and by itself to keep the focus in sight.
///
/// Below it, "Content" hangs from the top of its parent, which is the window onto it. Its child "Bar", if it has one,
/// holds a "Thumb" and is hidden while everything fits.
class UIScrollView : public UIWidget, public IPressHandler, public IDragHandler, public IScrollHandler {
public:
    struct Settings {
        /// Canvas units for each notch, and for each second of full deflection.
        float WheelStep = 64;
        float StickSpeed = 900;
        /// The share of a fling's speed that is left after a second.
        float Glide = 0.02f;

        void Describe(Fields& fields);
    };

    UIScrollView() : UIScrollView(Settings{}) {}
    explicit UIScrollView(const Settings& settings) : _settings(settings) {}

    UIRect& Content() const;
    /// How far the content has moved up, from 0 to MaxOffset.
    float Offset() const;
    void SetOffset(float offset);
    float MaxOffset() const;
    float WindowHeight() const { return Content().ParentRect()->Height(); }
    /// Scrolls just far enough to show a rectangle of the content.
    void Reveal(const UIRect& target);
    /// Scrolls for one frame by a stick's deflection, up positive.
    void Steer(float deflection);

    void OnPointerDown(const PointerEvent&) override { _speed = 0; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { _isDragged = false; }
    void OnScroll(const PointerEvent& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Coast();
    void ShowThumb() const;
    UIRect* Bar() const;

    mutable Handle<UIRect> _content;
    float _speed = 0;
    float _dragDistance = 0;
    bool _isDragged = false;
    bool _dragsThumb = false;
    Settings _settings;
};

} // namespace halvorn
