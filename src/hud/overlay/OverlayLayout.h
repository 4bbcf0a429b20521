#pragma once

#include "core/Constants.h"
#include "engine/math/Geometry.h"
#include "hud/overlay/OverlaySettings.h"

#include <optional>
#include <span>

namespace halvorn {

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

/// Moves the centre of something that reaches `halfSize` pixels either way off the areas, by the shortest way that
/// keeps it on the screen and, where it can, clear of the other areas. Something that overlaps none stays where it is.
Vec2 KeepClear(Vec2 centre, Vec2 halfSize, std::span<const Rect> areas, Vec2 screenSize);
/// The same for what stands in a band along the top or the bottom: it moves only sideways, unless that finds no place.
Vec2 KeepClearAlong(Vec2 centre, Vec2 halfSize, std::span<const Rect> areas, Vec2 screenSize);

/// How far a rectangle must move to lie on the screen with a margin all round; as far as it can where it is too large.
Vec2 ShiftOntoScreen(const Rect& area, Vec2 screenSize, float margin);
/// How far a panel must move up or down to lie, with a margin, between the areas above and below the middle of the
/// screen that share some of its width. Where it does not fit there, it only keeps on the screen.
float ShiftBetween(const Rect& area, std::span<const Rect> areas, Vec2 screenSize, float margin);

/// The places of a number of up to three digits.
enum class DigitPlace { Hundreds, Tens, Units };

/// The digit in one place of a number, which is capped at 999. Nothing for a leading zero, and for the units of a
/// number below 1, unless `isForced`.
std::optional<int> DigitAt(int number, DigitPlace place, bool isForced);

} // namespace halvorn
