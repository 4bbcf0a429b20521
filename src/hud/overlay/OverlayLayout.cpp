/*
 * Works out where overlay elements stand, in pixels with y growing upwards, and how far boxes must
 * move to stay on the screen and off each other. An anchor leads either to a player's corner, with
 * rows and columns counted inwards, or to an angle and a distance from a corner of the screen. The
 * functions that clear or shift take such places and try candidates or ranges against the given
 * areas. None of them keeps state, so the same input gives the same place.
 */
#include "hud/overlay/OverlayLayout.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace halvorn {
namespace {

/// The gap between the first player's row and their column, as a share of the margin.
constexpr float FirstColumnGap = 0.2f;

/// A point so far inwards from a player's corner: top left, top right, bottom left, bottom right.
Vec2 FromPlayersCorner(int player, Vec2 inwards, const OverlayMetrics& metrics) {
    // One unit is a thousandth of the mean screen side: on 1920 x 1080 the factor is 3000 * 0.0005
    // = 1.5 pixels. At a scaling of 1 and without a shift, 100 units inwards put player 1 at
    // (1770, 930). Even players count from the left and odd ones from the right.
    const Vec2 screen = metrics.ScreenSize;
    const Vec2 pixels = inwards * metrics.UIScaling * (screen.x + screen.y) * 0.0005f + metrics.CornerShifts[player];
    return {player % 2 == 0 ? pixels.x : screen.x - pixels.x, player < 2 ? screen.y - pixels.y : pixels.y};
}

Vec2 PassivePosition(int player, int index, float margin, const OverlaySettings& settings,
                     const OverlayMetrics& metrics) {
    // With both distances at 100, the first player's column starts 100 + 0.2 * 100 = 120 units
    // past the margin to leave space for their row, or right at the margin without one. Other
    // players' columns start 100 units past it.
    float rowHeight = settings.PassiveActionDistance;
    if (player == 0)
        rowHeight = metrics.HasFirstPlayerRow ? settings.ActiveActionDistance + FirstColumnGap * rowHeight : 0;
    // With six to a column, index 8 is place 2 of column 1.
    const auto column = static_cast<float>(index / metrics.PassiveActionsPerRow);
    const auto place = static_cast<float>(index % metrics.PassiveActionsPerRow);
    const Vec2 step(settings.PassiveActionDistance * column, rowHeight + settings.PassiveActionOffset * place);
    return FromPlayersCorner(player, margin + step, metrics);
}

// Grows the area by the half size and tests only the centre. The comparisons are strict, so boxes
// that merely touch do not overlap; StepBeside needs this, because it puts the box exactly against
// the edge.
bool Overlaps(const Rect& area, Vec2 centre, Vec2 halfSize) {
    return centre.x > area.Min.x - halfSize.x && centre.x < area.Max.x + halfSize.x &&
           centre.y > area.Min.y - halfSize.y && centre.y < area.Max.y + halfSize.y;
}

bool OverlapsAny(std::span<const Rect> areas, Vec2 centre, Vec2 halfSize) {
    return std::ranges::any_of(areas, [&](const Rect& area) { return Overlaps(area, centre, halfSize); });
}

bool IsOnScreen(Vec2 centre, Vec2 halfSize, Vec2 screenSize) {
    return centre.x >= halfSize.x && centre.y >= halfSize.y && centre.x <= screenSize.x - halfSize.x &&
           centre.y <= screenSize.y - halfSize.y;
}

/// The nearest of the places just beside the area, to its sides and unless `isSidewaysOnly` above and below it,
/// preferring those on screen and clear of every area.
Vec2 StepBeside(const Rect& area, Vec2 centre, Vec2 halfSize, std::span<const Rect> areas, Vec2 screenSize,
                bool isSidewaysOnly) {
    const Vec2 beside[] = {{area.Min.x - halfSize.x, centre.y},
                           {area.Max.x + halfSize.x, centre.y},
                           {centre.x, area.Min.y - halfSize.y},
                           {centre.x, area.Max.y + halfSize.y}};
    // Being off the screen weighs 2 and overlapping weighs 1, each times width plus height, so
    // distance mostly decides between equals. On 1920 x 1080, a free place 400 pixels away costs
    // 400, a covered one 50 pixels away 3050, and one off the screen at that distance 6050.
    const auto cost = [&](Vec2 place) {
        const float penalty =
            (IsOnScreen(place, halfSize, screenSize) ? 0 : 2) + (OverlapsAny(areas, place, halfSize) ? 1 : 0);
        return penalty * (screenSize.x + screenSize.y) + Distance(place, centre);
    };
    // The two sideways places must stay first in the array, since the shorter span takes just
    // those. On a tie the earlier place wins.
    return *std::ranges::min_element(std::span(beside).first(isSidewaysOnly ? 2 : 4), {}, cost);
}

Vec2 StepClear(Vec2 centre, Vec2 halfSize, std::span<const Rect> areas, Vec2 screenSize, bool isSidewaysOnly) {
    // Each step leaves one area; the bound stops two neighbours from passing it back and forth.
    for (std::size_t step = 0; step <= areas.size(); ++step) {
        const auto hit =
            std::ranges::find_if(areas, [&](const Rect& area) { return Overlaps(area, centre, halfSize); });
        if (hit == areas.end())
            break;
        centre = StepBeside(*hit, centre, halfSize, areas, screenSize, isSidewaysOnly);
    }
    // If the bound ended the loop, the centre may still overlap an area, so KeepClearAlong tests
    // the result again.
    return centre;
}

/// How far a span must move to lie within another, or to be centred on it where it is longer.
float ShiftInto(float low, float high, float rangeLow, float rangeHigh) {
    // A span from 0 to 120 in a range from 10 to 100 moves by -5 and then sticks out by 15 at both
    // ends.
    if (high - low > rangeHigh - rangeLow)
        return (rangeLow + rangeHigh - low - high) / 2;
    // Since the span fits, at most one term differs from zero: in a range from 10 to 100, a span
    // from 90 to 120 moves by -20.
    return std::max(rangeLow - low, 0.f) + std::min(rangeHigh - high, 0.f);
}

// Gives an offset, to which the caller adds its corner. An angle of 0 points up and 90 points
// left, so from the bottom right corner 45 leads into the screen. A distance of 0.33 on a mean
// side of 1500 is 495 pixels at a finger size of 1.
Vec2 GetScreenPosition(const OverlayElementSettings& element, const OverlayMetrics& metrics) {
    const float angle = element.DefaultPositioningAngle * DegToRad;
    const float meanSide = (metrics.ScreenSize.x + metrics.ScreenSize.y) / 2;
    return Vec2(-std::sin(angle), std::cos(angle)) * element.DefaultPositionDistance * metrics.UIFingerSize * meanSide;
}

} // namespace

Vec2 GetAnchorPosition(const OverlayElementSettings& element, int index, const OverlaySettings& settings,
                       const OverlayMetrics& metrics) {
    using enum AnchorType;
    const float margin = element.DefaultPositionDistance;
    switch (element.Anchor) {
    case PassiveActions_Player1:
    case PassiveActions_Player2:
    case PassiveActions_Player3:
    case PassiveActions_Player4: return PassivePosition(ToIndex(element.Anchor), index, margin, settings, metrics);
    case LeftBottomOffset: return GetScreenPosition(element, metrics);
    case RightBottomOffset: return Vec2(metrics.ScreenSize.x, 0) + GetScreenPosition(element, metrics);
    case LeftTopOffset: return Vec2(0, metrics.ScreenSize.y) + GetScreenPosition(element, metrics);
    case RightTopOffset: return metrics.ScreenSize + GetScreenPosition(element, metrics);
    case ActiveActions_Player1:
    case ActiveActions_Player2:
    case ActiveActions_Player3:
    case ActiveActions_Player4:
        // The passive anchors start at 0 and serve as player numbers directly, while these start
        // at 10 and must be counted from their first.
        return FromPlayersCorner(ToIndex(element.Anchor) - ToIndex(ActiveActions_Player1),
                                 {margin + settings.ActiveActionDistance * static_cast<float>(index), margin}, metrics);
    case GlobalActions: break;
    }
    Log::Error("Anchor Type {} is not implmented yet", EnumName(element.Anchor));
    return {0, 0};
}

Vec2 KeepClear(Vec2 centre, Vec2 halfSize, std::span<const Rect> areas, Vec2 screenSize) {
    return StepClear(centre, halfSize, areas, screenSize, false);
}

Vec2 KeepClearAlong(Vec2 centre, Vec2 halfSize, std::span<const Rect> areas, Vec2 screenSize) {
    const Vec2 sideways = StepClear(centre, halfSize, areas, screenSize, true);
    if (IsOnScreen(sideways, halfSize, screenSize) && !OverlapsAny(areas, sideways, halfSize))
        return sideways;
    // Starts again from the original centre, so a failed sideways try leaves no trace in the
    // result.
    return KeepClear(centre, halfSize, areas, screenSize);
}

Vec2 ShiftOntoScreen(const Rect& area, Vec2 screenSize, float margin) {
    return {ShiftInto(area.Min.x, area.Max.x, margin, screenSize.x - margin),
            ShiftInto(area.Min.y, area.Max.y, margin, screenSize.y - margin)};
}

// Narrows the free height with each area that shares some width. On a screen 1080 high with a
// margin of 10, an area above that reaches down to 900 and one below that reaches up to 200 leave
// 210 to 890, so a panel from 150 to 300 moves up by 60. An area centred exactly on the middle
// counts as above.
float ShiftBetween(const Rect& area, std::span<const Rect> areas, Vec2 screenSize, float margin) {
    float low = margin;
    float high = screenSize.y - margin;
    for (const Rect& other : areas) {
        if (other.Max.x <= area.Min.x || other.Min.x >= area.Max.x)
            continue;
        if (other.Center().y >= screenSize.y / 2)
            high = std::min(high, other.Min.y - margin);
        else
            low = std::max(low, other.Max.y + margin);
    }
    if (high - low < area.Size().y)
        return ShiftOntoScreen(area, screenSize, margin).y;
    return ShiftInto(area.Min.y, area.Max.y, low, high);
}

std::optional<int> DigitAt(int number, DigitPlace place, bool isForced) {
    // For 57 the hundreds are empty, or 0 when forced, the tens are 5 and the units 7. Negative
    // numbers count as 0, and 1234 shows as 999.
    const int shown = std::clamp(number, 0, 999);
    const int weight = place == DigitPlace::Hundreds ? 100 : place == DigitPlace::Tens ? 10 : 1;
    return shown >= weight || isForced ? std::optional(shown / weight % 10) : std::nullopt;
}

} // namespace halvorn
