#pragma once

#include "engine/ui/UISelectable.h"

namespace halvorn {

class Texture;
class UIImage;
class UIToggle;
struct MapNode;

/// One node of the run map: a toggle with an "Icon", and a "Selection" frame that shows under the pointer or focus.
class MapNodeController : public UIWidget, public IHoverHandler, public IFocusHandler {
public:
    struct Settings {
        Color VisitedColor = Colors::White;
        Color SelectedColor = Colors::White;
        Color SelectedHoverColor{1, 0.92156863f, 0.015686275f, 1};

        void Describe(Fields& fields);
    };

    explicit MapNodeController(const Settings& settings) : _settings(settings) {}

    /// Records the layout's own colours, and shows the node.
    void Initialize(const MapNode& node, bool isActive);
    /// `isActive` is whether the players may choose the node.
    void Refresh(const MapNode& node, bool isActive);

    UIToggle& Toggle() const;
    const Texture* Sprite() const;

    void OnPointerEnter(const PointerEvent&) override { ShowFrame(true); }
    void OnPointerExit(const PointerEvent&) override { ShowFrame(false); }
    void OnSelect() override { ShowFrame(true); }
    void OnDeselect() override { ShowFrame(false); }

private:
    UIImage& Icon() const;
    void ShowFrame(bool isShown) const;

    const Settings& _settings;
    UIStates<Color> _defaultColors;
    Color _defaultImageColor;
};

} // namespace halvorn
