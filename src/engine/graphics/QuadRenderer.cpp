/*
 * Turns the caller's arrays of matrices and values into one list of instances for a single draw.
 * SetInstances only points at the arrays; Prepare reads them anew each time, leaves out what
 * IsShown rejects, sorts where blending needs it and refills _instances.
 */
#include "engine/graphics/QuadRenderer.h"

#include "engine/graphics/Material.h"

#include <algorithm>

namespace halvorn {

void QuadRenderer::SetInstances(std::span<const Mat4> transforms, std::span<const Vec4> values) {
    // The shorter array decides, so one index is good for both.
    const size_t count = std::min(transforms.size(), values.size());
    _transforms = transforms.first(count);
    _values = values.first(count);
    _shown.reserve(count);
    _instances.reserve(count);
}

bool QuadRenderer::IsShown(size_t index) const {
    const Mat4& transform = _transforms[index];
    // The square is flat, so only its x and y axes need a length. The position must be finite,
    // because a depth that is not a number would break the sort.
    return _values[index].w > 0 && transform[0] != Vec4(0) && transform[1] != Vec4(0) && IsFinite(Vec3(transform[3]));
}

Bounds QuadRenderer::WorldBounds() const {
    const Bounds square{{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
    Bounds all;
    for (size_t i = 0; i < _transforms.size(); ++i)
        if (IsShown(i))
            all.Include(square.Transformed(_transforms[i]));
    return all;
}

std::optional<DrawItem> QuadRenderer::Prepare(const View& view) {
    _shown.clear();
    for (size_t i = 0; i < _transforms.size(); ++i)
        if (IsShown(i))
            _shown.push_back({view.Depth(Vec3(_transforms[i][3])), static_cast<int>(i)});
    if (_shown.empty())
        return std::nullopt;

    const BlendMode blend = SharedMaterial()->Blend();
    // Negating the depth puts the farthest first. The index settles ties, so quads at equal depth
    // do not swap places between frames.
    if (blend == BlendMode::Transparent || blend == BlendMode::Overlay)
        std::ranges::sort(_shown, {}, [](const Shown& quad) { return std::pair(-quad.Depth, quad.Index); });
    _instances.clear();
    for (const Shown& quad : _shown)
        _instances.push_back({_transforms[quad.Index], _values[quad.Index]});
    return DrawItem{.Look = SharedMaterial(), .Quads = _instances};
}

} // namespace halvorn
