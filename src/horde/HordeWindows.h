#pragma once

#include "horde/GridWindow.h"

namespace halvorn {

class HordeSettings;

/// Where the corners of the screen meet the floor, in world units.
struct FloorView {
    float TopLeftX = 0;
    float TopRightX = 0;
    float BottomLeftX = 0;
    float BottomRightX = 0;
    float TopZ = 0;
    float BottomZ = 0;
};

/// The parts of the grid that matter in a frame. They follow the camera, and so does the cost of the horde.
struct HordeWindows {
    HordeWindows() = default;
    HordeWindows(const FloorView& view, const HordeSettings& settings, float mapScale);

    FloorView View;
    /// Entities outside it stand still.
    GridRect Movement;
    /// Inside it, the kinds that fire before they are in range may do so.
    GridWindow Shooting;
    GridWindow Visible;
};

} // namespace halvorn
