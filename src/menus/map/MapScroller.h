#pragma once

#include "core/utils/FloatRange.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIWidget.h"

#include <vector>

namespace halvorn {

class InputAction;
class MapController;
class PlayerInput;
class UIGraphic;
struct InputContext;

/// Moves the run map's "Rows" up and down by drag, wheel and right stick, and keeps a gamepad's focus on the map while
/// no panel is open.
class MapScroller : public UIWidget, public IDragHandler {
public:
    struct Settings {
        /// How far short of the content's ends the scrolling stops.
        float ClampOffset = 100;
        /// Canvas units a second at full deflection.
        float ScrollSensitivity = 0.8f;

        void Describe(Fields& fields);
    };

    explicit MapScroller(const Settings& settings) : _settings(settings) {}

    /// Whether the player steers by gamepad, and so needs a widget to have the focus.
    bool NeedsSelection() const;
    void CenterCurrent();

    void OnBeginDrag(const PointerEvent& event) override { Follow(event); }
    void OnDrag(const PointerEvent& event) override { Follow(event); }
    void OnEndDrag(const PointerEvent& event) override { Follow(event); }

protected:
    void Wake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Follow(const PointerEvent& event);
    void ScrollBy(float distance) { ScrollTo(_content->AnchoredPosition().y + distance); }
    void ScrollTo(float y);
    void KeepSelectionAlive() const;
    void SelectDefault() const;
    void HandleOnScroll(const InputContext& context);
    void HandleOnControlsChanged() const;

    const Settings& _settings;
    MapController* _mapController = nullptr;
    UIRect* _content = nullptr;
    Handle<PlayerInput> _playerInput;
    float _currentScrollSpeed = 0;
    int _lastDragFrame = -1;
    std::vector<Handle<InputAction>> _registeredActions;
};

/// Lets the graphic behind the current row pulse while no node is selected.
class RowHighlighter : public UIWidget {
public:
    struct Settings {
        /// Radians a second.
        float Speed = 1;
        FloatRange AlphaRange{0, 1};

        void Describe(Fields& fields);
    };

    explicit RowHighlighter(const Settings& settings) : _settings(settings) {}

protected:
    void Wake() override;
    void Update() override;

private:
    const Settings& _settings;
    UIGraphic* _image = nullptr;
    double _startTime = 0;
};

} // namespace halvorn
