/*
 * Plays five curves over a set time by overwriting the animated part of the object's rectangle on
 * each update. Play poses the object at progress 0 at once, and Stop puts that part back to its
 * defaults.
 */
#include "engine/ui/UIAnimation.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"

namespace halvorn {

void UIAnimation::Settings::Describe(Fields& fields) {
    FIELD(Seconds).Positive();
    FIELD(Loops);
    FIELD(PlaysOnEnable);
    FIELD(X);
    FIELD(Y);
    FIELD(Roll);
    FIELD(Scale);
    FIELD(Alpha);
}

UIAnimation::UIAnimation(const Settings& settings)
    : UIWidget(UpdateStage::Animation, LateStage::Never), _settings(settings) {}

void UIAnimation::Play() {
    _isPlaying = true;
    _elapsed = 0;
    Pose(0);
}

void UIAnimation::Stop() {
    _isPlaying = false;
    GetRect().Animated() = {};
}

void UIAnimation::OnEnable() {
    if (_settings.PlaysOnEnable)
        Play();
}

void UIAnimation::Update() {
    if (!_isPlaying)
        return;
    _elapsed += Clock::Delta();
    // A run that does not loop ends before any pose at 1 is written, so the object goes from its
    // last pose straight to rest.
    if (_elapsed >= _settings.Seconds && !_settings.Loops) {
        Stop();
        return;
    }
    // With Seconds at 2, an elapsed 2.5 wraps to 0.5 and gives a progress of 0.25.
    _elapsed = Repeat(_elapsed, _settings.Seconds);
    Pose(_elapsed / _settings.Seconds);
}

void UIAnimation::Pose(float progress) const {
    GetRect().Animated() = {.Offset = {_settings.X.Evaluate(progress), _settings.Y.Evaluate(progress)},
                            .Scale = _settings.Scale.Evaluate(progress),
                            .Roll = _settings.Roll.Evaluate(progress),
                            .Alpha = _settings.Alpha.Evaluate(progress)};
}

} // namespace halvorn
