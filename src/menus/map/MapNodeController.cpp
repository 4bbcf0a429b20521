/*
 * Shows the state of one map node through its toggle, icon and frame. Initialize records the
 * untouched colours, and each Refresh starts from them again, so Initialize has to come first and
 * only once.
 */
#include "menus/map/MapNodeController.h"

#include "engine/assets/Fields.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIToggle.h"
#include "levels/run/LevelManager.h"

namespace halvorn {

void MapNodeController::Settings::Describe(Fields& fields) {
    FIELD(VisitedColor);
    FIELD(SelectedColor);
    FIELD(SelectedHoverColor);
}

void MapNodeController::Initialize(const MapNode& node, bool isActive) {
    _defaultColors = Toggle().StateColors();
    _defaultImageColor = Icon().GetColor();
    Refresh(node, isActive);
}

void MapNodeController::Refresh(const MapNode& node, bool isActive) {
    // Compares addresses, so the caller has to pass the saved map's own node and not a copy.
    const bool isSelected = &node == LevelManager::Instance()->SelectedMapNode();
    Toggle().SetInteractable(isActive);
    Toggle().SetIsOnWithoutNotify(isActive && isSelected);
    // A node can become inactive while the pointer is still on it, with its frame showing.
    if (!isActive)
        ShowFrame(false);

    UIStates<Color>& colors = Toggle().StateColors();
    // Undoes the visited or selected colours of an earlier refresh.
    colors = _defaultColors;
    Color iconColor = _defaultImageColor;
    if (node.IsVisited) {
        colors.Disabled = iconColor = _settings.VisitedColor;
    } else if (isSelected) {
        colors.Normal = iconColor = _settings.SelectedColor;
        colors.Highlighted = colors.Selected = _settings.SelectedHoverColor;
    }
    // An inactive node takes the disabled colour, which is the visited colour if the players have
    // been there.
    Icon().SetColor(isActive ? iconColor : colors.Disabled);
}

UIToggle& MapNodeController::Toggle() const {
    return *Owner().GetComponent<UIToggle>();
}

const Texture* MapNodeController::Sprite() const {
    return Icon().GetSprite();
}

UIImage& MapNodeController::Icon() const {
    return Widget<UIImage>(Owner(), "Icon");
}

void MapNodeController::ShowFrame(bool isShown) const {
    WidgetObject(Owner(), "Selection").SetActive(isShown && Toggle().IsInteractable());
}

} // namespace halvorn
