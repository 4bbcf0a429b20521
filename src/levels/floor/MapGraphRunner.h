#pragma once

#include <memory>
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

/// Draws a fresh layout of connected rooms, a step at a time, so that a loading screen can show how far it has come.
class MapGraphRun {
public:
    MapGraphRun(const MapGraph& graph, const MapGraphInputs& inputs, RandomGenerator random);
    ~MapGraphRun();

    /// False for an area without size, which has no layout.
    bool IsValid() const { return _painter != nullptr; }
    /// Takes the next step. Gives whether any remain.
    bool Step();
    int StepsDone() const { return _stepsDone; }
    /// Shaping the rooms, then painting the rows in bands.
    static constexpr int StepCount = 5;
    bool IsDone() const { return !IsValid() || _stepsDone == StepCount; }
    /// Takes the remaining steps, and gives the layout.
    MapGraphOutputs TakeOutputs();

private:
    class Painter;

    std::unique_ptr<Painter> _painter;
    int _stepsDone = 0;
};

/// Draws a fresh layout of connected rooms at once. Nothing for an area without size.
std::optional<MapGraphOutputs> RunMapGraph(const MapGraph& graph, const MapGraphInputs& inputs, RandomGenerator random);

} // namespace halvorn
