#pragma once

#include "engine/assets/Fields.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace halvorn {

/// A small dictionary that keeps the order of insertion, and is stored as {"keys": [...], "values": [...]}. Look-ups
/// walk the entries, which for a robot's few dozen bones beats hashing.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Pair = std::pair<TKey, TValue>;

    int Count() const { return static_cast<int>(_entries.size()); }
    static constexpr bool IsReadOnly() { return false; }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }

    /// Copies, in order.
    std::vector<TKey> Keys() const { return Column(&Pair::first); }
    std::vector<TValue> Values() const { return Column(&Pair::second); }

    /// Null when the key is absent.
    const TValue* TryGetValue(const auto& key) const { return Find(_entries, key); }
    TValue* TryGetValue(const auto& key) { return Find(_entries, key); }
    bool ContainsKey(const auto& key) const { return TryGetValue(key) != nullptr; }
    bool Contains(const Pair& pair) const { return std::ranges::find(_entries, pair) != _entries.end(); }

    /// Throws std::out_of_range when the key is absent.
    const TValue& operator[](const auto& key) const { return Require(TryGetValue(key)); }
    TValue& operator[](const auto& key) { return Require(TryGetValue(key)); }

    /// Throws std::invalid_argument when the key is present.
    void Add(TKey key, TValue value) {
        if (ContainsKey(key))
            throw std::invalid_argument(DuplicateKey);
        _entries.emplace_back(std::move(key), std::move(value));
    }

    /// Adds or replaces.
    void Set(TKey key, TValue value) {
        if (TValue* present = TryGetValue(key))
            *present = std::move(value);
        else
            Add(std::move(key), std::move(value));
    }

    /// Whether anything was removed.
    bool Remove(const TKey& key) {
        return std::erase_if(_entries, [&](const Pair& pair) { return pair.first == key; }) > 0;
    }
    bool Remove(const Pair& pair) { return Contains(pair) && Remove(pair.first); }
    void Clear() { _entries.clear(); }

    /// Throws std::out_of_range when the pairs do not fit.
    void CopyTo(std::span<Pair> target, size_t index) const {
        if (index > target.size() || target.size() - index < _entries.size())
            throw std::out_of_range("the pairs do not fit");
        std::ranges::copy(_entries, target.subspan(index).begin());
    }

    void Describe(Fields& fields) {
        std::vector<TKey> keys = Keys();
        std::vector<TValue> values = Values();
        FIELD(keys);
        FIELD(values);
        if (fields.IsReading())
            OnAfterDeserialize(fields, keys, values);
    }

private:
    static constexpr char DuplicateKey[] = "a key occurs twice";

    static auto* Find(auto& entries, const auto& key) {
        const auto entry = std::ranges::find_if(entries, [&](const Pair& pair) { return pair.first == key; });
        return entry == entries.end() ? nullptr : &entry->second;
    }

    static auto& Require(auto* value) {
        if (!value)
            throw std::out_of_range("the key is not in the dictionary");
        return *value;
    }

    template <class T>
    std::vector<T> Column(T Pair::*half) const {
        std::vector<T> column;
        column.reserve(_entries.size());
        for (const Pair& pair : _entries)
            column.push_back(pair.*half);
        return column;
    }

    void OnAfterDeserialize(Fields& fields, std::vector<TKey>& keys, std::vector<TValue>& values) {
        if (keys.size() != values.size())
            return fields.Fail("values", "needs one entry for each key");
        Clear();
        for (size_t i = 0; i < keys.size(); ++i) {
            if (ContainsKey(keys[i]))
                return fields.Fail("keys", DuplicateKey);
            Add(std::move(keys[i]), std::move(values[i]));
        }
    }

    std::vector<Pair> _entries;
};

} // namespace halvorn
