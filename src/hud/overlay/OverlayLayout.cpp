#include "hud/overlay/OverlayLayout.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace halvorn {
namespace {

/// The gap between the first player's row and their column, as a share of the margin.
constexpr float FirstColumnGap = 0.2f;

/// A point so far inwards from a player's corner: top left, top right, bottom left, bottom right.
Vec2 FromPlayersCorner(int player, Vec2 inwards, const OverlayMetrics& metrics) {
    const Vec2 screen = metrics.ScreenSize;
    const Vec2 pixels = inwards * metrics.UIScaling * (screen.x + screen.y) * 0.0005f + metrics.CornerShifts[player];
    return {player % 2 == 0 ? pixels.x : screen.x - pixels.x, player < 2 ? screen.y - pixels.y : pixels.y};
}

Vec2 PassivePosition(int player, int index, float margin, const OverlaySettings& settings,
                     const OverlayMetrics& metrics) {
    float rowHeight = settings.PassiveActionDistance;
    if (player == 0)
        rowHeight = metrics.HasFirstPlayerRow ? settings.ActiveActionDistance + FirstColumnGap * rowHeight : 0;
    const auto column = static_cast<float>(index / metrics.PassiveActionsPerRow);
    const auto place = static_cast<float>(index % metrics.PassiveActionsPerRow);
    const Vec2 step(settings.PassiveActionDistance * column, rowHeight + settings.PassiveActionOffset * place);
    return FromPlayersCorner(player, margin + step, metrics);
}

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
        return FromPlayersCorner(ToIndex(element.Anchor) - ToIndex(ActiveActions_Player1),
                                 {margin + settings.ActiveActionDistance * static_cast<float>(index), margin}, metrics);
    case GlobalActions: break;
    }
    Log::Error("Anchor Type {} is not implmented yet", EnumName(element.Anchor));
    return {0, 0};
}

std::optional<int> DigitAt(int number, DigitPlace place, bool isForced) {
    const int shown = std::clamp(number, 0, 999);
    const int weight = place == DigitPlace::Hundreds ? 100 : place == DigitPlace::Tens ? 10 : 1;
    return shown >= weight || isForced ? std::optional(shown / weight % 10) : std::nullopt;
}

} // namespace halvorn
