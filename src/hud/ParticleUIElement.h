#pragma once

#include "control/InGameInterface.h"
#include "engine/math/Geometry.h"
#include "hud/overlay/OverlaySettings.h"

#include <array>
#include <optional>

namespace halvorn {

class OverlayCanvas;
class Texture;
struct ParticleData;

NAMED_ENUM(ParticleUITouchState, Rested, StartTouch, Dragging);

/// What the elements show that only the manager knows.
struct OverlayReadings {
    int FramesPerSecond = 0;
    /// Whether an aim stick other than the element itself is held.
    bool IsAimingOther = false;
};

/// One stick, button, icon, counter or marker of the overlay. It owns up to nine particles, works out where they go and
/// writes their place, size, opacity and picture every frame. A touch control also turns a finger into events.
///
/// Hide it before dropping it while the scene goes on; at the scene's end its particles go with their pool.
class ParticleUIElement : public TouchElementEvents {
public:
    /// `index` is its place in its row or corner.
    ParticleUIElement(OverlayCanvas& canvas, const OverlayElementSettings& look, ParticleUIElementType type, int index,
                      int playerIndex = 0);

    ParticleUIElementType Type() const { return _type; }
    /// Its own copy. A change shows with the next layout.
    OverlayElementSettings& Look() { return _look; }
    const OverlayElementSettings& Look() const { return _look; }
    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    /// Whether the first player's corner starts at the top, because touch controls have replaced their row.
    void SetHasOffsetFirstPlayerWithTouchUI(bool hasOffset) { _hasOffsetFirstPlayerWithTouchUI = hasOffset; }

    /// Without an action a module button is a dim plate that takes no touches and has no caption.
    bool HasAction() const { return _hasAction; }
    void SetHasAction(bool hasAction) { _hasAction = hasAction; }
    /// The action slot whose state it shows; -1 until that is known.
    int ActionIndex() const { return _actionIndex; }
    void SetActionIndex(int actionIndex) { _actionIndex = actionIndex; }
    /// Shows the action in a slot, with digits for its charges and stacks if it has any.
    void Bind(const ActionConfiguration& action, int actionIndex);

    /// Lays it out for the present screen and settings. While it is touched, only its touch circle follows.
    void UpdateScalingAndOffsets();
    /// Moves its foreground, highlight and number to the height of another's.
    void AlignHeightWith(const ParticleUIElement& other);
    /// Its centre in screen pixels.
    Vec2 GetPosition() const;
    /// Puts its centre at another pixel, until its next layout.
    void MoveTo(Vec2 centre);
    /// The screen pixels that its pictures cover at rest, with its key picture and the counts beside it; nothing while
    /// it is hidden.
    std::optional<Rect> ScreenArea() const;
    /// The screen pixels of its key picture; nothing while it shows none.
    std::optional<Rect> InputCaptionArea() const;
    /// The picture of its key, or null.
    const Texture* InputCaptionPicture() const;
    /// The screen pixels that its number, with a digit in every place, and its picture would cover, were its centre
    /// there.
    Rect CoverAt(Vec2 centre) const;
    Vec3 CurrentForegroundParticlePositionOffset() const { return _current[Place::Foreground]; }

    /// Each creates the particles that are missing.
    void ShowForeground() { Create(Part::Foreground, _look.ForegroundParticleConfiguration); }
    void ShowHighlight() { Create(Part::Highlight, _look.HighlightParticleConfiguration); }
    void ShowBackground() { Create(Part::Background, _look.BackgroundParticleConfiguration); }
    void ShowInputCaption();
    void ShowDigits();
    void Hide();
    void HideBackground() { Delete(Part::Background); }
    void HideInputCaption() { Delete(Part::InputCaption); }
    bool IsShown() const { return _particles[Part::Foreground] != NoParticle; }
    /// How much of the scrap counter shows, from 1 just after the scrap changed to 0 once it has faded.
    float GetScrapFade() const;

    /// Writes this frame's values into one of its particles.
    void UpdateUIParticle(ParticleData& particle, const OverlayReadings& readings) const;

    ParticleUITouchState State() const { return _touchState; }
    bool IsRested() const { return _touchState == ParticleUITouchState::Rested; }
    /// Makes a stick act as a button.
    void SetDisableDrag(bool isDisabled) { _disableDrag = isDisabled; }
    /// Its touch circle, and a stick's full deflection, in pixels.
    Vec2 TriggerCenter() const { return _triggerCenter; }
    float TriggerRangeInScreenSize() const { return _currentTriggerRange; }
    float DragRangeInScreenSize() const { return _currentDragRange; }

    /// A stick jumps under the finger, follows it up to its rim, and returns. Positions are screen pixels.
    void StartTouch(Vec2 startPosition);
    void UpdateTouch(Vec2 position);
    void EndTouch();

private:
    enum class Part { Foreground, InputCaption, Highlight, Background, Hundreds, Tens, Units, Charges, Stacks, Count };
    /// As the parts, with one more for a number that has only units.
    enum class Place {
        Foreground,
        InputCaption,
        Highlight,
        Background,
        Hundreds,
        Tens,
        Units,
        LoneUnits,
        Charges,
        Stacks,
        Count
    };

    template <class Key, class T>
    struct Table : std::array<T, ToIndex(Key::Count)> {
        T& operator[](Key key) { return this->data()[ToIndex(key)]; }
        const T& operator[](Key key) const { return this->data()[ToIndex(key)]; }
    };
    using Offsets = Table<Place, Vec3>;

    static constexpr int NoParticle = -1;

    /// Pixels in a digit unit.
    float DigitUnit() const;
    /// Half the side in pixels of a part of this scale that lies so far behind the plane.
    float HalfSide(float scale, float depth) const;
    /// Where everything goes for a centre on the screen, with the number moved sideways by so many digit units.
    Offsets OffsetsAround(Vec2 centre, float digitsXOffset) const;
    void MoveKnob(Vec2 knob);
    bool IsDraggable() const { return _look.CanDrag && !_disableDrag; }
    bool IsScrapCounter() const;
    bool ShowsAnAction() const;

    void Create(Part part, const ParticleConfiguration* kind);
    void Delete(Part part);

    void Put(ParticleData& particle, Place place, float scale, float alpha) const;
    void UpdateForeground(ParticleData& particle) const;
    void UpdateNumber(ParticleData& particle, Part part, const OverlayReadings& readings) const;
    void UpdateDigit(ParticleData& particle, std::optional<int> digit, Place place, float scale) const;
    void UpdateCount(ParticleData& particle, Part part, Place place, float scale) const;
    int GetCooldownOrProcessNumber(const OverlayReadings& readings) const;
    std::optional<int> CountDigit(Part part) const;

    OverlayCanvas& _canvas;
    OverlayElementSettings _look;
    ParticleUIElementType _type;
    int _index;
    int _playerIndex;
    bool _hasOffsetFirstPlayerWithTouchUI = false;

    bool _hasAction = true;
    int _actionIndex = -1;
    /// The action's place in the action manager's registry, by which its stacks are counted.
    int _configIndex = -1;
    bool _isChargeable = false;
    bool _isStackable = false;

    Table<Part, int> _particles;
    Offsets _rest{};
    Offsets _current{};
    /// The interface scale at the last layout.
    float _scaling = 1;

    ParticleUITouchState _touchState = ParticleUITouchState::Rested;
    bool _disableDrag = false;
    Vec2 _triggerCenter{};
    Vec2 _dragStartPosition{};
    float _currentTriggerRange = -1;
    float _currentDragRange = -1;
};

} // namespace halvorn
