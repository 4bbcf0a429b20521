/*
 * Describes one tint and works out its strength from the game clock whenever it is asked, so
 * nothing has to step it each frame. Fade gives the envelope from the entry's age, and the two
 * power getters give the weight of each colour. The finish time is fixed from the start time and
 * the three durations, for the owner of a list of entries to compare with the clock.
 */
#include "core/render/AmbientLightOverride.h"

#include "core/shell/UpdateManager.h"
#include "engine/assets/Fields.h"

namespace halvorn {

AmbientLightOverride::AmbientLightOverride(const Color& color, float power, const Color& colorEquator,
                                           float powerEquator, int priority, float lerpInDuration, float stayDuration,
                                           float lerpOutDuration, float startTime, bool isOscillating,
                                           float oscillatingSpeed)
    : _color(color), _power(power), _colorEquator(colorEquator), _powerEquator(powerEquator), _priority(priority),
      _lerpInDuratin(lerpInDuration), _stayDuration(stayDuration), _lerpOutDuration(lerpOutDuration),
      _isOscillating(isOscillating), _oscillatingSpeed(oscillatingSpeed), _startTime(startTime),
      _finishTime(lerpInDuration + startTime + stayDuration + lerpOutDuration) {}

// Goes through the constructor so that the finish time is worked out anew: a start at 10 with
// durations 1, 2 and 0.5 ends at 13.5.
AmbientLightOverride AmbientLightOverride::FromSetting(const AmbientLightOverride& setting, float startTime) {
    return AmbientLightOverride(setting._color, setting.Power(), setting._colorEquator, setting._powerEquator,
                                setting._priority, setting._lerpInDuratin, setting._stayDuration,
                                setting._lerpOutDuration, startTime, setting._isOscillating, setting._oscillatingSpeed);
}

// Start and finish times are left out because they belong to a running entry, not to a template.
void AmbientLightOverride::Describe(Fields& fields) {
    FIELD(_color);
    FIELD(_power);
    FIELD(_colorEquator);
    FIELD(_powerEquator);
    FIELD(_priority);
    // The key is written out because the member is spelt differently; renaming the member must not
    // change the key.
    fields("lerpInDuration", _lerpInDuratin).Min(0);
    FIELD(_stayDuration).Min(0);
    FIELD(_lerpOutDuration).Min(0);
    FIELD(_isOscillating);
    FIELD(_oscillatingSpeed);
    FIELD(_oscillatingPortion).Range(0, 1);
}

float AmbientLightOverride::Age() const {
    return UpdateManager::Time() - _startTime;
}

float AmbientLightOverride::Power() const {
    if (!_isOscillating)
        return _power;
    return _power * (_oscillatingPortion * std::sin(Age() * _oscillatingSpeed) + _power * (1 - _oscillatingPortion));
}

float AmbientLightOverride::PowerEquator() const {
    if (!_isOscillating)
        return _powerEquator;
    return _powerEquator *
           std::sin(Age() * _oscillatingSpeed * _oscillatingPortion + _powerEquator * (1 - _oscillatingPortion));
}

// With durations 1, 2 and 0.5, age 0.25 gives 0.25, age 2 gives 1, and age 3.25 gives 1 - 0.25 /
// 0.5 = 0.5. From age 3.5 on, the clamp holds it at 0.
float AmbientLightOverride::Fade() const {
    const float age = Age();
    if (age < _lerpInDuratin)
        return Clamp01(age / _lerpInDuratin);
    if (age <= _lerpInDuratin + _stayDuration)
        return 1;
    // A fade-out of 0 ends the tint at once and avoids the division.
    return _lerpOutDuration > 0 ? Clamp01(1 - (age - _lerpInDuratin - _stayDuration) / _lerpOutDuration) : 0;
}

void AmbientLightOverride::FadeOut() {
    _finishTime = UpdateManager::Time() + _lerpOutDuration;
}

} // namespace halvorn
