#pragma once

#include "hud/ParticleUIElement.h"
#include "hud/overlay/TouchRouter.h"

namespace halvorn {

class PassiveIconPool;

/// The first player's controls, in two sets of which one is shown: the sticks and buttons for touch, or a plain row of
/// the module buttons.
class FirstPlayerControls {
public:
    explicit FirstPlayerControls(OverlayCanvas& canvas);
    ~FirstPlayerControls();

    /// Gives the module buttons the icons of the player's build, while the level loads.
    void PrepareActiveActionsFirstPlayer();
    /// The same for the pictures of their keys, once the robot exists.
    void PreloadInputCaptions();
    /// After a change of language: the pictures of their keys, from those prepared while the level loaded, shown at
    /// once where the row is shown. A picture that was not prepared leaves its button as it is.
    void TakeInputCaptions(const PassiveIconPool& pictures);
    /// Points the module buttons at their action slots.
    void BindActionSlots();

    bool IsTouchShown() const { return _showTouchUI; }
    /// Shows one set and hides the other. Whatever is held is let go.
    void Show(bool isTouch);
    /// With automatic aim, the sticks that aim are buttons without a ring.
    void ApplyDifficulty();
    void HideInputCaptions();
    void UpdateScalingAndOffsets();
    void UpdateTouchInput();

    std::span<ParticleUIElement> TouchElements() { return _touchElements; }
    std::span<const ParticleUIElement> TouchElements() const { return _touchElements; }
    ParticleUIElement& TouchElement(ParticleUIElementType type) { return _touchElements[ToIndex(type)]; }
    const ParticleUIElement& RowButton(int place) const { return _notouchElements[place]; }
    /// Whether an aim stick other than this element is held.
    bool IsAiming(const ParticleUIElement& exclude) const;

private:
    void ShowTouchSet();
    void ShowRow();
    void LetMouseStandInForFingers(bool isWanted);

    OverlayCanvas& _canvas;
    std::array<ParticleUIElement, TouchElementCount> _touchElements;
    std::array<ParticleUIElement, ModuleButtonCount> _notouchElements;
    TouchRouter _router;
    bool _showTouchUI = false;
    bool _isMouseAFinger = false;
};

} // namespace halvorn
