#pragma once

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menus/LayoutPart.h"

namespace halvorn {

/// Stands beside the offers, and gives scrap instead of any of them.
class LootCashEntryController : public UIWidget {
public:
    UIButton& Button() const { return *_button; }

protected:
    void Wake() override;

private:
    void HandleOnCashClicked();

    LayoutPart<UIButton> _button{*this, "TakeScrap"};
    LayoutPart<UIText> _valueText{*this, "Value"};
    int _selectionValue = 0;
};

/// Stands beside the offers, and rolls them again for scrap. The panel makes a new one after each roll.
class ShopRerollEntryController : public UIWidget {
public:
    struct Settings {
        Color NotEnoughScrapColor{1, 0, 0, 1};

        void Describe(Fields& fields);
    };

    explicit ShopRerollEntryController(const Settings& settings) : _notEnoughScrapColor(settings.NotEnoughScrapColor) {}

    /// Call it once. Upgrades are rerolled at a price of their own.
    void Initialize(bool isUpgrade);

    /// Interactable while the players can pay.
    UIButton& Button() const { return *_button; }

private:
    void UpdatePrice();
    void HandleOnRerollClicked();

    LayoutPart<UIButton> _button{*this, "Reroll"};
    LayoutPart<UIText> _rerollCosts{*this, "Value"};
    LayoutPart<UIImage> _costsIcon{*this, "CostsIcon"};
    Color _notEnoughScrapColor;
    Color _defaultColor;
    int _currentRerollCosts = 0;
    bool _isUpgrade = false;
};

} // namespace halvorn
