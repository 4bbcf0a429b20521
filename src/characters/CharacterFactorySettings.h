#pragma once

#include "core/Constants.h"
#include "engine/assets/Asset.h"
#include "engine/math/Color.h"

#include <array>

namespace halvorn {

class AnimatorController;
class ObjectTemplate;

/// How finished robots are shown.
struct CharacterFactorySettings : Asset {
    /// By save slot: the colour of the robot's accents, and its place under the menu's player root.
    std::array<Color, Constants::MaximumPlayerCount> PlayerColors{};
    std::array<Vec3, Constants::MaximumPlayerCount> PlayerOffsets{};
    /// By boss index: its place under the menu's boss root.
    std::vector<Vec3> BossOffsets;
    float BossScale = 2;
    Vec3 BossScaleMenu{1};

    /// These are for the menu.
    const ObjectTemplate* BossParticleSystem = nullptr;
    const ObjectTemplate* MenuShadow = nullptr;
    const AnimatorController* MenuAnimatorController = nullptr;
    std::vector<const AnimatorController*> DanceControllers;

    void Describe(Fields& fields) override;
    void Verify(AssetProblems& problems) override;
};

} // namespace halvorn
