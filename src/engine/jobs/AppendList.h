#pragma once

#include <algorithm>
#include <atomic>
#include <span>
#include <vector>

namespace halvorn {

/// A list of fixed capacity that parallel jobs append to. It is read and cleared only while nothing appends.
template <class T>
class AppendList {
public:
    explicit AppendList(size_t capacity = 0) : _items(capacity) {}

    /// Empties it and gives it a new capacity.
    void Reset(size_t capacity) {
        _items.assign(capacity, T{});
        Clear();
    }

    /// False when the list is full and the item was dropped.
    bool Add(const T& item) {
        const size_t index = _count.fetch_add(1, std::memory_order_relaxed);
        if (index < _items.size())
            _items[index] = item;
        return index < _items.size();
    }

    void Clear() { _count.store(0, std::memory_order_relaxed); }

    size_t Size() const { return std::min(_count.load(std::memory_order_relaxed), _items.size()); }
    size_t Capacity() const { return _items.size(); }
    std::span<T> Items() { return {_items.data(), Size()}; }
    std::span<const T> Items() const { return {_items.data(), Size()}; }

private:
    std::vector<T> _items;
    std::atomic<size_t> _count = 0;
};

} // namespace halvorn
