#pragma once

#include "engine/base/Singleton.h"
#include "engine/math/Curve.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

class ITooltipTrigger;
class PlayerInput;
class UIText;

/// Owns a scene's one tooltip box, and decides for the way the player is playing where it stands and how visible it
/// is: under a resting mouse, above a held finger, or above the gamepad's focus.
///
/// Its object covers the canvas. Below it are "Box" (anchored bottom left, pivot top left, with a UIGroup and the
/// texts "Caption" and "Text") and "GamepadInfo".
class TooltipController : public UIWidget, public Singleton<TooltipController> {
public:
    struct Settings {
        /// The box shows in the last so much of the timer's range, and fades in over the part of that beyond the fade.
        float Treshold = 0.2f;
        float TresholdFade = 0.1f;
        /// What the timer gains each second while the mouse rests on a trigger, and loses otherwise.
        float Fill = 1;
        float Unfill = 1;
        /// The box's width for a text of so many characters.
        Curve WordWidthRatio;
        /// The box's least width for each character of the caption.
        float CaptionWordWithRation = 3;
        /// Kept free at the right edge.
        float ClampX = 50;
        float GampadOffsetY = 10;
        Vec2 TouchOffset{};

        void Describe(Fields& fields);
    };

    explicit TooltipController(const Settings& settings) : _settings(settings) {}

    /// The trigger must be a component. It stays the current one until another comes, it is hidden, or it goes.
    void Show(ITooltipTrigger& trigger);
    /// Leaves no current trigger, whichever is passed. The box keeps its texts while it fades.
    void Hide(ITooltipTrigger& trigger);
    /// Makes the box as wide as its texts call for.
    void UpdateSize();
    /// The nearest anchored position at which the box is on the canvas.
    Vec2 GetClampedPosition(float x, float y) const;

    bool UseGamepad() const { return _useGamepad; }
    /// Whose control scheme decides the mode. Without one it takes that of an object above it, or the first player's.
    void SetInput(PlayerInput* input);

    /// For debug buttons: the mouse acts as a finger.
    void EnableTouchTest();
    void DisableTouchTest();

protected:
    void Wake() override;
    void Update() override;

private:
    /// Null when there is none, or when it is destroyed or out of sight.
    const ITooltipTrigger* CurrentTrigger();
    void UpdateMode(const PlayerInput& input);
    /// Shows the box at once above a trigger, or hides it at once without one.
    void StandAbove(const ITooltipTrigger* trigger, Vec2 offset);
    void FollowMouse();

    Settings _settings;
    Handle<UIRect> _root;
    Handle<UIText> _caption;
    Handle<UIText> _text;
    Handle<UIGroup> _canvasGroup;
    Handle<SceneObject> _gamepadInfo;
    Handle<PlayerInput> _playerInput;
    Handle<Component> _currentTrigger;
    float _showTimer = 0;
    bool _useGamepad = false;
    Vec2 _previousPosition{};
};

} // namespace halvorn
