#pragma once

#include "engine/math/Color.h"

namespace halvorn {

class Fields;

/// A timed tint of the ambient light: it fades in, stays and fades out on the game clock. Content authors templates
/// of it; the entries that are shown are made from those at run time.
class AmbientLightOverride {
public:
    AmbientLightOverride() = default;
    AmbientLightOverride(const Color& color, float power, const Color& colorEquator, float powerEquator, int priority,
                         float lerpInDuration, float stayDuration, float lerpOutDuration, float startTime,
                         bool isOscillating = false, float oscillatingSpeed = 1);
    /// An entry like the template that starts at the given time.
    static AmbientLightOverride FromSetting(const AmbientLightOverride& setting, float startTime);

    void Describe(Fields& fields);

    const Color& SkyColor() const { return _color; }
    const Color& ColorEquator() const { return _colorEquator; }
    /// The weights towards the two colours. They pulse with the game clock in an oscillating entry.
    float Power() const;
    float PowerEquator() const;
    void SetPower(float power) { _power = power; }
    void SetPowerEquator(float power) { _powerEquator = power; }
    /// Of two entries, the one with the lower number has the last word.
    int Priority() const { return _priority; }
    float LerpInDuration() const { return _lerpInDuratin; }
    float StayDuration() const { return _stayDuration; }
    float LerpOutDuration() const { return _lerpOutDuration; }
    bool IsOscillating() const { return _isOscillating; }
    float OscillatingSpeed() const { return _oscillatingSpeed; }
    float StartTime() const { return _startTime; }
    float FinishTime() const { return _finishTime; }

    /// How far it has faded in, or not yet out: 0 to 1.
    float Fade() const;
    /// Brings its end forward to one fade-out time from now.
    void FadeOut();

private:
    float Age() const;

    Color _color;
    float _power = 0;
    Color _colorEquator;
    float _powerEquator = 0;
    int _priority = 0;
    float _lerpInDuratin = 0;
    float _stayDuration = 0;
    float _lerpOutDuration = 0;
    bool _isOscillating = false;
    float _oscillatingSpeed = 1;
    float _oscillatingPortion = 0.5f;
    float _startTime = 0;
    float _finishTime = 0;
};

/// Orders entries by ascending priority.
struct AmbientLightOverrideComparer {
    bool operator()(const AmbientLightOverride& a, const AmbientLightOverride& b) const {
        return a.Priority() < b.Priority();
    }
};

} // namespace halvorn
