#pragma once

#include "core/utils/FloatRange.h"
#include "engine/assets/Asset.h"
#include "engine/base/NamedEnum.h"

namespace halvorn {

/// Rooms joined by corridors, or one open arena.
NAMED_ENUM(MapGraphKind, Rooms, Arena);

/// The style in which a map's floor is laid out. The map itself says how large it is and how many rooms it has.
/// Lengths are in layout pixels.
class MapGraph : public Asset {
public:
    MapGraphKind Kind = MapGraphKind::Rooms;

    /// Where a part of the area is cut in two, as a share of its length.
    FloatRange Split{0.4f, 0.6f};
    /// No cut leaves a part shorter than this.
    float MinimumPartSize = 24;
    /// The share of its part that a room takes up each way. An arena takes the upper end.
    FloatRange RoomFill{0.65f, 0.9f};
    /// 0 gives square corners, 1 the roundest.
    FloatRange Roundness{0.5f, 1};

    FloatRange CorridorWidth{8, 12};
    /// How far a corridor strays from the straight line, and the length of one bend.
    float Winding = 10;
    float WindingLength = 20;
    /// The chance that two halves are joined by a second corridor.
    float LoopChance = 0.5f;

    /// How far the walls wander in and out, and the length of one bulge.
    float Roughness = 4;
    float RoughnessLength = 9;

    /// Tries for each pixel of a room to leave a lump of wall standing in it.
    float IslandDensity = 0;
    FloatRange IslandRadius{2, 3};

    void Describe(Fields& fields) override;
};

} // namespace halvorn
