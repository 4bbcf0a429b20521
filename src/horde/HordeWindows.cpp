/*
 * Turns the camera's view of the floor into the bucket windows of a frame. Each window starts from
 * the same world-space view, is scaled and widened by its own margins, and only then rounded to
 * whole buckets.
 */
#include "horde/HordeWindows.h"

#include "horde/HordeSettings.h"

namespace halvorn {
namespace {

/// A view in buckets, grown by the margins.
FloorView InBuckets(const FloorView& view, const WindowMargins& margins, float mapScale) {
    // Left and bottom margins arrive negated, so a positive margin always moves an edge outwards.
    // At a scale of 2, a left edge of 10 with 3 at the sides becomes 2.
    const auto edge = [mapScale](float world, int margin) { return world / mapScale + static_cast<float>(margin); };
    return {edge(view.TopLeftX, -margins.Sides),    edge(view.TopRightX, margins.Sides),
            edge(view.BottomLeftX, -margins.Sides), edge(view.BottomRightX, margins.Sides),
            edge(view.TopZ, margins.Top),           edge(view.BottomZ, -margins.Bottom)};
}

// Takes its columns from the far edge alone, the wider one under a tilted camera.
GridRect RectAround(const FloorView& view) {
    return {FloorToInt(view.TopLeftX), CeilToInt(view.TopRightX), FloorToInt(view.BottomZ), CeilToInt(view.TopZ)};
}

GridWindow WindowOf(const FloorView& view) {
    return {ToInt(view.TopLeftX),     ToInt(view.TopRightX),    ToInt(view.BottomLeftX),
            ToInt(view.BottomRightX), FloorToInt(view.BottomZ), CeilToInt(view.TopZ)};
}

} // namespace

HordeWindows::HordeWindows(const FloorView& view, const HordeSettings& settings, float mapScale)
    : View(view), Movement(RectAround(InBuckets(view, settings.MovementMargins, mapScale))),
      Shooting(WindowOf(InBuckets(view, settings.AllowedToShootMargins, mapScale))),
      Visible(WindowOf(InBuckets(view, settings.VisibleMargins, mapScale))) {}

} // namespace halvorn
