/*
 * Runs one element of the overlay, such as a button, a stick or a counter, as a handful of
 * particles owned by a canvas. Layout turns a centre in pixels into an offset for each place, kept
 * twice: _rest for the element at rest and _current for where it is drawn. Touches move _current
 * and raise events, and EndTouch copies _rest back. UpdateUIParticle is given one particle at a
 * time, finds out which part it is and writes its position, size and opacity from _current and
 * from the state of the action or counter.
 */
#include "hud/ParticleUIElement.h"

#include "actions/ActionManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/base/Log.h"
#include "hud/overlay/OverlayCanvas.h"
#include "hud/overlay/OverlayLayout.h"
#include "particles/ParticleData.h"
#include "players/PlayerManager.h"

#include <algorithm>

namespace halvorn {
namespace {

/// Pixels in a digit unit, for each pixel of the screen's height.
constexpr float SCALE_MULTI = 0.0006f;

// The pool is drawn far to near, so these put the parts in order whichever slots they have.
constexpr float BackgroundDepth = 1;
// A lower depth is nearer and so is drawn later: the highlight covers the plate, and the digits
// cover both.
constexpr float HighlightDepth = -0.5f;
constexpr float DigitDepth = -1;
// Just nearer than the digits, so that the caption is drawn over them where they meet.
constexpr float CaptionDepth = -1.001f;

constexpr float MenuHighlightScale = 0.95f;
// The width of a digit as a share of its height.
constexpr float DigitAspect = 0.5f;
/// The shader's value for the very moment that a cooldown ends.
constexpr float JustReadyAlpha = 3;
// The scrap is split over two elements at this number: 12345 becomes 12 and 345.
constexpr int ScrapGroup = 1000;

void Conceal(ParticleData& particle) {
    particle.UnfadedAlpha = 0;
    particle.StartScale = Vec2(0);
}

Rect Around(Vec2 centre, Vec2 halfSize) {
    return {centre - halfSize, centre + halfSize};
}

Rect Union(const Rect& one, const Rect& other) {
    // The smallest rectangle that holds both, including the gap between them.
    return {glm::min(one.Min, other.Min), glm::max(one.Max, other.Max)};
}

} // namespace

ParticleUIElement::ParticleUIElement(OverlayCanvas& canvas, const OverlayElementSettings& look,
                                     ParticleUIElementType type, int index, int playerIndex)
    : _canvas(canvas), _look(look), _type(type), _index(index), _playerIndex(playerIndex) {
    // Create makes a part only where it finds NoParticle, so the places must start with it.
    _particles.fill(NoParticle);
}

void ParticleUIElement::Bind(const ActionConfiguration& action, int actionIndex) {
    // This has to come before ShowInputCaption and ShowDigits, which decide by these fields
    // whether there is a caption, a charge count or a stack count to create.
    _hasAction = true;
    _actionIndex = actionIndex;
    _configIndex = ActionManager::Instance()->GetConfigIndex(action);
    _isChargeable = action.IsChargeable();
    _isStackable = action.IsStackable();
}

bool ParticleUIElement::IsScrapCounter() const {
    return _type == ParticleUIElementType::Scrap1 || _type == ParticleUIElementType::Scrap2;
}

bool ParticleUIElement::ShowsAnAction() const {
    using enum ParticleUIElementType;
    // The comparison relies on the order of the enum: what stands between ActionHead and
    // ActionBackpack counts as showing an action.
    return (_type >= ActionHead && _type <= ActionBackpack) || _type == PassiveAction;
}

// Layout

Vec2 ParticleUIElement::GetPosition() const {
    const Vec2 screen = _canvas.ScreenSize();
    std::array<Vec2, Constants::MaximumPlayerCount> shifts{};
    if (SettingsManager::UseTouchUI()) {
        // Shifts are measured in fingers, and a finger as a share of the mean of width and height.
        // A finger size of 0.1 on 1920 by 1080 gives 150 pixels.
        const float unit = SettingsManager::UIFingerSize() * (screen.x + screen.y) / 2;
        for (int player = 0; player < Constants::MaximumPlayerCount; ++player)
            shifts[player] = _canvas.Settings().TouchCornerShifts[player] * unit;
    }
    const OverlayMetrics metrics{.ScreenSize = screen,
                                 .UIScaling = SettingsManager::UIScaling(),
                                 .UIFingerSize = SettingsManager::UIFingerSize(),
                                 .PassiveActionsPerRow = _canvas.PassiveActionsPerRow(),
                                 .HasFirstPlayerRow = !_hasOffsetFirstPlayerWithTouchUI,
                                 .CornerShifts = shifts};
    return GetAnchorPosition(_look, _index, _canvas.Settings(), metrics);
}

void ParticleUIElement::UpdateScalingAndOffsets() {
    _triggerCenter = GetPosition();
    const float pixelsPerUnit = _canvas.PixelsPerUnit();
    _currentTriggerRange = pixelsPerUnit * _look.ForegroundScale * _look.TriggerRange;
    _currentDragRange = pixelsPerUnit * _look.BackgroundScale * _canvas.Settings().DragRange;
    // While a finger is on the element its parts stay where the touch has put them, and the new
    // scaling waits for a call after the touch. The centre and the two ranges change at once.
    if (IsRested()) {
        // The scaling goes first, because OffsetsAround measures with it through DigitUnit.
        _scaling = SettingsManager::UIScaling();
        _current = _rest = OffsetsAround(_triggerCenter, _look.DigitsXOffset);
    }
}

void ParticleUIElement::MoveTo(Vec2 centre) {
    _triggerCenter = centre;
    // A touched element takes only the new centre; its offsets, also those it will return to, stay
    // as they were.
    if (IsRested())
        _current = _rest = OffsetsAround(centre, _look.DigitsXOffset);
}

std::optional<Rect> ParticleUIElement::ScreenArea() const {
    if (!IsShown())
        return std::nullopt;
    const OverlaySettings& settings = _canvas.Settings();
    // The foreground counts even if it has no particle, while the other parts add to the area only
    // if they have one. It is measured around the trigger centre, so a dragged knob does not move
    // it.
    Rect area = Around(_triggerCenter, Vec2(HalfSide(_look.ForegroundScale, 0)));
    if (_particles[Part::Background] != NoParticle)
        area = Union(area, Around(_triggerCenter, Vec2(HalfSide(_look.BackgroundScale, BackgroundDepth))));
    if (const std::optional<Rect> caption = InputCaptionArea())
        area = Union(area, *caption);
    const Vec2 digit = HalfSide(_look.DigitScale, DigitDepth) * Vec2(DigitAspect, 1);
    if (_particles[Part::Charges] != NoParticle)
        area = Union(area, Around(_triggerCenter + DigitUnit() * settings.ChargesOffset,
                                  digit * settings.ChargesScaleMultiplier));
    if (_particles[Part::Stacks] != NoParticle)
        area = Union(
            area, Around(_triggerCenter + DigitUnit() * settings.StacksOffset, digit * settings.StacksScaleMultiplier));
    return area;
}

std::optional<Rect> ParticleUIElement::InputCaptionArea() const {
    // With the input captions switched off the particle may still exist, but it is invisible and
    // takes up no room.
    if (!IsShown() || _particles[Part::InputCaption] == NoParticle || !SettingsManager::UseInputUI())
        return std::nullopt;
    const OverlaySettings& settings = _canvas.Settings();
    return Around(_triggerCenter + DigitUnit() * settings.InputCaptionOffset,
                  Vec2(HalfSide(settings.InputCaptionScale, CaptionDepth)));
}

const Texture* ParticleUIElement::InputCaptionPicture() const {
    const ParticleConfiguration* kind = _look.InputCaptionParticleConfiguration;
    return kind ? kind->OverrideTexture() : nullptr;
}

Rect ParticleUIElement::CoverAt(Vec2 centre) const {
    const float halfStep = _canvas.Settings().DigitDistance * _look.DigitScale;
    // The digits stand two half steps apart, with the middle of tens and units at the offset. For
    // an offset of 0 and a half step of 5 the hundreds are at -15 and the units at 5.
    const float first = _look.DigitsXOffset - (_look.ShowExtraDigit ? 3 : 1) * halfStep;
    const float last = _look.DigitsXOffset + halfStep;
    const Vec2 digit = HalfSide(_look.DigitScale, DigitDepth) * Vec2(DigitAspect, 1);
    // The outermost digit places are covered whatever number is showing, so the area does not
    // change with the count.
    Rect area = Union(Around(centre + Vec2(DigitUnit() * first, 0), digit),
                      Around(centre + Vec2(DigitUnit() * last, 0), digit));
    if (_look.ForegroundParticleConfiguration)
        area = Union(area, Around(centre, Vec2(HalfSide(_look.ForegroundScale, 0))));
    return area;
}

float ParticleUIElement::DigitUnit() const {
    // With a scaling of 1 and a screen 1000 pixels high, a unit is 0.6 pixels.
    return _scaling * SCALE_MULTI * _canvas.ScreenSize().y;
}

float ParticleUIElement::HalfSide(float scale, float depth) const {
    // The depth matters because the pixels in a unit are asked for at that depth.
    return 0.5f * _scaling * scale * _canvas.PixelsPerUnit(depth);
}

ParticleUIElement::Offsets ParticleUIElement::OffsetsAround(Vec2 centre, float digitsXOffset) const {
    const OverlaySettings& settings = _canvas.Settings();
    const float digitUnit = DigitUnit();
    const auto at = [&](float depth, Vec2 shift = {0, 0}) {
        // The shift is applied in pixels before the depth comes in, so parts at different depths
        // still line up on the screen.
        return _canvas.GetPositionOffset(centre + digitUnit * shift, depth);
    };
    const float halfStep = settings.DigitDistance * _look.DigitScale;

    Offsets offsets;
    offsets[Place::Foreground] = at(0);
    offsets[Place::InputCaption] = at(CaptionDepth, settings.InputCaptionOffset);
    offsets[Place::Highlight] = at(HighlightDepth);
    offsets[Place::Background] = at(BackgroundDepth);
    offsets[Place::Hundreds] = at(DigitDepth, {digitsXOffset - 3 * halfStep, 0});
    offsets[Place::Tens] = at(DigitDepth, {digitsXOffset - halfStep, 0});
    offsets[Place::Units] = at(DigitDepth, {digitsXOffset + halfStep, 0});
    // A number that stands beside its element stays flush right; one on top of it is centred.
    offsets[Place::LoneUnits] = digitsXOffset > 0 || !IsRested() ? at(DigitDepth) : offsets[Place::Units];
    offsets[Place::Charges] = at(DigitDepth, settings.ChargesOffset);
    offsets[Place::Stacks] = at(DigitDepth, settings.StacksOffset);
    return offsets;
}

void ParticleUIElement::AlignHeightWith(const ParticleUIElement& other) {
    // The resting heights are changed as well, or the end of a touch would undo this.
    // UpdateScalingAndOffsets and MoveTo work the offsets out anew, so it has to be called again
    // after them.
    for (const Place place : {Place::Foreground, Place::Highlight, Place::Tens, Place::Units, Place::LoneUnits})
        _current[place].y = _rest[place].y = other._rest[place].y;
}

// Particles

void ParticleUIElement::Create(Part part, const ParticleConfiguration* kind) {
    // A part that already has its particle is left alone, so the Show methods can be called
    // repeatedly.
    if (kind && _particles[part] == NoParticle)
        _particles[part] = _canvas.CreateParticle(*kind, *this, _playerIndex);
}

void ParticleUIElement::Delete(Part part) {
    // The id is forgotten with the particle, so that the part can be created again later.
    if (_particles[part] != NoParticle)
        _canvas.DeleteParticle(std::exchange(_particles[part], NoParticle));
}

void ParticleUIElement::ShowInputCaption() {
    const ParticleConfiguration* kind = _look.InputCaptionParticleConfiguration;
    if (_hasAction && kind && kind->OverrideTexture())
        Create(Part::InputCaption, kind);
}

void ParticleUIElement::ShowDigits() {
    if (!_look.ShowDigits)
        return;
    // The digits start as zeros; UpdateDigit puts the picture of the right digit on them when they
    // are updated.
    const ParticleConfiguration* zero = _canvas.Settings().DigitConfigurations.front();
    Create(Part::Tens, zero);
    Create(Part::Units, zero);
    if (_look.ShowExtraDigit)
        Create(Part::Hundreds, zero);
    if (_isChargeable)
        Create(Part::Charges, zero);
    if (_isStackable)
        Create(Part::Stacks, zero);
}

void ParticleUIElement::Hide() {
    for (int part = 0; part < ToIndex(Part::Count); ++part)
        Delete(static_cast<Part>(part));
}

void ParticleUIElement::UpdateUIParticle(ParticleData& particle, const OverlayReadings& readings) const {
    const OverlaySettings& settings = _canvas.Settings();
    // Ids are stored by part, so the position at which the id is found is the part.
    const auto part = static_cast<Part>(std::ranges::find(_particles, particle.Id) - _particles.begin());
    // Only the plate and the picture are concealed for this; digits, captions and highlight go on
    // as usual.
    if (_look.HideAllWhenAimOther && readings.IsAimingOther && (part == Part::Foreground || part == Part::Background))
        return Conceal(particle);

    switch (part) {
    case Part::Foreground: return UpdateForeground(particle);
    case Part::InputCaption:
        // Opacity 0 hides the caption without deleting it, so the setting takes effect at the next
        // update.
        return Put(particle, Place::InputCaption, settings.InputCaptionScale, SettingsManager::UseInputUI() ? 1 : 0);
    case Part::Highlight: {
        const float scale = _type == ParticleUIElementType::MenuButton ? MenuHighlightScale : settings.HighlightScale;
        // The highlight shows only while the element is touched.
        return Put(particle, Place::Highlight, _look.ForegroundScale * scale, IsRested() ? 0 : 1);
    }
    case Part::Background:
        return Put(particle, Place::Background, _look.BackgroundScale,
                   _look.HideBackgroundWhileRested && IsRested() ? 0 : 1);
    case Part::Hundreds:
    case Part::Tens:
    case Part::Units: return UpdateNumber(particle, part, readings);
    case Part::Charges: return UpdateCount(particle, part, Place::Charges, settings.ChargesScaleMultiplier);
    case Part::Stacks: return UpdateCount(particle, part, Place::Stacks, settings.StacksScaleMultiplier);
    case Part::Count: return;
    }
}

void ParticleUIElement::Put(ParticleData& particle, Place place, float scale, float alpha) const {
    // Reading _current and not _rest is what makes the parts follow a finger.
    particle.StartPosition = _canvas.ToWorld(_current[place]);
    // Width and height are set alike here, so a part that is not square has to be narrowed after
    // this call.
    particle.StartScale = Vec2(_scaling * scale);
    particle.UnfadedAlpha = alpha;
}

void ParticleUIElement::UpdateForeground(ParticleData& particle) const {
    // This value survives only if an action is bound with a negative index; the picture then keeps
    // its last opacity and a warning is logged.
    float alpha = particle.UnfadedAlpha;
    if (!ShowsAnAction())
        alpha = IsScrapCounter() ? GetScrapFade() : 1;
    else if (!_hasAction)
        // Its picture is dim already; a see-through plate would let the level show through.
        alpha = 1;
    else if (_actionIndex >= 0)
        alpha = ActionManager::Instance()->GetCurrentActionShaderCooldownAndProcessAlpha(_actionIndex);
    else
        Log::Warning("Action index is negative for player {} at index {} of type {} with particle id {}", _playerIndex,
                     _index, EnumName(_type), particle.Id);
    // The just-ready value of 3 is a signal and no opacity, so the picture is drawn at 1.
    Put(particle, Place::Foreground, _look.ForegroundScale, alpha == JustReadyAlpha ? 1 : alpha);
}

void ParticleUIElement::UpdateNumber(ParticleData& particle, Part part, const OverlayReadings& readings) const {
    const int number = GetCooldownOrProcessNumber(readings);
    // From 1000 scrap on, the lower group needs its leading zeros: 12005 is split into 12 and 5,
    // which would otherwise read as 12 5.
    const bool isForced = _look.ForceShowAllDigits && PlayerManager::Instance()->Scrap() >= ScrapGroup;
    // The tens are looked up for the units too, as a units digit without tens goes to a place of
    // its own.
    const std::optional<int> tens = DigitAt(number, DigitPlace::Tens, isForced);
    if (part == Part::Hundreds)
        UpdateDigit(particle, DigitAt(number, DigitPlace::Hundreds, isForced), Place::Hundreds, 1);
    else if (part == Part::Tens)
        UpdateDigit(particle, tens, Place::Tens, 1);
    else
        UpdateDigit(particle, DigitAt(number, DigitPlace::Units, isForced), tens ? Place::Units : Place::LoneUnits, 1);
}

void ParticleUIElement::UpdateDigit(ParticleData& particle, std::optional<int> digit, Place place, float scale) const {
    if (!digit)
        return Conceal(particle);
    Put(particle, place, _look.DigitScale * scale, IsScrapCounter() ? GetScrapFade() : 1);
    // This must follow Put, which sets both sides of the scale. A negative digit scale is not
    // expected here; the width becomes half the height.
    particle.StartScale.x *= DigitAspect;
    particle.SetOverrideConfigId(_canvas.Settings().DigitConfigurations[*digit]->Id());
}

void ParticleUIElement::UpdateCount(ParticleData& particle, Part part, Place place, float scale) const {
    // A count keeps the opacity that its particle was made with, also while it has nothing to show.
    const float alpha = particle.UnfadedAlpha;
    if (const std::optional<int> count = CountDigit(part))
        UpdateDigit(particle, count, place, scale);
    else
        particle.StartScale = Vec2(0);
    // UpdateDigit has overwritten the opacity by way of Put, so the old one is put back last.
    particle.UnfadedAlpha = alpha;
}

int ParticleUIElement::GetCooldownOrProcessNumber(const OverlayReadings& readings) const {
    switch (_type) {
    case ParticleUIElementType::FPS: return readings.FramesPerSecond;
    case ParticleUIElementType::Scrap1: return PlayerManager::Instance()->Scrap() / ScrapGroup;
    case ParticleUIElementType::Scrap2: return PlayerManager::Instance()->Scrap() % ScrapGroup;
    default:
        // Without an action there is no number, which is passed on as -1.
        return _actionIndex < 0 ? -1
                                : ActionManager::Instance()->GetCurrentActionCooldownAndProcessCaption(_actionIndex);
    }
}

std::optional<int> ParticleUIElement::CountDigit(Part part) const {
    if (_actionIndex < 0)
        return std::nullopt;
    const ActionManager& actions = *ActionManager::Instance();
    // Charges are looked up by the action, stacks by its configuration and the player.
    const int count = part == Part::Charges ? actions.GetActionData(_actionIndex).Charges
                                            : actions.GetPlayerStackSize(_configIndex, _playerIndex);
    // There is one digit for a count, so 12 shows as 9. A negative count shows nothing, while 0 is
    // shown.
    return count < 0 ? std::nullopt : std::optional(std::min(count, 9));
}

float ParticleUIElement::GetScrapFade() const {
    const OverlaySettings& settings = _canvas.Settings();
    const float age = UpdateManager::Time() - PlayerManager::Instance()->LastScrapChangedTime();
    // The clock starts again in every scene, so a change in an earlier one can seem to lie ahead.
    return age < 0 ? 0 : Clamp01((settings.ScrapStayDuration - age) / settings.ScrapFadeDuration);
}

// Touches

void ParticleUIElement::StartTouch(Vec2 startPosition) {
    // The state must change before MoveKnob: OffsetsAround centres a lone digit on the knob only
    // when the element is not at rest.
    _touchState = ParticleUITouchState::StartTouch;
    _dragStartPosition = startPosition;
    if (IsDraggable()) {
        // The plate jumps to the finger, so a drag is measured from where the touch began and not
        // from the element's centre.
        _current[Place::Background] = _canvas.GetPositionOffset(startPosition, BackgroundDepth);
        MoveKnob(startPosition);
    }
    OnTouchStarted.Raise();
}

void ParticleUIElement::UpdateTouch(Vec2 position) {
    if (!IsDraggable() || IsRested())
        return;
    // A finger that has not moved yet starts no drag. Once dragging, the way back to the start
    // still counts and reports a deflection near zero.
    if (_touchState == ParticleUITouchState::StartTouch && Distance(position, _dragStartPosition) < NoLength)
        return;
    _touchState = ParticleUITouchState::Dragging;
    // The deflection has a length of at most 1. With a range of 100 pixels, a finger 30 to the
    // right gives 0.3, and one 150 to the right gives 1 with the knob held at 100.
    const Vec2 deflection = ClampLength((position - _dragStartPosition) / _currentDragRange, 1);
    MoveKnob(_dragStartPosition + _currentDragRange * deflection);
    OnDrag.Raise(deflection);
}

void ParticleUIElement::MoveKnob(Vec2 knob) {
    // The digits' own offset is left out, so that they sit on the knob while it moves.
    const Offsets moved = OffsetsAround(knob, 0);
    using enum Place;
    // The background is not among these, so it stays where the touch began while the knob moves
    // over it.
    for (const Place place : {Foreground, Highlight, Tens, Units, LoneUnits, Charges, Stacks})
        _current[place] = moved[place];
}

void ParticleUIElement::EndTouch() {
    // A touch that never became a drag ends without this event. After a drag it comes before
    // OnTouchEnded and carries a zero deflection.
    if (_touchState == ParticleUITouchState::Dragging)
        OnDragEnded.Raise(Vec2(0));
    _current = _rest;
    OnTouchEnded.Raise();
    // The state changes last, so handlers of both events still find the element touched.
    _touchState = ParticleUITouchState::Rested;
}

} // namespace halvorn
