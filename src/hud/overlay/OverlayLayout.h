#pragma once

#include "core/Constants.h"
#include "hud/overlay/OverlaySettings.h"

#include <optional>

namespace halvorn {

/// The share of its square that a picture of the overlay fills, across.
constexpr float PictureFill = 0.6f;

/// What the places of the overlay's elements depend on.
struct OverlayMetrics {
    Vec2 ScreenSize{};
    /// The settings that scale the icons, and the places of the touch controls.
    float UIScaling = 1;
    float UIFingerSize = 1;
    int PassiveActionsPerRow = 6;
    /// Whether the first player's row of buttons takes the top of their corner.
    bool HasFirstPlayerRow = true;
    /// Pixels by which each player's corner stands further in, from the side and from the top or bottom.
    std::array<Vec2, Constants::MaximumPlayerCount> CornerShifts{};
};

/// The screen pixel at the centre of an element, which is the `index`th of its row or corner.
Vec2 GetAnchorPosition(const OverlayElementSettings& element, int index, const OverlaySettings& settings,
                       const OverlayMetrics& metrics);

/// The places of a number of up to three digits.
enum class DigitPlace { Hundreds, Tens, Units };

/// The digit in one place of a number, which is capped at 999. Nothing for a leading zero, and for the units of a
/// number below 1, unless `isForced`.
std::optional<int> DigitAt(int number, DigitPlace place, bool isForced);

} // namespace halvorn
