#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "menus/LayoutPart.h"

#include <array>
#include <optional>

namespace halvorn {

struct CardContext;

/// A button that takes an offer. It says what taking means here and what it costs, and while it is pointed at the
/// panel marks the slot that the offer would fill.
class ShopLootTreasureEntryButtonController : public UIWidget, public IHoverHandler, public IFocusHandler {
public:
    struct Settings {
        /// By EquipmentType.
        std::array<const Texture*, EquipmentTypeCount> TypeImages{};
        const Texture* ItemImage = nullptr;
        Color NotEnoughScrapColor{1, 0, 0, 1};
        /// Of a price that the replaced module's value has lowered, and of the scrap icon beside it.
        int ReducedFontSize = 24;
        Vec2 ReducedIconSize{16, 16};

        void Describe(Fields& fields);
    };

    /// The settings must outlive it, as those of a layout do.
    explicit ShopLootTreasureEntryButtonController(const Settings& settings) : _settings(settings) {}

    /// `index` is the slot that a module goes into, or an item's place among the offers.
    void Initialize(bool isItem, int index, const CardContext& context);
    /// Shows what is left to pay after `recycleValue`, beside the full price when the two differ.
    void ShowPrice(int price, int recycleValue, int scrap);

    UIButton& Button() const { return *Owner().GetComponent<UIButton>(); }
    /// An item offer's place among the panel's cards.
    int PeakItemIndex() const { return _peakItemIndex; }
    void SetPeakItemIndex(int index) { _peakItemIndex = index; }

    void OnPointerEnter(const PointerEvent&) override { StartPeaking(); }
    void OnPointerExit(const PointerEvent&) override { StopPeaking(); }
    void OnSelect() override { StartPeaking(); }
    void OnDeselect() override { StopPeaking(); }

protected:
    void OnDisable() override { StopPeaking(); }

private:
    /// The price as the layout has it.
    struct PriceLook {
        Color Ink;
        float FontSize = 0;
        Vec2 IconSize{};
    };

    void StartPeaking();
    void StopPeaking();

    const Settings& _settings;
    LayoutPart<UIImage> _typeImage{*this, "Target"};
    LayoutPart<SceneObject> _captionSelect{*this, "CaptionSelect"};
    LayoutPart<SceneObject> _captionBuy{*this, "CaptionBuy"};
    LayoutPart<SceneObject> _captionUpgrade{*this, "CaptionUpgrade"};
    LayoutPart<SceneObject> _costsRoot{*this, "Price"};
    LayoutPart<UIText> _costs{*this, "Costs"};
    LayoutPart<UIImage> _costsIcon{*this, "CostsIcon"};
    LayoutPart<UIText> _costUnreduced{*this, "Unreduced"};
    std::optional<PriceLook> _defaultLook;
    bool _isItem = false;
    bool _isUpgrade = false;
    bool _isItemSelection = false;
    bool _isPeaking = false;
    int _peakItemIndex = 0;
};

} // namespace halvorn
