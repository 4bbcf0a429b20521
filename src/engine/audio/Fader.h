#pragma once

namespace halvorn {

/// A volume that can be set at once or moved evenly to a target, on which it ends exactly.
class Fader {
public:
    explicit Fader(float value = 0) : _value(value), _target(value) {}

    float Value() const { return _value; }
    bool IsFading() const { return _secondsLeft > 0; }

    /// Ends any fade.
    void Set(float value) { *this = Fader(value); }

    void FadeTo(float target, float seconds) {
        _target = target;
        _secondsLeft = seconds;
        Advance(0);
    }

    void Advance(float seconds) {
        if (seconds >= _secondsLeft) {
            Set(_target);
            return;
        }
        _value += (_target - _value) * seconds / _secondsLeft;
        _secondsLeft -= seconds;
    }

private:
    float _value;
    float _target;
    float _secondsLeft = 0;
};

} // namespace halvorn
