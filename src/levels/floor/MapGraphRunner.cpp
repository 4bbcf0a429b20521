#include "levels/floor/MapGraphRunner.h"

#include <algorithm>

#include "data/maps/MapGraph.h"
#include "engine/math/Geometry.h"
#include "engine/math/Noise.h"

namespace halvorn {
namespace {

constexpr Pixel FloorPixel{255, 128, 128, 255};
constexpr Pixel WallPixel{0, 128, 128, 255};

/// Islands keep this far from a room's centre, where the start, a chest or the boss area may go, and from each other.
constexpr float IslandClearance = 7;

struct Room {
    Vec2 Center{};
    Vec2 HalfSize{};
};

/// The floor as a field of depths, in pixels from the nearest wall: positive on floor. Shapes are added to the field,
/// and the rough edge comes last, so that rooms and corridors melt into each other.
class FloorField {
public:
    FloorField(IVec2 size, float reach) : _size(size), _reach(reach), _depths(size.x * size.y, -reach) {}

    /// Adds a box with round corners; `roundness` 1 rounds its shorter sides completely.
    void AddRoundedBox(Vec2 center, Vec2 halfSize, float roundness) {
        const float radius = std::min(halfSize.x, halfSize.y) * roundness;
        ForEachNear(center, halfSize, [&](Vec2 offset, float& depth) {
            const Vec2 beyond = glm::abs(offset) - halfSize + radius;
            const float distance = Length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f);
            depth = std::max(depth, radius - distance);
        });
    }

    void AddDisc(Vec2 center, float radius) { AddRoundedBox(center, Vec2(radius), 1); }

    void CutDisc(Vec2 center, float radius) {
        ForEachNear(center, Vec2(radius),
                    [&](Vec2 offset, float& depth) { depth = std::min(depth, Length(offset) - radius); });
    }

    /// The depth at a pixel; beyond the area it is deep inside a wall.
    float Depth(IVec2 pixel) const {
        const int toEdge = std::min({pixel.x, pixel.y, _size.x - 1 - pixel.x, _size.y - 1 - pixel.y});
        if (toEdge < 0)
            return -_reach;
        // Fading out before the edge keeps the border from cutting a straight line through a rough wall.
        return std::min(_depths[pixel.x + pixel.y * _size.x], static_cast<float>(toEdge) - _reach / 2);
    }

private:
    template <class Change>
    void ForEachNear(Vec2 center, Vec2 halfSize, Change change) {
        const IVec2 low = glm::max(IVec2(center - halfSize - _reach), IVec2(0));
        const IVec2 high = glm::min(IVec2(center + halfSize + _reach), _size - 1);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x)
                change(Vec2(x, y) - center, _depths[x + y * _size.x]);
        }
    }

    IVec2 _size{};
    float _reach; ///< How far from a shape its depths still matter.
    std::vector<float> _depths;
};

/// One run of a graph.
class LayoutPainter {
public:
    LayoutPainter(const MapGraph& graph, const MapGraphInputs& inputs, RandomGenerator random)
        : _graph(graph), _inputs(inputs), _random(random), _field(inputs.Size, 2 * graph.Roughness + 1) {
        _noiseOrigin = RandomNoiseOrigin();
    }

    /// Lays out the rooms, corridors and islands.
    void Shape() {
        const Rect area{Vec2(0), Vec2(_inputs.Size)};
        if (_graph.Kind == MapGraphKind::Arena)
            AddRoom({area.Center(), area.Size() * (0.5f * _graph.RoomFill.max)});
        else
            Divide(area, _random.Range(_inputs.MinRoomDivisionRange, _inputs.MaxRoomDivisionRange + 1));

        _outputs.MapData = Image(_inputs.Size + 2 * _inputs.BorderSize, WallPixel);
        for (const Room& room : _rooms) {
            AddIslands(room);
            _outputs.CenterPoints.emplace_back(room.Center);
        }
    }

    /// Turns one band of rows of the shaped field into pixels; `band` counts from 0 to `bandCount` - 1.
    void Rasterize(int band, int bandCount) {
        const int rows = _inputs.Size.y;
        for (int y = rows * band / bandCount; y < rows * (band + 1) / bandCount; ++y)
            RasterizeRow(y);
    }

    MapGraphOutputs TakeOutputs() { return std::move(_outputs); }

private:
    float Draw(FloatRange range) { return _random.Range(range.min, range.max); }

    Vec2 RandomNoiseOrigin() { return (_random.InsideUnitCircle() + 1.f) * 100.f; }

    static float SignedNoise(Vec2 point) { return 2 * Noise(point.x, point.y) - 1; }

    /// Halves a part across its longer side, fills both halves and joins them.
    void Divide(const Rect& part, int divisions) {
        const int axis = part.Size().x > part.Size().y ? 0 : 1;
        const float length = part.Size()[axis];
        if (divisions <= 0 || length < 2 * _graph.MinimumPartSize) {
            AddRoomInside(part);
            return;
        }
        const float cut = Clamp(length * Draw(_graph.Split), _graph.MinimumPartSize, length - _graph.MinimumPartSize);
        Rect low = part;
        Rect high = part;
        low.Max[axis] = high.Min[axis] = part.Min[axis] + cut;

        const size_t firstLow = _rooms.size();
        Divide(low, divisions - 1);
        const size_t firstHigh = _rooms.size();
        Divide(high, divisions - 1);
        Join(firstLow, firstHigh);
    }

    void AddRoomInside(const Rect& part) {
        Room room;
        for (const int axis : {0, 1}) {
            room.HalfSize[axis] = part.Size()[axis] * 0.5f * Draw(_graph.RoomFill);
            const float slack = part.Size()[axis] * 0.5f - room.HalfSize[axis];
            room.Center[axis] = part.Center()[axis] + slack * _random.Range(-0.5f, 0.5f);
        }
        AddRoom(room);
    }

    void AddRoom(const Room& room) {
        _rooms.push_back(room);
        _field.AddRoundedBox(room.Center, room.HalfSize, Draw(_graph.Roundness));
    }

    /// Joins the rooms from `firstLow` on to those from `firstHigh` on by their closest pair, and perhaps by the
    /// closest pair of other rooms as well, which makes a loop.
    void Join(size_t firstLow, size_t firstHigh) {
        std::vector<std::pair<Vec2, Vec2>> pairs;
        for (size_t low = firstLow; low < firstHigh; ++low) {
            for (size_t high = firstHigh; high < _rooms.size(); ++high)
                pairs.emplace_back(_rooms[low].Center, _rooms[high].Center);
        }
        std::ranges::stable_sort(pairs, {}, [](const auto& pair) { return Distance(pair.first, pair.second); });
        const auto closest = pairs.front();
        AddCorridor(closest.first, closest.second);

        const auto other = std::ranges::find_if(
            pairs, [&](const auto& pair) { return pair.first != closest.first && pair.second != closest.second; });
        if (other != pairs.end() && _random.Value() < _graph.LoopChance)
            AddCorridor(other->first, other->second);
    }

    void AddCorridor(Vec2 from, Vec2 to) {
        const float length = Distance(from, to);
        const Vec2 across = Normalized(Vec2(from.y - to.y, to.x - from.x));
        const Vec2 swayOrigin = RandomNoiseOrigin();
        const float radius = Draw(_graph.CorridorWidth) / 2;
        const Vec2 lowest(radius + _graph.Roughness);
        const Vec2 highest = glm::max(Vec2(_inputs.Size) - lowest, lowest);
        for (int step = 0; step <= ToInt(length); ++step) {
            const float share = static_cast<float>(step) / length;
            const float sway = SignedNoise(swayOrigin + Vec2(static_cast<float>(step) / _graph.WindingLength, 0));
            const Vec2 point = Lerp(from, to, share) + across * (sway * _graph.Winding * std::sin(Pi * share));
            _field.AddDisc(glm::clamp(point, lowest, highest), radius);
        }
    }

    /// Islands stand only in open floor, so that there is always a way round them.
    void AddIslands(const Room& room) {
        const int attempts = ToInt(4 * room.HalfSize.x * room.HalfSize.y * _graph.IslandDensity + _random.Value());
        for (int attempt = 0; attempt < attempts; ++attempt) {
            const Vec2 center = room.Center + _random.InsideUnitCircle() * room.HalfSize;
            const float radius = Draw(_graph.IslandRadius);
            const auto isTooClose = [&](Vec2 other) { return Distance(center, other) < radius + IslandClearance; };
            if (_field.Depth(IVec2(center)) < radius + 2 * _graph.Roughness || isTooClose(room.Center) ||
                std::ranges::any_of(_islands, isTooClose))
                continue;
            _islands.push_back(center);
            _field.CutDisc(center, radius);
        }
    }

    bool IsFloor(IVec2 pixel) const {
        const float depth = _field.Depth(pixel);
        if (std::abs(depth) > _graph.Roughness)
            return depth > 0;
        const Vec2 point = _noiseOrigin + Vec2(pixel) / _graph.RoughnessLength;
        return depth + _graph.Roughness * (0.75f * SignedNoise(point) + 0.25f * SignedNoise(point * 2.3f)) > 0;
    }

    /// Each pixel goes with the majority around it, which leaves no specks and no hairline walls.
    void RasterizeRow(int y) {
        constexpr int Majority = 5;
        for (int x = 0; x < _inputs.Size.x; ++x) {
            int votes = 0;
            for (int neighbour = 0; neighbour < 9; ++neighbour)
                votes += IsFloor({x + neighbour % 3 - 1, y + neighbour / 3 - 1}) ? 1 : 0;
            if (votes >= Majority)
                _outputs.MapData.Set(x + _inputs.BorderSize, y + _inputs.BorderSize, FloorPixel);
        }
    }

    const MapGraph& _graph;
    const MapGraphInputs _inputs;
    RandomGenerator _random;
    FloorField _field;
    Vec2 _noiseOrigin{};
    std::vector<Room> _rooms;
    std::vector<Vec2> _islands;
    MapGraphOutputs _outputs;
};

} // namespace

class MapGraphRun::Painter : public LayoutPainter {
    using LayoutPainter::LayoutPainter;
};

MapGraphRun::MapGraphRun(const MapGraph& graph, const MapGraphInputs& inputs, RandomGenerator random) {
    if (inputs.Size.x > 0 && inputs.Size.y > 0 && inputs.BorderSize >= 0)
        _painter = std::make_unique<Painter>(graph, inputs, random);
}

MapGraphRun::~MapGraphRun() = default;

bool MapGraphRun::Step() {
    if (IsDone())
        return false;
    if (_stepsDone == 0)
        _painter->Shape();
    else
        _painter->Rasterize(_stepsDone - 1, StepCount - 1);
    ++_stepsDone;
    return !IsDone();
}

MapGraphOutputs MapGraphRun::TakeOutputs() {
    while (Step()) {
    }
    return _painter->TakeOutputs();
}

std::optional<MapGraphOutputs> RunMapGraph(const MapGraph& graph, const MapGraphInputs& inputs,
                                           RandomGenerator random) {
    MapGraphRun run(graph, inputs, random);
    if (!run.IsValid())
        return std::nullopt;
    return run.TakeOutputs();
}

} // namespace halvorn
