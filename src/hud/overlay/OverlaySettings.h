#pragma once

#include "core/utils/IntRange.h"
#include "engine/assets/Asset.h"
#include "engine/base/NamedEnum.h"
#include "engine/math/Vector.h"

#include <array>
#include <memory>

namespace halvorn {

class ActionConfiguration;
class ParticleConfiguration;

/// How an element of the overlay is laid out: in a player's corner of passive icons, at an angle and a distance from a
/// corner of the screen, or in a player's row of module buttons. `GlobalActions` has no layout.
NAMED_ENUM(AnchorType, PassiveActions_Player1, PassiveActions_Player2, PassiveActions_Player3, PassiveActions_Player4,
           GlobalActions, LeftBottomOffset, RightBottomOffset, LeftTopOffset, RightTopOffset,
           ActiveActions_Player1 = 10, ActiveActions_Player2, ActiveActions_Player3, ActiveActions_Player4);

/// The sticks, the module buttons and the menu button.
inline constexpr int TouchElementCount = 11;
/// Each player has a button for the head, the right arm, the torso, the left arm, the legs and the backpack.
inline constexpr int ModuleButtonCount = 6;

/// The place and the look of one element of the overlay. A part without a kind does not exist.
struct OverlayElementSettings {
    AnchorType Anchor = AnchorType::PassiveActions_Player1;
    /// From a corner of the screen: degrees counter-clockwise from up.
    float DefaultPositioningAngle = 45;
    /// From a corner of the screen, a share of the mean of its width and height; in a row or a corner of icons,
    /// thousandths of that mean.
    float DefaultPositionDistance = 0.33f;

    bool CanTrigger = false;
    /// The touch radius on the overlay's plane, before the foreground scale.
    float TriggerRange = 0.5f;
    /// Whether it is a stick, whose knob follows the finger.
    bool CanDrag = false;
    /// Whether it vanishes while an aim stick other than itself is held.
    bool HideAllWhenAimOther = false;

    ParticleConfiguration* InputCaptionParticleConfiguration = nullptr;
    ParticleConfiguration* ForegroundParticleConfiguration = nullptr;
    float ForegroundScale = 1;
    /// Shown while it is touched.
    ParticleConfiguration* HighlightParticleConfiguration = nullptr;
    ParticleConfiguration* BackgroundParticleConfiguration = nullptr;
    float BackgroundScale = 1;
    bool HideBackgroundWhileRested = false;

    bool ShowDigits = false;
    float DigitScale = 1;
    /// Whether there is a digit for the hundreds.
    bool ShowExtraDigit = false;
    /// Whether leading zeros show from a thousand scrap on.
    bool ForceShowAllDigits = false;
    float DigitsXOffset = 0;

    void Describe(Fields& fields);
};

/// The overlay's elements, particle kinds and tuning. Offsets are in digit units, of which a screen is about 1,700
/// high at an interface scale of 1.
class OverlaySettings : public Asset {
public:
    using Kinds = std::vector<ParticleConfiguration*>;

    OverlaySettings();
    ~OverlaySettings() override;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;

    /// Every kind that has a picture of its own, each once.
    Kinds AuthoredKinds() const;

    /// Actions that can reach a player from something other than a build, a chest, an enemy or a boss.
    std::vector<ActionConfiguration*> PreloadedActions;

    /// How far in front of the camera the overlay's plane lies.
    float ScreenDistance = 5;
    /// A stick's full deflection on that plane, before its background scale.
    float DragRange = 0.4f;
    /// Half the distance between two digits, before the digit scale.
    float DigitDistance = 1;
    float HighlightScale = 1.1f;

    /// The spacing within a row.
    float ActiveActionDistance = 100;
    /// The margin of rows and corners, and the spacing of a corner's columns.
    float PassiveActionDistance = 100;
    /// The spacing within a column.
    float PassiveActionOffset = 55;
    float PassiveActionScale = 1;
    /// Also that of the other players' rows.
    float PassiveActionDigitScale = 0.06f;
    /// Icons in a column, with up to two players and with more.
    int PassiveActionsPerRow = 6;
    int PassiveActionsPerRowThreePlayers = 3;

    float InputCaptionScale = 0.8f;
    Vec2 InputCaptionOffset{0};
    Vec2 ChargesOffset{0};
    Vec2 StacksOffset{0};
    float ChargesScaleMultiplier = 0.8f;
    float StacksScaleMultiplier = 0.8f;
    /// Pixels of a screen 720 high that the guide markers, the frame counter and the tutorial's box keep from the
    /// icons, and the counter from the screen's edges.
    float IconClearance = 0;

    /// Indexed by ParticleUIElementType.
    std::array<OverlayElementSettings, TouchElementCount> TouchElements;
    /// The first player's module buttons without touch controls, from `ActionHead` on.
    std::array<OverlayElementSettings, ModuleButtonCount> NotouchElements;
    OverlayElementSettings BossMarker, ChestMarker, Fps, Scrap1, Scrap2;

    /// The pictures of 0 to 9.
    Kinds DigitConfigurations;
    /// Copies of one authored kind, whose picture is the empty plate, to be given icons and key pictures. The first two
    /// have six for each player after the first.
    Kinds OtherActiveActionParticleConfigurations;
    Kinds OtherActiveActionInputCaptionParticleConfigurations;
    Kinds PassiveActionParticleConfigurations;

    /// How far each player's corner moves inwards (from the side, and from the top or bottom) while the touch controls
    /// are shown, so that rows and icons stand clear of the sticks, the buttons and the menu button. Shares of the mean
    /// screen side, which grow with the finger size as the controls do.
    std::vector<Vec2> TouchCornerShifts;

    float FpsTouchPositionDistance = 0.07f;
    float FpsTouchPositionAngle = 150;
    float FpsNoTouchPositionDistance = 0.02f;
    float FpsNoTouchPositionAngle = 130;
    /// The scrap counter shows for the second of these after a change, and fades during the first at the end of that.
    float ScrapFadeDuration = 1;
    float ScrapStayDuration = 2;

    /// Radians by which a guide marker is pulled in from the edge, at an interface scale of 1.
    float MarkerOffset = 0;
    /// How fast a marker follows, per second.
    float MarkerLerp = 0;
    /// Degrees above which it jumps instead.
    float MarkerJumpAngle = 15;
    /// The cells of a path among which the screen's edge is looked for.
    IntRange MarkerSearchRange{0, 0};

private:
    void DescribeLayout(Fields& fields);
    void DescribeElements(Fields& fields);
    Kinds CopyBlankKind(int count);
    void CheckKinds(AssetProblems& problems) const;
    void CheckElements(AssetProblems& problems) const;

    ParticleConfiguration* _blankKind = nullptr;
    /// How many different passive icons a level can show.
    int _passiveIconCount = 64;
    std::vector<std::unique_ptr<ParticleConfiguration>> _copies;
};

} // namespace halvorn
