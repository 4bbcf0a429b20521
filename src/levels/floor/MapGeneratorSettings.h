#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

namespace halvorn {

/// One layer of noise on the walls' height.
struct PerlinHeightModifier {
    float Scale = 0; ///< Noise features for each layout pixel.
    float Power = 0;
    float Offset = 0; ///< Added to the noise, which runs from 0 to 1.

    void Describe(Fields& fields);
};

/// How layouts become levels.
struct MapGeneratorSettings : Asset {
    int PointsPerTile = 32; ///< Layout pixels along a floor tile, and the width of the border.
    int Threshold = 20;     ///< Red below this is wall.
    float Scale = 0.5f;     ///< World units for each layout pixel.

    /// During the first MaxAttempts attempts, start and end must be more than BossAreaRadius apart.
    int MaxAttempts = 2;
    float BossAreaRadius = 2;
    Vec3 FinalBossLevelPlayerStartPosition{32, 0, 32};

    /// A wall starts at BaseHeightScale. Each layer adds its noise and multiplies the height of a thick wall by
    /// FinalHeightMultiplier * BaseHeightScale², that of a thin one by less.
    float BaseHeightScale = 0.5f;
    float FinalHeightMultiplier = 8;
    float MinHeight = 0.2f;
    std::vector<PerlinHeightModifier> PerlinHeightModifiers;

    void Describe(Fields& fields) override;
};

} // namespace halvorn
