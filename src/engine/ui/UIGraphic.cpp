/*
 * Holds the colour and a timed tint. No update drives a fade: Tint works out the colour from the
 * clock whenever it is asked.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"

namespace halvorn {

void UIGraphic::Settings::Describe(Fields& fields) {
    fields("color", Ink);
    FIELD(PointerTarget);
}

UIGraphic::UIGraphic(const Settings& settings, UpdateStage update)
    : UIWidget(update, LateStage::Never), _color(settings.Ink), _pointerTarget(settings.PointerTarget) {}

Color UIGraphic::Tint() const {
    const auto elapsed = static_cast<float>(Clock::Now() - _fadeStart);
    // A fade of 0 seconds takes the first branch, so nothing is divided by zero.
    return elapsed >= _fadeSeconds ? _tintTo : Lerp(_tintFrom, _tintTo, elapsed / _fadeSeconds);
}

void UIGraphic::FadeTint(Color target, float seconds) {
    // Repeating the target does not restart a running fade, but 0 seconds still cuts it short.
    if (target == _tintTo && seconds > 0)
        return;
    _tintFrom = Tint();
    _tintTo = target;
    _fadeStart = Clock::Now();
    _fadeSeconds = seconds;
}

} // namespace halvorn
