/*
 * Filters draw items, gives each a sort key and lays them out in drawing order; Items shows what
 * was added only after Sort.
 */
#include "engine/graphics/DrawList.h"

#include "engine/graphics/Material.h"

#include <algorithm>
#include <tuple>

namespace halvorn {

void DrawList::Clear() {
    _entries.clear();
    _sorted.clear();
}

void DrawList::Reserve(size_t count) {
    _entries.reserve(count);
    _sorted.reserve(count);
}

void DrawList::Add(const DrawItem& item, const View& view) {
    if (!item.Look || !item.Look->GetShader() || (!item.Geometry && item.Quads.empty()))
        return;
    const Material& look = *item.Look;
    if (look.IsFading() && look.GetFloat("_Alpha") <= 0)
        return;
    const float depth = view.Depth(Vec3(item.Transform[3]));
    // Sorting ascends, so solid items at depths 2 and 5 keep that order, while blended ones become
    // -2 and -5 and the farther comes first.
    const bool isSolid = look.Blend() == BlendMode::Opaque && !look.IsFading();
    if (std::isfinite(depth))
        _entries.push_back({look.RenderQueue(), isSolid ? depth : -depth, _entries.size(), item});
}

void DrawList::Sort() {
    // The sort is not stable; arrival keeps items of equal queue and depth in the order they were
    // added.
    std::ranges::sort(_entries, {},
                      [](const Entry& entry) { return std::tie(entry.Queue, entry.Depth, entry.Arrival); });
    _sorted.clear();
    for (const Entry& entry : _entries)
        _sorted.push_back(entry.Item);
}

} // namespace halvorn
