#pragma once

#include "core/utils/FloatRange.h"
#include "engine/assets/Asset.h"
#include "engine/math/Scalar.h"

namespace halvorn {

/// What the player can choose for each number setting. The settings panel's sliders span these ranges, and a stored
/// value outside its range is brought back inside when it is read. Each range allows any finite number until content
/// gives it.
class SettingRanges : public Asset {
public:
    static constexpr FloatRange AnyNumber{-FloatMax, FloatMax};

    FloatRange BloodColor = AnyNumber;
    FloatRange ScreenShakePower = AnyNumber;
    FloatRange ScreenTintPower = AnyNumber;
    FloatRange UIFingerSize = AnyNumber;
    FloatRange UIScaling = AnyNumber;
    FloatRange VolumeSound = AnyNumber;
    FloatRange VolumeMusic = AnyNumber;
    FloatRange VolumeUI = AnyNumber;
    FloatRange PropsQuality = AnyNumber;

    void Describe(Fields& fields) override;
};

} // namespace halvorn
