#pragma once

#include "core/utils/FloatRange.h"
#include "engine/base/Event.h"
#include "engine/base/NamedEnum.h"

#include <string>
#include <string_view>

namespace halvorn {

class PreferenceStore;

/// One choice of the player, bound to one key of a preference store, which must outlive it.
class AbstractSetting {
public:
    virtual ~AbstractSetting() = default;

    const std::string& PlayerPrefKey() const { return _playerPrefKey; }

    /// Commits the unapplied value. Only a change is stored and announced.
    virtual void Apply() = 0;

    /// Makes the default the unapplied value.
    virtual void ResetToDefault() = 0;

protected:
    AbstractSetting(PreferenceStore& store, std::string playerPrefKey)
        : _store(store), _playerPrefKey(std::move(playerPrefKey)) {}

    /// Writes the store's file, so that no change is lost however the process ends.
    void Save();

    PreferenceStore& _store;

private:
    std::string _playerPrefKey;
};

/// A setting's three values: the default, the applied one that the game reads, and the unapplied one that the
/// settings panel edits freely. It converts to the applied one.
template <class V>
class Setting : public AbstractSetting {
public:
    /// Raised by Apply with the new value.
    Event<V> OnValueChanged;

    /// The applied value.
    const V& Value() const { return _value; }
    operator const V&() const { return _value; }

    const V& GetUnappliedValue() const { return _unappliedValue; }
    void SetUnappliedValue(V value) { _unappliedValue = Adjust(std::move(value)); }

    void ResetToDefault() final { _unappliedValue = _defaultValue; }

    void Apply() final {
        if (_value == _unappliedValue)
            return;
        Write(_unappliedValue);
        Save();
        _value = _unappliedValue;
        OnValueChanged.Raise(_value);
    }

    /// Sets the unapplied value and applies it.
    void Change(V value) {
        SetUnappliedValue(std::move(value));
        Apply();
    }

protected:
    Setting(PreferenceStore& store, const std::string& playerPrefKey, const V& defaultValue, const V& storedValue)
        : AbstractSetting(store, playerPrefKey), _value(storedValue), _unappliedValue(storedValue),
          _defaultValue(defaultValue) {}

    /// Stores the value that is about to replace the applied one.
    virtual void Write(const V& value) = 0;

    /// What becomes of a value on its way to being the unapplied one.
    virtual V Adjust(V value) const { return value; }

    V _value;

private:
    V _unappliedValue;
    V _defaultValue;
};

/// Stored as 1 or 0; any other number reads as false.
class BoolSetting final : public Setting<bool> {
public:
    BoolSetting(PreferenceStore& store, const std::string& playerPrefKey, bool defaultValue);

private:
    void Write(const bool& value) override;
};

/// Edited values are rounded to `decimals` places, ties to even. A stored value keeps all its digits; one that is not
/// finite reads as the default, and one outside `range` is brought back to its nearer end, with a warning, and stored
/// so.
class FloatSetting final : public Setting<float> {
public:
    FloatSetting(PreferenceStore& store, const std::string& playerPrefKey, float defaultValue, int decimals,
                 FloatRange range);

    /// What the player can choose.
    FloatRange Range() const { return _range; }

private:
    void Write(const float& value) override;
    float Adjust(float value) const override;

    float _multiplier;
    FloatRange _range;
};

/// A stored value below `minimum` reads as the default.
class IntSetting final : public Setting<int> {
public:
    IntSetting(PreferenceStore& store, const std::string& playerPrefKey, int defaultValue);
    IntSetting(PreferenceStore& store, const std::string& playerPrefKey, int defaultValue, int minimum);

private:
    void Write(const int& value) override;
};

class StringSetting final : public Setting<std::string> {
public:
    StringSetting(PreferenceStore& store, const std::string& playerPrefKey, const std::string& defaultValue);

    /// Replaces the applied value in memory only: nothing is stored or announced.
    void SetValue(std::string value) { _value = std::move(value); }

private:
    void Write(const std::string& value) override;
};

/// How an enumerated setting lies in the store: its name under the key and, from a change until that is confirmed, the
/// last confirmed name under a second key.
namespace StoredEnum {

/// Follows the key to make the second key.
inline constexpr char PreviousPostfix[] = "|PREVIOUS";

/// True in the store while a level loads. Found true at start-up, it means that the load never ended.
inline constexpr char ConfirmationKey[] = "ConfimationRunning";

int Read(PreferenceStore& store, const std::string& key, const EnumTable& table, int defaultValue,
         bool requiresConfirmation);
void Write(PreferenceStore& store, const std::string& key, std::string_view oldName, std::string_view newName);
void Confirm(PreferenceStore& store, const std::string& key);

} // namespace StoredEnum

/// Stored by name, in any letter case. An unknown name reads as the enumerator numbered 0, or as the default where
/// there is none. With `requiresConfirmation`, a change that was followed by a level load that never ended is undone at
/// the next start.
template <NamedEnum T>
class EnumSetting final : public Setting<T> {
public:
    EnumSetting(PreferenceStore& store, const std::string& playerPrefKey, T defaultValue, bool requiresConfirmation)
        : Setting<T>(store, playerPrefKey, defaultValue,
                     static_cast<T>(StoredEnum::Read(store, playerPrefKey, TableOfEnum(defaultValue),
                                                     ToIndex(defaultValue), requiresConfirmation))) {}

    using Setting<T>::SetUnappliedValue;

    /// By position in the enumeration's declaration; a position out of range is ignored.
    void SetUnappliedValue(int index) {
        if (index >= 0 && index < std::ssize(EnumValues<T>()))
            SetUnappliedValue(EnumValues<T>()[index]);
    }

    /// The applied value's position in the declaration, or -1.
    int GetIndex() const { return IndexOf(this->Value()); }
    int GetUnappliedIndex() const { return IndexOf(this->GetUnappliedValue()); }

    /// Makes the applied value the one to go back to.
    void Confirm() { StoredEnum::Confirm(this->_store, this->PlayerPrefKey()); }

private:
    static int IndexOf(T value) {
        const std::span<const T> values = EnumValues<T>();
        for (int i = 0; i < std::ssize(values); ++i) {
            if (values[i] == value)
                return i;
        }
        return -1;
    }

    void Write(const T& value) override {
        StoredEnum::Write(this->_store, this->PlayerPrefKey(), EnumName(this->Value()), EnumName(value));
    }
};

} // namespace halvorn
