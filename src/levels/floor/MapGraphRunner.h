#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/math/Random.h"

namespace halvorn {

class MapGraph;

/// What a map asks of its graph. Sizes are in layout pixels.
struct MapGraphInputs {
    IVec2 Size{0};      ///< Without the border.
    int BorderSize = 0; ///< Solid wall on every side.
    /// How often the area is halved, both ends included: 3 gives eight rooms.
    int MinRoomDivisionRange = 0;
    int MaxRoomDivisionRange = 0;
};

/// A drawn layout.
struct MapGraphOutputs {
    Image MapData;                   ///< Border included. Red is 255 on floor and 0 on wall.
    std::vector<IVec2> CenterPoints; ///< One for each room, measured from inside the border.
};

/// Draws a fresh layout of connected rooms. Nothing for an area without size.
std::optional<MapGraphOutputs> RunMapGraph(const MapGraph& graph, const MapGraphInputs& inputs, RandomGenerator random);

} // namespace halvorn
