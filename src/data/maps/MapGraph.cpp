/*
 * Declares the layout style with its limits: shares and chances end at 1, and winding and
 * roughness may be zero, but the lengths of their bends and bulges may not.
 */
#include "data/maps/MapGraph.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void MapGraph::Describe(Fields& fields) {
    FIELD(Kind);
    FIELD(Split).Range(0, 1);
    FIELD(MinimumPartSize).Min(8);
    FIELD(RoomFill).Range(0.1, 1);
    FIELD(Roundness).Range(0, 1);
    FIELD(CorridorWidth).Min(3);
    FIELD(Winding).Min(0);
    FIELD(WindingLength).Positive();
    FIELD(LoopChance).Range(0, 1);
    FIELD(Roughness).Min(0);
    FIELD(RoughnessLength).Positive();
    FIELD(IslandDensity).Range(0, 1);
    FIELD(IslandRadius).Positive();
}

} // namespace halvorn
