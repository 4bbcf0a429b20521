/*
 * Names the fields that make up a level's settings and the limits their values must keep.
 */
#include "levels/floor/MapGeneratorSettings.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void PerlinHeightModifier::Describe(Fields& fields) {
    FIELD(Scale);
    FIELD(Power);
    FIELD(Offset);
}

void MapGeneratorSettings::Describe(Fields& fields) {
    FIELD(PointsPerTile).Min(4);
    // Walls are drawn with a red of 0, which is below 1 but not below 0.
    FIELD(Threshold).Range(1, 254);
    FIELD(Scale).Positive();
    FIELD(MaxAttempts).Min(0);
    FIELD(BossAreaRadius).Min(0);
    FIELD(FinalBossLevelPlayerStartPosition);
    FIELD(BaseHeightScale).Positive();
    FIELD(FinalHeightMultiplier).Positive();
    FIELD(MinHeight).Min(0);
    FIELD(PerlinHeightModifiers).Required();
}

} // namespace halvorn
