#pragma once

#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "menus/cards/AbstractCollectableEntryController.h"

namespace halvorn {

/// One slot of a player's own build: the piece's picture, or an empty or locked look. Pointing at it, giving it the
/// focus or tapping it opens a tooltip with the whole card, and a button sells the piece for scrap.
///
/// The tooltip opens at the panel's "DetailsDock", where it hides neither the offers nor the other slots.
class EquipmentEntryController : public AbstractCollectableEntryController,
                                 public IHoverHandler,
                                 public IPressHandler,
                                 public IDragHandler {
public:
    struct Settings : AbstractCollectableEntryController::Settings {
        Color DragBackgroundDragColor = Colors::White;

        void Describe(Fields& fields);
    };

    explicit EquipmentEntryController(const Settings& settings)
        : AbstractCollectableEntryController(settings), _dragBackgroundDragColor(settings.DragBackgroundDragColor) {}

    void InitializeEmpty(bool isLocked) override;
    void Initialize(const halvorn::ItemInstance& instance, const CardContext& context) override;
    void Initialize(const CharacterModuleInstance& instance, const CardContext& context) override;

    /// Only spare weapons, backpacks and drones can be sold, and nothing once the run is over.
    void UpdateCharacterModuleRecycleButtonInteractability();

    /// Opens and closes the tooltip. An empty card has none.
    void Open();
    void Close();
    /// Marks it as the slot that an offer would fill, and shows what is in it.
    void Peak(bool isEnabled);
    bool IsPeakEnabled() const { return _peak.IsShown(); }

    /// The recycle button, on which a gamepad's focus rests.
    UIButton& Button() const { return *_button; }
    void HandleOnButtonSelected();
    void HandleOnButtonDeselected();

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override { HandleOnUntoggleClicked(); }
    /// Dragging is only for show: there is nowhere to drop a card.
    bool WantsDrag(const PointerEvent&) const override { return IsFilled(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void Wake() override;
    /// A hidden card does not hear the pointer leave.
    void OnDisable() override { _isHovered = false; }
    void Initialize(const AbstractCollectableConfiguration& configuration, bool isUpgraded) override;

private:
    void SetCanRecycle(bool canRecycle);
    void ShowRecycleButtons();
    void SetClickSoundsEnabled(bool isEnabled);
    /// Opens or closes the tooltip, unless fingers do that by tapping.
    void Point(bool isPointedAt);
    bool IsSteeredByGamepad() const;
    SceneObject& PanelPart(std::string_view name) const;
    void UpdateTooltipPosition();
    void HandleOnUntoggleClicked();
    void HandleOnRecycleButtonClicked();

    LayoutPart<UIButton> _button{*this, "Recycle"};
    LayoutPart<UIGroup> _recycleButtonLook{*this, "Recycle"};
    LayoutPart<UIRect> _tooltipRoot{*this, "Details"};
    LayoutPart<UIGroup> _tooltipGroup{*this, "Details"};
    LayoutPart<UIButton> _tooltipRecycleButton{*this, "DetailsRecycle"};
    LayoutPart<UIButton> _untoggleAreaButton{*this, "UntoggleArea"};
    LayoutPart<SceneObject> _selection{*this, "Selection"};
    LayoutPart<SceneObject> _peak{*this, "Peak"};
    LayoutPart<SceneObject> _placeholderRoot{*this, "Placeholder"};
    LayoutPart<SceneObject> _lockedRoot{*this, "Locked"};
    LayoutPart<UIImage> _dragBackground{*this, "Face"};
    Color _dragBackgroundDragColor;
    Color _dragBackgroundDefaultColor;
    bool _canRecycle = false;
    bool _isHovered = false;
    /// A tap has opened the tooltip.
    bool _toggled = false;
};

/// Passes the focus of an equipment card's button on to the card.
class EquipmentEntryButtonController : public UIWidget, public IFocusHandler {
public:
    void OnSelect() override;
    void OnDeselect() override;
};

} // namespace halvorn
