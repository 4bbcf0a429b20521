/*
 * Reads the overlay's layout, elements and tuning, makes the copies of the blank kind that take
 * icons and key pictures, and checks what single fields cannot promise. Describe has to fill the
 * fields before Finish runs, because Finish clones the blank kind and compares elements with each
 * other. Limits on one value stand beside its field, while rules that join several fields or look
 * into a particle kind are left to CheckKinds and CheckElements. Broken rules are reported through
 * AssetProblems under the name of the kind or field concerned.
 */
#include "hud/overlay/OverlaySettings.h"

#include "control/InGameInterface.h"
#include "core/Constants.h"
#include "data/FieldForms.h"
#include "data/actions/ActionConfiguration.h"
#include "data/particles/ParticleConfiguration.h"

#include <algorithm>

namespace halvorn {
namespace {

// Added to a place from 0 to 5, this gives the index of a module button in TouchElements;
// NotouchElements is indexed by the place alone.
constexpr int FirstModuleButton = ToIndex(ParticleUIElementType::ActionHead);
/// An overlay particle that has expired is not created again.
constexpr float ShortestLifeTime = 24 * 60 * 60;

bool HasType(const ParticleConfiguration* kind, ParticleType type) {
    return kind && kind->Type() == type;
}

bool StaysWherePut(const ParticleConfiguration& kind) {
    return kind.AverageStartSpeed() == 0 && kind.Acceleration() == 0 && kind.Gravity() == 0 &&
           kind.FadeInDuration() <= 0 && kind.ScaleInDuration() <= 0;
}

} // namespace

void OverlayElementSettings::Describe(Fields& fields) {
    fields("anchorType", Anchor);
    // GetAnchorPosition has no case for this anchor and would put the element at pixel (0, 0), so
    // it is refused while loading.
    if (Anchor == AnchorType::GlobalActions)
        fields.Fail("anchorType", "has no layout");
    FIELD(DefaultPositioningAngle);
    FIELD(DefaultPositionDistance).Min(0);
    FIELD(CanTrigger);
    FIELD(TriggerRange).Positive();
    FIELD(CanDrag);
    FIELD(HideAllWhenAimOther);
    fields("inputCaption", InputCaptionParticleConfiguration);
    fields("foreground", ForegroundParticleConfiguration);
    FIELD(ForegroundScale).Positive();
    fields("highlight", HighlightParticleConfiguration);
    fields("background", BackgroundParticleConfiguration);
    FIELD(BackgroundScale).Positive();
    FIELD(HideBackgroundWhileRested);
    FIELD(ShowDigits);
    FIELD(DigitScale).Positive();
    FIELD(ShowExtraDigit);
    FIELD(ForceShowAllDigits);
    FIELD(DigitsXOffset);
}

// Both are defined here, where ParticleConfiguration is a complete type: the header only declares
// it, and destroying the unique_ptrs in `_copies` needs the full definition.
OverlaySettings::OverlaySettings() = default;
OverlaySettings::~OverlaySettings() = default;

void OverlaySettings::Describe(Fields& fields) {
    DescribeLayout(fields);
    DescribeElements(fields);
    FIELD(PreloadedActions).NoGaps();
    FIELD(DigitConfigurations).Required().Count(10);
    // CopyBlankKind dereferences it without a test, so the asset must name one.
    FIELD(_blankKind).Required();
    FIELD(_passiveIconCount).Min(64);
    FIELD(TouchCornerShifts).Required().Count(Constants::MaximumPlayerCount);
    FIELD(FpsTouchPositionDistance);
    FIELD(FpsTouchPositionAngle);
    FIELD(FpsNoTouchPositionDistance);
    FIELD(FpsNoTouchPositionAngle);
    FIELD(ScrapFadeDuration).Positive();
    FIELD(ScrapStayDuration).Positive();
    FIELD(MarkerOffset).Required().Positive();
    FIELD(MarkerLerp).Required().Positive();
    FIELD(MarkerJumpAngle).Min(0);
    FIELD(MarkerSearchRange).Required();
}

void OverlaySettings::DescribeLayout(Fields& fields) {
    // Digits and captions lie one unit nearer than the plane.
    FIELD(ScreenDistance).Min(2);
    FIELD(DragRange).Positive();
    FIELD(DigitDistance).Positive();
    FIELD(HighlightScale).Positive();
    FIELD(ActiveActionDistance).Positive();
    FIELD(PassiveActionDistance).Positive();
    FIELD(PassiveActionOffset).Positive();
    FIELD(PassiveActionScale).Positive();
    FIELD(PassiveActionDigitScale).Positive();
    // Both counts must be at least 1, because the layout divides an icon's index by the number in
    // a column.
    FIELD(PassiveActionsPerRow).Min(1);
    FIELD(PassiveActionsPerRowThreePlayers).Min(1);
    FIELD(InputCaptionScale).Positive();
    // Offsets take no bound here, since they may point either way from the icon.
    FIELD(InputCaptionOffset);
    FIELD(ChargesOffset);
    FIELD(StacksOffset);
    FIELD(ChargesScaleMultiplier).Positive();
    FIELD(StacksScaleMultiplier).Positive();
    FIELD(IconClearance).Min(0);
}

void OverlaySettings::DescribeElements(Fields& fields) {
    // Elements are keyed by their type, and each is laid over the entry "default".
    const auto describeSet = [&](std::string_view key, std::span<OverlayElementSettings> set, int firstType) {
        const auto read = [&](JsonValue& json) {
            Fields entries(json);
            OverlayElementSettings shared;
            // Each element is first overwritten with this one and then read from its own entry, so
            // an entry states only what differs, and nothing carries over from the element before
            // it.
            entries("default", shared);
            for (int type = firstType; OverlayElementSettings & element : set)
                entries(EnumName(static_cast<ParticleUIElementType>(type++)), element = shared).Required();
        };
        DescribeWith(fields, key, read).Required();
    };
    // The second argument sets the type of the first element, and the types count up from there.
    // The two sets therefore read the same module button under the same name, though at different
    // indices.
    describeSet("touchElements", TouchElements, 0);
    describeSet("notouchElements", NotouchElements, FirstModuleButton);
    FIELD(BossMarker).Required();
    FIELD(ChestMarker).Required();
    FIELD(Fps).Required();
    FIELD(Scrap1).Required();
    FIELD(Scrap2).Required();
}

void OverlaySettings::Finish(AssetProblems& problems) {
    // The first player is left out, as their buttons are in NotouchElements. With a maximum of
    // four players this makes 3 * 6 = 18.
    constexpr int OtherPlayersButtons = (Constants::MaximumPlayerCount - 1) * ModuleButtonCount;
    OtherActiveActionParticleConfigurations = CopyBlankKind(OtherPlayersButtons);
    OtherActiveActionInputCaptionParticleConfigurations = CopyBlankKind(OtherPlayersButtons);
    PassiveActionParticleConfigurations = CopyBlankKind(_passiveIconCount);
    CheckKinds(problems);
    CheckElements(problems);
}

// `_copies` owns the clones and the returned list only points at them. When `_copies` grows, the
// unique_ptrs move but the kinds stay where they are, so pointers handed out earlier remain valid
// for as long as the settings live.
OverlaySettings::Kinds OverlaySettings::CopyBlankKind(int count) {
    Kinds kinds;
    for (int i = 0; i < count; ++i)
        kinds.push_back(_copies.emplace_back(_blankKind->Clone()).get());
    return kinds;
}

// Begins with the digits as they are listed and adds a foreground, highlight or background only if
// it is set and not in the list yet, since several elements may share a kind. Input captions and
// the copies of the blank kind are left out.
OverlaySettings::Kinds OverlaySettings::AuthoredKinds() const {
    Kinds kinds = DigitConfigurations;
    const auto add = [&](const OverlayElementSettings& element) {
        for (ParticleConfiguration* kind :
             {element.ForegroundParticleConfiguration, element.HighlightParticleConfiguration,
              element.BackgroundParticleConfiguration})
            if (kind && std::ranges::find(kinds, kind) == kinds.end())
                kinds.push_back(kind);
    };
    std::ranges::for_each(TouchElements, add);
    std::ranges::for_each(NotouchElements, add);
    for (const OverlayElementSettings* element : {&BossMarker, &ChestMarker, &Fps, &Scrap1, &Scrap2})
        add(*element);
    return kinds;
}

// Adds the blank kind, which stands in for its copies, and the captions of the first player's
// buttons, because AuthoredKinds leaves them out.
void OverlaySettings::CheckKinds(AssetProblems& problems) const {
    Kinds kinds = AuthoredKinds();
    kinds.push_back(_blankKind);
    for (const OverlayElementSettings& button : NotouchElements)
        if (button.InputCaptionParticleConfiguration)
            kinds.push_back(button.InputCaptionParticleConfiguration);

    for (const ParticleConfiguration* kind : kinds) {
        const std::string& name = kind->AssetName();
        const bool isDigit = std::ranges::find(DigitConfigurations, kind) != DigitConfigurations.end();
        // The type follows from where the kind is used. The digits are asked first, so a kind that
        // is both a digit and a marker's foreground would have to be of the type UI_Digit.
        const ParticleType type = isDigit                                               ? ParticleType::UI_Digit
                                  : kind == BossMarker.ForegroundParticleConfiguration  ? ParticleType::UI_BossMarker
                                  : kind == ChestMarker.ForegroundParticleConfiguration ? ParticleType::UI_ChestMarker
                                                                                        : ParticleType::UI;
        problems.Require(HasType(kind, type), name, fmt::format("must be of the type {}", EnumName(type)));
        // The overlay knows its particles by their slots alone.
        problems.Require(kind->RenderType() == ParticleRenderType::TransparentUI, name,
                         "must be in the pool TransparentUI");
        problems.Require(StaysWherePut(*kind), name, "must neither move by itself nor fade or scale in");
        // Compares the low end of the range, so that no particle of a kind with varying life times
        // falls short of the 86,400 seconds.
        problems.Require(kind->MinimumLifeTimeInRange() >= ShortestLifeTime, name, "must live for a day at least");
    }
}

void OverlaySettings::CheckElements(AssetProblems& problems) const {
    using enum ParticleUIElementType;
    const auto touch = [&](ParticleUIElementType type) -> auto& {
        return TouchElements[ToIndex(type)];
    };
    problems.Require(std::ranges::all_of(TouchElements, &OverlayElementSettings::CanTrigger), "touchElements",
                     "all need canTrigger");
    // The two arm buttons are held to the same rule as the sticks, although they are module
    // buttons as well.
    for (const ParticleUIElementType stick :
         {MoveStick, AimStick, AimLeftStick, AimRightStick, ActionLeftArm, ActionRightArm})
        problems.Require(touch(stick).CanDrag, EnumName(stick), "needs canDrag");

    for (int place = 0; place < ModuleButtonCount; ++place) {
        const ParticleConfiguration* icon = NotouchElements[place].ForegroundParticleConfiguration;
        // A count of 1 rules out that a second touch element uses the icon, and the comparison
        // below that the one user sits at another place. Two buttons of NotouchElements cannot
        // share an icon either, as each must match its own touch button.
        const auto users =
            std::ranges::count(TouchElements, icon, &OverlayElementSettings::ForegroundParticleConfiguration);
        problems.Require(icon && users == 1 &&
                             icon == TouchElements[FirstModuleButton + place].ForegroundParticleConfiguration,
                         "notouchElements", "each must share a foreground with the touch button of its type alone");
    }
    // With a minimum of 0 or 1 the maximum must be at least 2, and with a minimum of 5 at least 6.
    problems.Require(MarkerSearchRange.max > std::max(MarkerSearchRange.min, 1), "markerSearchRange", "is empty");
}

} // namespace halvorn
