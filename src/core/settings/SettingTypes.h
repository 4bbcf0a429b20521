#pragma once

#include "engine/base/NamedEnum.h"

namespace halvorn {

/// Size of the particle atlases; each step down halves their sides.
NAMED_ENUM(ParticleAtlasTextureSize, Ultra = 0, High = 1, Medium = 2, Low = 3);

/// The frame cap; the value is the frames per second.
NAMED_ENUM(TargetFrameRateType, Unlimited_ = -1, EnergySaving_30 = 30, Default_60 = 60, Extrem_90 = 90, Max_120 = 120);

/// The value is the shaders' level of detail.
NAMED_ENUM(TextureQualitySettingType, Ultra = 0, High = 1, Medium = 2, Low = 3);

/// The value is the number of display refreshes per frame.
NAMED_ENUM(VSyncSettingType, No_Sync = 0, Every_V_Blank = 1, Every_Second_V_Blank = 2);

/// How hard the game is. `Autoaim` also aims for the players.
NAMED_ENUM(DifficultyType, Autoaim = 0, Normal = 1, Hard = 2);

inline constexpr int DifficultyTypeCount = 3;

} // namespace halvorn
