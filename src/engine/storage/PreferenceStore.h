#pragma once

#include "engine/base/Singleton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace halvorn {

/// Named values kept as one flat JSON object in the data folder. Whole numbers stay whole, to 64 bits. An unreadable
/// file, or a value of another type than the one asked for, reads as absent. Before anything that the file held is
/// dropped, the file is kept as it was under `fileName`.damaged-N; a file that cannot be read, or kept so, is never
/// written over.
class PreferenceStore {
public:
    /// Larger files are none of ours: such a file is moved aside unread.
    static constexpr uint64_t MaximumBytes = 1 << 20;

    /// Reads the file.
    explicit PreferenceStore(std::string fileName);

    /// Keeps the file as it was read, once, before a value of it is changed for being out of range.
    void KeepOriginal();

    bool Has(std::string_view key) const { return _values.contains(key); }
    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<int> GetInt(std::string_view key) const;
    /// Always finite.
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    void SetBool(std::string_view key, bool value) { Set(key, value); }
    void SetInt(std::string_view key, int value) { Set(key, int64_t{value}); }
    void SetFloat(std::string_view key, float value) { Set(key, static_cast<double>(value)); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void Remove(std::string_view key);
    void Clear();

    /// Writes the file if anything changed. A failure is logged, and the next call tries again.
    bool Save();

private:
    /// A whole number keeps the form that the file gave it; an unsigned one lies beyond the signed range.
    using Value = std::variant<bool, int64_t, uint64_t, double, std::string>;

    /// Reads what the file holds.
    void Load(std::string_view text);
    /// The value of the key when it is a number of any kind. Logs, once, when it is another kind of value.
    const Value* FindNumber(std::string_view key, std::string_view kind) const;
    template <class T>
    std::optional<T> Get(std::string_view key, std::string_view kind) const;
    /// Logs, once, that a value reads as absent for being of another kind than the one asked for.
    void Misread(std::string_view key, std::string_view kind) const;
    /// A value that could not be read is kept in a copy of the file before it is replaced.
    void KeepBeforeReplacing(std::string_view key);
    void Set(std::string_view key, Value value);
    void Drop(std::string_view key, std::string_view reason);

    std::string _fileName;
    /// The bytes as they were read.
    std::optional<std::string> _original;
    bool _isKeptAside = false;
    bool _isProtected = false;
    mutable std::set<std::string, std::less<>> _misread;
    std::map<std::string, Value, std::less<>> _values;
    bool _isChanged = false;
};

/// The engine's own store, for small things that belong to no other file. It is also saved on quitting.
class Preferences : public PreferenceStore, public Singleton<Preferences> {
public:
    static constexpr char FileName[] = "preferences.json";

    Preferences() : PreferenceStore(FileName) {}
    ~Preferences() { Save(); }
};

} // namespace halvorn
