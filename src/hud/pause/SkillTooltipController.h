#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/ui/UISelectable.h"

namespace halvorn {

class ActionConfiguration;
class ParticleUIManager;
class UIImage;

/// One of a player's action icons in the pause menu. It lies over its twin in the overlay, and explains the action
/// while it is pointed at or selected, and from a tap until the next. Without an action it is hidden and takes no part.
///
/// Below it are the image "SkillIcon", optionally the image "Key", and the box "Tooltip", which has "TooltipIcon",
/// "Name" and "Description".
class SkillTooltipController : public UISelectable {
public:
    struct Settings : UISelectable::Settings {
        /// Whether it stands for a module's button, or else for an item.
        bool IsActive = false;
        /// The save slot.
        int PlayerIndex = 0;
        halvorn::EquipmentType EquipmentType = halvorn::EquipmentType::Head;
        /// Which of the items that have an action.
        int Index = 0;
        /// At an interface scale of 1 on a canvas of this height. The overlay's icons grow with the height too.
        Vec2 DefaultSize{64};
        float ReferenceHeight = 720;

        void Describe(Fields& fields);
    };

    explicit SkillTooltipController(const Settings& settings) : UISelectable(settings), _skill(settings) {}

    void ShowTooltip();
    void HideTooltip();

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnSelect() override { ShowTooltip(); }
    void OnDeselect() override;

protected:
    void Wake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    const ActionConfiguration* FindModuleAction() const;
    /// Also finds its place in the overlay's corner.
    const ActionConfiguration* FindItemAction();
    void Refresh();
    void FollowOverlay();
    /// Shows over the button the picture of its key where the overlay shows one beside its twin; with no overlay, none.
    void ShowKey(const ParticleUIManager* overlay);
    void Describe(const ActionConfiguration* action);

    const Settings& _skill;
    Handle<SceneObject> _tooltipRoot;
    /// The optional image "Key".
    Handle<UIImage> _key;
    /// Its place among its siblings before its box opened.
    int _siblingIndex = 0;
    /// Where the layout put it, from the top left corner.
    Vec2 _touchPosition{};
    int _overlayIndex = -1;
};

} // namespace halvorn
