/*
 * Labels the button of an offer with its action and price, and marks the slot of the build that
 * the offer would fill. Initialize stores which slot that is, and StartPeaking and StopPeaking
 * pass it to the shop panel. The button may be filled again for another slot, which first ends a
 * mark still showing.
 */
#include "menus/cards/ShopLootTreasureEntryButtonController.h"

#include "core/utils/StringUtils.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Texture.h"
#include "menus/offers/ShopLootTreasureController.h"

namespace halvorn {

void ShopLootTreasureEntryButtonController::Settings::Describe(Fields& fields) {
    FIELD(TypeImages);
    FIELD(ItemImage);
    FIELD(NotEnoughScrapColor);
    FIELD(ReducedFontSize).Positive();
    FIELD(ReducedIconSize);
}

void ShopLootTreasureEntryButtonController::Initialize(bool isItem, int index, const CardContext& context) {
    // Has to run before the fields below change, because it takes the mark off the slot they still
    // name.
    if (index != _peakItemIndex)
        StopPeaking();
    _isItem = isItem;
    _isUpgrade = context.IsUpgrade;
    _isItemSelection = context.IsItemSelection;
    _peakItemIndex = index;

    // For a module the index also picks the picture, and at throws if it is out of range.
    _typeImage->SetSprite(isItem ? _settings.ItemImage : _settings.TypeImages.at(index));
    _captionBuy.SetShown(context.IsShop && !_isItemSelection);
    _captionUpgrade.SetShown(_isUpgrade && !_isItemSelection);
    // An item selection shows this caption alone. Otherwise it appears when neither buying nor
    // upgrading applies.
    _captionSelect.SetShown(_isItemSelection || (!context.IsShop && !_isUpgrade));
    _costsRoot.SetShown(context.IsShop);
}

void ShopLootTreasureEntryButtonController::ShowPrice(int price, int recycleValue, int scrap) {
    // Kept from the first call only, since later ones would read the reduced sizes and warning
    // colours set below.
    if (!_defaultLook)
        _defaultLook = {_costs->GetColor(), _costs->FontSize(), _costsIcon->GetRect().SizeDelta()};
    const auto inkOf = [&](int amount) { return amount > scrap ? _settings.NotEnoughScrapColor : _defaultLook->Ink; };
    const bool isReduced = recycleValue > 0;
    // With a price of 120, a recycle value of 50 and 80 scrap, 70 is left to pay in the normal
    // colour, while the full 120 shows in the warning colour.
    const int toPay = price - recycleValue;

    _costUnreduced.SetShown(isReduced);
    _costUnreduced->SetText(StringUtils::ToCurrencyString(price));
    for (UIGraphic* graphic : _costUnreduced->Owner().GetComponentsInChildren<UIGraphic>())
        graphic->SetColor(inkOf(price));

    _costs->SetText((toPay < 0 ? "-" : "") + StringUtils::ToCurrencyString(toPay));
    _costs->SetFontSize(isReduced ? static_cast<float>(_settings.ReducedFontSize) : _defaultLook->FontSize);
    _costs->SetColor(inkOf(toPay));
    _costsIcon->GetRect().SetSizeDelta(isReduced ? _settings.ReducedIconSize : _defaultLook->IconSize);
    _costsIcon->SetColor(inkOf(toPay));
}

void ShopLootTreasureEntryButtonController::StartPeaking() {
    ShopLootTreasureController* panel = ShopLootTreasureController::Instance();
    _isPeaking = panel && !_isItemSelection;
    if (_isPeaking)
        panel->Peak(_peakItemIndex, true, _isItem, _isUpgrade);
}

void ShopLootTreasureEntryButtonController::StopPeaking() {
    // Clearing the flag first makes a repeated call harmless: the panel hears of each end once.
    if (std::exchange(_isPeaking, false) && ShopLootTreasureController::Instance())
        ShopLootTreasureController::Instance()->Peak(_peakItemIndex, false, _isItem, _isUpgrade);
}

} // namespace halvorn
