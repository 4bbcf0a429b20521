#pragma once

#include "engine/graphics/Renderer.h"

#include <vector>

namespace halvorn {

/// Draws a pool of particles in one call. Each is the centred unit square in xy, seen from both sides, with a world
/// matrix and a vector for the material's shader whose w is its alpha. A quad whose w is 0 or less, or whose matrix
/// has no size, is left out. Transparent and overlay materials are drawn far to near.
class QuadRenderer : public Renderer {
public:
    /// Shows these arrays from now on. They are read when the frame is drawn, not copied: keep them alive, and call
    /// again when they move.
    void SetInstances(std::span<const Mat4> transforms, std::span<const Vec4> values);

    Bounds WorldBounds() const override;
    std::optional<DrawItem> Prepare(const View& view) override;

private:
    struct Shown {
        float Depth;
        int Index;
    };

    bool IsShown(std::size_t index) const;

    std::span<const Mat4> _transforms;
    std::span<const Vec4> _values;
    std::vector<Shown> _shown;
    std::vector<QuadInstance> _instances;
};

} // namespace halvorn
