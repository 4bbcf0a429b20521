/*
 * Loads the file into a sorted map of typed values, answers reads from it, and writes the whole
 * map back when something changed. The constructor reads the bytes and settles whether a save may
 * replace the file; Load then fills the map. A read that meets the wrong type notes the key in
 * _misread, and a later Set or Remove of that key first has the original bytes copied aside. Where
 * such a copy fails, _isProtected is set, and Save refuses from then on.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/base/Log.h"
#include "engine/math/Scalar.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/JsonScan.h"

#include <nlohmann/json.hpp>

namespace halvorn {

using Json = nlohmann::ordered_json;

namespace {

/// Values are plain, so nothing deeper than the file's one object is kept.
constexpr size_t DeepestKept = 1;

// The range matters as much as the fraction, since casting a double that int cannot hold is
// undefined. 3.0 passes; 3.5 and 3e10 do not, and NaN fails because it equals nothing, itself
// included.
bool IsWhole(double number) {
    return number == std::floor(number) && number >= IntMin && number <= IntMax;
}

} // namespace

PreferenceStore::PreferenceStore(std::string fileName) : _fileName(std::move(fileName)) {
    const FileSystem& files = *FileSystem::Instance();
    FileContent content = files.ReadAtMost(_fileName, MaximumBytes);
    if (content.Status == ReadStatus::TooLarge) {
        const auto aside = files.MoveAside(_fileName);
        // A successful move frees the name for later saves. After a failed one the large file
        // still stands there, so saving is barred.
        _isProtected = !aside;
        Log::Error("{} holds {} bytes, more than the game ever writes there; its values take their defaults, and {}",
                   files.PathOf(_fileName), content.Size,
                   aside ? fmt::format("it is kept as {}", files.PathOf(*aside)) : "it is not written over");
        return;
    }
    if (content.Status == ReadStatus::NotAFile) {
        Log::Error("{} is {}: it is left as it is, and never written over", files.PathOf(_fileName), content.Kind);
        _isProtected = true;
        return;
    }
    if (content.Status != ReadStatus::Read) {
        // No file at all is an ordinary first start, which leaves the store empty and free to
        // save.
        if (files.Exists(_fileName)) {
            Log::Error("{} could not be read, and is not written over", files.PathOf(_fileName));
            _isProtected = true;
        }
        return;
    }
    // Stored before parsing, because KeepOriginal does nothing without these bytes.
    _original = std::move(content.Bytes);
    Load(*_original);
}

void PreferenceStore::Load(std::string_view text) {
    Json json;
    const JsonScan reading = ReadJsonObject(text, json, DeepestKept);
    if (!reading.Refusal.empty()) {
        Log::Error("{} is damaged: every value in it takes its default; {}", FileSystem::Instance()->PathOf(_fileName),
                   reading.Refusal);
        KeepOriginal();
        return;
    }
    // Only the last value of a repeated key is read.
    for (const std::string& key : reading.RepeatedKeys)
        Log::Warning("{}: {} is given more than once, and only its last value is read", _fileName, key);
    // The scan names 20 repeats at most, so 25 of them give 20 warnings and then "5 more".
    if (reading.RepeatCount > reading.RepeatedKeys.size())
        Log::Warning("{}: {} more keys are given more than once", _fileName,
                     reading.RepeatCount - reading.RepeatedKeys.size());
    // A save writes each key once, which would lose the earlier values from the file.
    if (reading.RepeatCount > 0)
        KeepOriginal();
    for (const std::string& key : reading.RoundedWholeNumbers) {
        Log::Warning("{}: {} is a whole number beyond 64 bits, and is kept only to about 16 digits", _fileName, key);
        KeepOriginal();
    }
    // A nested list arrives emptied but present: in {"a": [1, 2]} the list lies inside one
    // container and is kept, its numbers inside two and are not. So "a" still reaches Drop. The
    // unsigned test comes before the integer one, which is true of unsigned numbers too: 5 is
    // stored as int64_t, 9223372036854775808 as uint64_t, and 5.0 as double.
    for (const auto& [key, value] : json.items()) {
        if (value.is_boolean())
            _values[key] = value.get<bool>();
        else if (value.is_number_unsigned() && !std::in_range<int64_t>(value.get<uint64_t>()))
            _values[key] = value.get<uint64_t>();
        else if (value.is_number_integer())
            _values[key] = value.get<int64_t>();
        else if (value.is_number())
            _values[key] = value.get<double>();
        else if (value.is_string())
            _values[key] = value.get<std::string>();
        else
            Drop(key, "it is neither true, false, a number nor a text");
    }
}

void PreferenceStore::Drop(std::string_view key, std::string_view reason) {
    Log::Warning("{}: {} was dropped, since {}", _fileName, key, reason);
    KeepOriginal();
}

void PreferenceStore::KeepOriginal() {
    // The flag is set before the copy is tried, so several dropped keys in one load make one
    // attempt, whether it succeeds or not.
    if (!_original || std::exchange(_isKeptAside, true))
        return;
    const FileSystem& files = *FileSystem::Instance();
    if (const auto copy = files.KeepCopy(_fileName, *_original)) {
        Log::Warning("{} as it was before loading is kept as {}", _fileName, files.PathOf(*copy));
        return;
    }
    Log::Error("{} as it was before loading could not be kept aside, so it is not written over",
               files.PathOf(_fileName));
    _isProtected = true;
}

template <class T>
std::optional<T> PreferenceStore::Get(std::string_view key, std::string_view kind) const {
    // A missing key is silent; only a value of the wrong type is logged.
    const auto entry = _values.find(key);
    if (entry == _values.end())
        return std::nullopt;
    if (const T* value = std::get_if<T>(&entry->second))
        return *value;
    Misread(key, kind);
    return std::nullopt;
}

void PreferenceStore::Misread(std::string_view key, std::string_view kind) const {
    // The set holds each key once, so a value that is asked for again and again logs a single
    // warning. KeepBeforeReplacing looks here later, which is why even const reads record it.
    if (_misread.emplace(key).second)
        Log::Warning("{}: {} is no {}, so it reads as its default", _fileName, key, kind);
}

std::optional<bool> PreferenceStore::GetBool(std::string_view key) const {
    return Get<bool>(key, "true or false");
}

const PreferenceStore::Value* PreferenceStore::FindNumber(std::string_view key, std::string_view kind) const {
    const auto entry = _values.find(key);
    if (entry == _values.end())
        return nullptr;
    // What passes is int64_t, uint64_t or double; the caller still has to check the range.
    if (std::holds_alternative<bool>(entry->second) || std::holds_alternative<std::string>(entry->second)) {
        Misread(key, kind);
        return nullptr;
    }
    return &entry->second;
}

std::optional<int> PreferenceStore::GetInt(std::string_view key) const {
    const Value* number = FindNumber(key, "whole number");
    if (!number)
        return std::nullopt;
    // A real without a fraction counts as whole, so 4.0 reads as 4. 4.5, 3000000000 and anything
    // stored as uint64_t match neither test and read as absent.
    if (const int64_t* whole = std::get_if<int64_t>(number); whole && std::in_range<int>(*whole))
        return static_cast<int>(*whole);
    if (const double* real = std::get_if<double>(number); real && IsWhole(*real))
        return static_cast<int>(*real);
    Misread(key, "whole number within range");
    return std::nullopt;
}

std::optional<float> PreferenceStore::GetFloat(std::string_view key) const {
    const Value* number = FindNumber(key, "number");
    if (!number)
        return std::nullopt;
    double real = 0;
    if (const int64_t* whole = std::get_if<int64_t>(number))
        real = static_cast<double>(*whole);
    else if (const uint64_t* large = std::get_if<uint64_t>(number))
        real = static_cast<double>(*large);
    else
        real = std::get<double>(*number);
    // Checked before the cast, so 1e300 reads as absent instead of overflowing; NaN fails the
    // comparison as well. Large whole numbers pass but lose digits: 16777217 becomes 16777216.
    if (std::abs(real) <= FloatMax)
        return static_cast<float>(real);
    Misread(key, "number within range");
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    return Get<std::string>(key, "text");
}

void PreferenceStore::KeepBeforeReplacing(std::string_view key) {
    // Only a value that a getter turned down needs the copy. Forgetting the key afterwards lets
    // its new value be judged, and logged, afresh.
    if (const auto misread = _misread.find(key); misread != _misread.end()) {
        KeepOriginal();
        _misread.erase(misread);
    }
}

void PreferenceStore::Set(std::string_view key, Value value) {
    KeepBeforeReplacing(key);
    const auto [entry, isNew] = _values.try_emplace(std::string(key));
    // A new entry starts as a variant holding false, so the comparison alone would miss a new key
    // that is set to false. The type counts too: 4.0 over a stored whole 4 is a change, while an
    // equal value of the same type leaves nothing to save.
    _isChanged |= isNew || entry->second != value;
    entry->second = std::move(value);
}

void PreferenceStore::Remove(std::string_view key) {
    KeepBeforeReplacing(key);
    _isChanged |= _values.erase(std::string(key)) > 0;
}

void PreferenceStore::Clear() {
    _isChanged |= !std::exchange(_values, {}).empty();
}

bool PreferenceStore::Save() {
    if (!_isChanged)
        return true;
    // _isChanged stays set here, so each later call fails and logs again.
    if (_isProtected) {
        Log::Error("Could not write {}: the earlier file is not written over", _fileName);
        return false;
    }
    // Written in the order of the keys, which a sorted object finds in a step each.
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : _values) {
        // 4.0 is written as 4 and comes back as int64_t, which GetFloat accepts just as well.
        if (const double* number = std::get_if<double>(&value); number && IsWhole(*number))
            json[key] = static_cast<int>(*number);
        else
            json[key] = std::visit([](const auto& content) { return nlohmann::json(content); }, value);
    }
    // With `replace`, bytes that are not valid UTF-8 become a replacement character. The default
    // handler would throw, and Save also runs in the destructor of Preferences.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // The change counts as saved only when the write succeeded, so a failed one is tried again by
    // the next call.
    _isChanged = !FileSystem::Instance()->WriteAtomically(_fileName, text);
    if (_isChanged)
        Log::Error("Could not write {}", FileSystem::Instance()->PathOf(_fileName));
    return !_isChanged;
}

} // namespace halvorn
