#pragma once

#include "engine/graphics/DrawItem.h"
#include "engine/graphics/View.h"

#include <vector>

namespace halvorn {

/// The draw items of one picture. It orders them by render queue; within a queue, opaque ones come near to far, so
/// that hidden pixels are not shaded, and the others far to near, so that they blend.
class DrawList {
public:
    void Clear();
    /// Takes room for this many items, so that adding up to that many asks the heap for nothing.
    void Reserve(size_t count);
    size_t Capacity() const { return _entries.capacity(); }
    /// An item that lacks a shader or a mesh, or has faded out altogether, is left out.
    void Add(const DrawItem& item, const View& view);
    void Sort();

    std::span<const DrawItem> Items() const { return _sorted; }

private:
    struct Entry {
        int Queue = 0;
        float Depth = 0;
        size_t Arrival = 0;
        DrawItem Item;
    };

    std::vector<Entry> _entries;
    std::vector<DrawItem> _sorted;
};

} // namespace halvorn
