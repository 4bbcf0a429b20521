#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

namespace halvorn {

class Texture;
class UIGraphic;

/// One look for each state of a selectable.
template <class T>
struct UIStates {
    T Normal{};
    T Highlighted{};
    T Pressed{};
    T Selected{};
    T Disabled{};
};

/// An area that can be hovered, pressed and focused, and that shows which of these it is. It is the base of buttons,
/// toggles, sliders and drop-downs; a class that overrides one of the reactions calls the base's too.
///
/// Disabled as a component it takes no part at all and looks normal. Not interactable, it looks disabled and does not
/// react, though the focus may rest on it and move on.
class UISelectable : public UIWidget, public IHoverHandler, public IPressHandler, public IFocusHandler {
public:
    struct Settings {
        bool Interactable = true;
        bool Navigable = true;
        bool ShowsFocusMark = true;
        /// The name of the object below whose graphic shows the state; empty for its own.
        std::string Target;
        UIStates<Color> Tints{Colors::White, Colors::White, Colors::White, Colors::White, Colors::White};
        UIStates<const Texture*> Sprites;
        float DisabledAlpha = 1;
        float FadeSeconds = 0.08f;

        void Describe(Fields& fields);
    };

    UISelectable() : UISelectable(Settings{}) {}
    explicit UISelectable(const Settings& settings);

    /// Its own flag and that of every UIGroup above it.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) { _settings.Interactable = interactable; }
    /// Whether moving the focus by direction may end here.
    bool IsNavigable() const { return _settings.Navigable; }

    /// Takes the focus.
    void Select();
    bool IsSelected() const;
    bool IsHovered() const { return _hoverCount > 0; }
    /// Whether a pointer went down on it and is still down.
    bool IsHeld() const { return _isHeld; }

    /// The tints of the target graphic. Change them in place.
    UIStates<Color>& StateColors() { return _settings.Tints; }
    /// The graphic that shows the state: the one named in the layout, or else the object's own. May be null.
    UIGraphic* TargetGraphic() const;
    /// The opacity of its object and all below, which is less while it is not interactable.
    float Opacity() const { return IsInteractable() ? 1 : _settings.DisabledAlpha; }
    bool ShowsFocusMark() const { return _settings.ShowsFocusMark; }

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnMove(MoveDirection direction) override;

    /// Brings its look up to date. The UI system calls it once a frame for every selectable in sight.
    void ShowState();

protected:
    void OnDisable() override;
    /// Looks pressed for a moment, as the answer to a submit.
    void FlashPressed();

private:
    template <class T>
    T ForState(const UIStates<T>& states) const;

    mutable Handle<UIGraphic> _target;
    int _hoverCount = 0;
    bool _isHeld = false;
    bool _wasShown = false;
    double _pressedUntil = 0;
    Settings _settings;
};

} // namespace halvorn
