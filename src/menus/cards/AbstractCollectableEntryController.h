#pragma once

#include "data/collectables/CollectableInstances.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menus/LayoutPart.h"
#include "menus/stats/WeaponStats.h"

namespace halvorn {

class PlayerInput;

/// Whose card it is, and where it stands.
struct CardContext {
    /// The save slot of the player whose build the card concerns.
    int PlayerIndex = 0;
    /// The piece's place in its list: a slot of the build, an offer, or a reward of the map.
    int ListIndex = 0;
    bool IsShop = false;
    /// The card offers the piece's upgrade.
    bool IsUpgrade = false;
    /// Event prices apply.
    bool IsEvent = false;
    /// The card belongs to a chest's reward choice.
    bool IsItemSelection = false;
    bool ShowRecycle = false;
    Handle<PlayerInput> Input;
};

/// A card that shows one module or item: its name in the colour of its rarity, picture, first action, modifiers and
/// weapon figures. It may be filled while hidden, and any number of times.
class AbstractCollectableEntryController : public UIWidget {
public:
    struct Settings {
        /// A ModifierEntry.
        const ObjectTemplate* ModifierTemplate = nullptr;
        /// By CharacterModuleType. These may be null, as may the item's.
        std::array<const Texture*, CharacterModuleTypeCount> TypeImages{};
        const Texture* ItemImage = nullptr;
        /// Side lengths: of an item's picture, and of the icon of an action that a button triggers, or anything else.
        int ItemImageSize = 80;
        int ActiveActionImageSize = 64;
        int PassiveActionImageSize = 50;
        LocalizedText DescriptionForUpgradedFreeRerollItem;

        void Describe(Fields& fields);
    };

    /// Shows no piece.
    virtual void InitializeEmpty(bool isLocked);
    /// The instance must have its configuration.
    virtual void Initialize(const halvorn::ItemInstance& instance, const CardContext& context);
    virtual void Initialize(const CharacterModuleInstance& instance, const CardContext& context);

    bool IsFilled() const { return _root.IsShown(); }
    /// Empty on a module's card.
    const halvorn::ItemInstance& ItemInstance() const { return _itemInstance; }
    /// Null on an item's card.
    const CharacterModuleConfiguration* Module() const { return _moduleInstance.Configuration(); }

protected:
    /// The settings must outlive it, as those of a layout do.
    explicit AbstractCollectableEntryController(const Settings& settings) : _look(settings) {}

    /// Shows what modules and items have in common.
    virtual void Initialize(const AbstractCollectableConfiguration& configuration, bool isUpgraded);

    bool IsWeapon() const;

    LayoutPart<SceneObject> _root{*this, "Face"};
    CardContext _context;
    CharacterModuleInstance _moduleInstance;
    halvorn::ItemInstance _itemInstance;
    int _price = 0;
    int _recycleValue = 0;

private:
    void ShowDescription(std::string description);
    void ShowThumbnail(const Texture* thumbnail, Color rarity);
    void ShowKind(const Texture* icon);
    void ShowAction(const AbstractCollectableConfiguration& configuration, bool isUpgraded);
    void SetModifierText(const AbstractCollectableConfiguration& configuration, bool isUpgraded);

    const Settings& _look;
    LayoutPart<UIText> _caption{*this, "Caption"};
    LayoutPart<UIText> _description{*this, "Description"};
    LayoutPart<UIImage> _image{*this, "Thumbnail"};
    LayoutPart<UIImage> _typeImage{*this, "Kind"};
    LayoutPart<UIImage> _rarityImage{*this, "Rarity"};
    LayoutPart<SceneObject> _updatedFrame{*this, "Upgraded"};
    LayoutPart<SceneObject> _skillsRoot{*this, "Skill"};
    LayoutPart<UIImage> _actionImage{*this, "ActionIcon"};
    LayoutPart<UIText> _actionText{*this, "ActionText"};
    LayoutPart<SceneObject> _modifierRoot{*this, "Modifiers"};
    LayoutPart<WeaponStats> _weaponStats{*this, "WeaponStats"};
    LayoutPart<UIText> _rightRecycle{*this, "RecycleValue"};
};

} // namespace halvorn
