#pragma once

#include "data/stats/ChangeHistory.h"

#include <concepts>
#include <cstddef>
#include <string>

namespace halvorn {

class Fields;

/// A number or flag that remembers its last three changes, so that jobs can ask what happened to it in a given
/// frame. Results of arithmetic start with an empty history.
template <typename T>
class TrackedValue : public ChangeHistory<T> {
    static constexpr bool IsNumber = !std::same_as<T, bool>;

public:
    static const TrackedValue zero;
    static const TrackedValue one;
    static const TrackedValue minus;

    constexpr TrackedValue() = default;
    constexpr explicit TrackedValue(T value) : _value(value) {}

    constexpr T Value() const { return _value; }
    constexpr operator T() const { return _value; }

    /// Adds `amount` × `upgradeModifier` and stamps the change with the engine frame and the game time.
    void Change(T amount, int frameNumber, float frameTime, T upgradeModifier) requires IsNumber;
    /// Replaces a flag and stamps the change with the engine frame and the game time.
    void Change(T newValue, int frameNumber, float frameTime) requires(!IsNumber);

    /// Whether a change was made in exactly that frame.
    constexpr bool HasValueChanged(int frameNumber) const {
        return HasChange(frameNumber, [](T, T) { return true; });
    }
    /// Whether a change of that frame led to `value`.
    constexpr bool HasValueChangedTo(int frameNumber, T value) const {
        return HasChange(frameNumber, [value](T, T after) { return after == value; });
    }
    constexpr bool HasValueIncreased(int frameNumber) const { return HasValueIncreasedBy(frameNumber, T{}); }
    constexpr bool HasValueDecreased(int frameNumber) const { return HasValueDecreasedBy(frameNumber, T{}); }
    /// Whether a change of that frame raised the value by more than `minDifference`.
    constexpr bool HasValueIncreasedBy(int frameNumber, T minDifference) const {
        return HasChange(frameNumber, [minDifference](T before, T after) { return after > before + minDifference; });
    }
    /// Whether a change of that frame lowered the value by more than `minDifference`.
    constexpr bool HasValueDecreasedBy(int frameNumber, T minDifference) const {
        return HasChange(frameNumber, [minDifference](T before, T after) { return after < before - minDifference; });
    }

    constexpr TrackedValue Inverse() const requires IsNumber { return TrackedValue(-_value); }
    constexpr TrackedValue& operator+=(const TrackedValue& other) { return *this = *this + other; }
    friend constexpr TrackedValue operator+(const TrackedValue& a, const TrackedValue& b) {
        return TrackedValue(a._value + b._value);
    }
    friend constexpr TrackedValue operator-(const TrackedValue& a, const TrackedValue& b) {
        return TrackedValue(a._value - b._value);
    }
    friend constexpr TrackedValue operator*(const TrackedValue& a, const TrackedValue& b) {
        return TrackedValue(a._value * b._value);
    }

    /// The history takes no part in equality or in the hash.
    constexpr bool Equals(const TrackedValue& other) const { return _value == other._value; }
    std::size_t GetHashCode() const;
    /// The value and its history, for logs.
    std::string ToString() const;

private:
    template <typename Test>
    constexpr bool HasChange(int frameNumber, Test test) const {
        return this->Any(_value,
                         [&](int frame, T before, T after) { return frame == frameNumber && test(before, after); });
    }
    void Stamp(int frameNumber, float frameTime);

    T _value{};
};

template <typename T>
constexpr TrackedValue<T> TrackedValue<T>::zero{T(0)};
template <typename T>
constexpr TrackedValue<T> TrackedValue<T>::one{T(1)};
template <typename T>
constexpr TrackedValue<T> TrackedValue<T>::minus{T(-1)};

using FloatValue = TrackedValue<float>;
using IntValue = TrackedValue<int>;
using BoolValue = TrackedValue<bool>;

/// The form most stats take: a flat base and a relative modifier, worth base × (modifier + 1). Bases and modifiers of
/// several sources add up separately. The history holds effective values, and unlike those of the other tracked
/// values its queries match the asked frame or any later one.
class ModBaseValue : public ChangeHistory<float> {
public:
    static const ModBaseValue zero;
    static const ModBaseValue one;
    /// The unused member of a float modifier. All zero, despite its name.
    static const ModBaseValue minus;

    constexpr ModBaseValue() = default;
    constexpr explicit ModBaseValue(float baseValue) : _base(baseValue) {}
    constexpr ModBaseValue(float baseValue, float modifier) : _modifier(modifier), _base(baseValue) {}

    /// The relative part: 0.5 means +50 %.
    constexpr float Modifier() const { return _modifier; }
    constexpr float Base() const { return _base; }
    /// The effective value.
    constexpr float Value() const { return _base * (_modifier + 1.0f); }
    constexpr explicit operator float() const { return Value(); }

    /// Adds both parts of `change` × `upgradeModifier` and stamps that with the engine frame and the game time.
    void Change(const ModBaseValue& change, int frameNumber, float frameTime, float upgradeModifier);

    constexpr bool HasValueChanged(int frameNumber) const {
        return Any(Value(), [=](int frame, float, float) { return frame >= frameNumber; });
    }
    constexpr bool HasValueIncreased(int frameNumber) const {
        return Any(Value(),
                   [=](int frame, float before, float after) { return frame >= frameNumber && after > before; });
    }
    constexpr bool HasValueDecreased(int frameNumber) const {
        return Any(Value(),
                   [=](int frame, float before, float after) { return frame >= frameNumber && after < before; });
    }

    /// Both parts negated: the change that undoes this one. Not the negated effective value.
    constexpr ModBaseValue Inverse() const { return {-_base, -_modifier}; }
    constexpr ModBaseValue& operator+=(const ModBaseValue& other) { return *this = *this + other; }
    friend constexpr ModBaseValue operator+(const ModBaseValue& a, const ModBaseValue& b) {
        return {a._base + b._base, a._modifier + b._modifier};
    }
    friend constexpr ModBaseValue operator-(const ModBaseValue& a, const ModBaseValue& b) {
        return {a._base - b._base, a._modifier - b._modifier};
    }
    friend constexpr ModBaseValue operator*(const ModBaseValue& a, const ModBaseValue& b) {
        return {a._base * b._base, a._modifier * b._modifier};
    }
    /// Puts a raw amount through the stat: the base pushes it away from zero, then the modifier scales the sum.
    friend constexpr float operator*(float amount, const ModBaseValue& stat) {
        return (amount >= 0.0f ? amount + stat._base : amount - stat._base) * (stat._modifier + 1.0f);
    }
    friend constexpr float operator*(const ModBaseValue& stat, float amount) { return amount * stat; }

    friend constexpr bool operator==(const ModBaseValue& a, const ModBaseValue& b) {
        return a.Value() == b.Value() && a._base == b._base;
    }
    friend constexpr bool operator==(const ModBaseValue& a, float value) { return a.Value() == value; }
    /// Stricter than `==`: the modifiers must match even where the bases are 0.
    constexpr bool Equals(const ModBaseValue& other) const {
        return _modifier == other._modifier && _base == other._base;
    }
    std::size_t GetHashCode() const;
    /// The value, its parts and its history, for logs.
    std::string ToString() const;

    /// Authored as {"base": 10, "modifier": 0.5}; either may be left out.
    void Describe(Fields& fields);

private:
    float _modifier = 0.0f;
    float _base = 0.0f;
};

inline constexpr ModBaseValue ModBaseValue::zero{};
inline constexpr ModBaseValue ModBaseValue::one{1.0f};
inline constexpr ModBaseValue ModBaseValue::minus{};

/// Limits the value from above and drops the history.
constexpr void CapValue(FloatValue& stat, float cap) {
    stat = FloatValue(stat.Value() < cap ? stat.Value() : cap);
}

/// Limits the modifier from above and drops the history.
constexpr void CapModifier(ModBaseValue& stat, float cap) {
    stat = ModBaseValue(stat.Base(), stat.Modifier() < cap ? stat.Modifier() : cap);
}

} // namespace halvorn
