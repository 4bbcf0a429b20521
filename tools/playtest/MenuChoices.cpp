/*
 * Chooses the one widget to press next from what is on the screen, and leaves the press itself to
 * the caller. With a panel open, the choice falls through a fixed order: the wanted difficulty,
 * the offer that gains most, scrap, then a button that leads out. With no panel open in the main
 * menu scene, it is a map node and then the start button. Each call reads the widgets afresh, so
 * progress shows only after the caller has pressed the result and asks again.
 */
#include "playtest/MenuChoices.h"

#include "core/loading/LoadingManager.h"
#include "data/entities/WeaponConfiguration.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIToggle.h"
#include "levels/run/LevelManager.h"
#include "menus/cards/ScrapEntries.h"
#include "menus/cards/ShopLootTreasureEntryController.h"
#include "menus/hub/FirstStartDifficultySelection.h"
#include "menus/map/MapNodeController.h"
#include "menus/map/StartButtonController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "players/PlayerManager.h"
#include "playtest/SceneSearch.h"

namespace halvorn {
namespace {

// Accepts null, so the button of an empty `Pick` can be passed in unchecked.
bool IsUsable(const UISelectable* widget) {
    return widget && widget->IsActiveAndEnabled() && widget->IsInteractable() && !widget->IsDying();
}

// A widget that has the name but cannot be pressed does not end the search, as a later one may
// share the name.
UISelectable* UsableNamed(SceneObject& panel, std::string_view name) {
    for (UISelectable* widget : panel.GetComponentsInChildren<UISelectable>())
        if (widget->Owner().Name() == name && IsUsable(widget))
            return widget;
    return nullptr;
}

/// Roughly how good a module is; 0 for none.
float Worth(const CharacterModuleConfiguration* module) {
    // Brings weapons onto the scale of the other modules: 120 damage per second gives 2, as does
    // another module whose rarity has the value 1.
    constexpr float DamagePerRarity = 60;
    if (!module)
        return 0;
    if (module->CharacterModuleType() == CharacterModuleType::Weapon)
        return module->WeaponConfiguration() ? module->WeaponConfiguration()->DamagePerSecond() / DamagePerRarity
                                             : 0.5f;
    return 1 + static_cast<float>(module->RarityType());
}

struct Pick {
    UISelectable* Button = nullptr;
    float Gain = 0;
};

/// What taking an offer would bring, and with which button.
Pick Weigh(ShopLootTreasureEntryController& card, const PlayerData& player, bool isUpgrade) {
    // An offer without a module has this fixed gain. It loses to a weapon that raises 120 damage
    // per second to 180, a gain of 1, but beats one that raises it to 150, a gain of 0.5.
    constexpr float ItemGain = 0.9f;
    if (!card.IsActiveAndEnabled() || card.IsDying() || !card.CanSelect())
        return {};
    const CharacterModuleConfiguration* module = card.Module();
    // On an upgrade node the module's whole worth counts, with nothing taken off for what the
    // robot holds.
    if (!module || isUpgrade)
        return {&card.Button(), module ? Worth(module) : ItemGain};

    const auto held = [&](EquipmentType slot) { return Worth(player.Equipment(slot).Configuration()); };
    // A module type and its slot are matched by their names in the two enumerations. A type
    // without a slot of the same name goes on to the comparison of hands below.
    if (const auto slot = ParseEnum<EquipmentType>(EnumName(module->CharacterModuleType())))
        return {&card.Button(), Worth(module) - held(*slot)};
    const float left = held(EquipmentType::LeftWeapon);
    const float right = held(EquipmentType::RightWeapon);
    UISelectable* button = UsableNamed(card.Owner(), "Take");
    // Without a usable "Take", the weaker hand gives way, the left one on a tie. With 2 on the
    // left, 1.5 on the right and 3 on offer, this is "TakeRight" with a gain of 1.5.
    return {button ? button : UsableNamed(card.Owner(), left <= right ? "TakeLeft" : "TakeRight"),
            Worth(module) - std::min(left, right)};
}

UISelectable* OnOffers(AbstractPanelController& panel) {
    const auto* offers = dynamic_cast<ShopLootTreasureController*>(&panel);
    const PlayerData& player =
        PlayerManager::SaveData().PlayerDatas[offers ? offers->PlayerSlot() : panel.PlayerIndex()];
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    Pick best;
    // `best` starts with a gain of 0 and must be beaten, so an offer that improves nothing is
    // left, and the first of equal offers wins.
    for (auto* card : panel.Owner().GetComponentsInChildren<ShopLootTreasureEntryController>())
        if (const Pick pick = Weigh(*card, player, node && node->NodeType == MapNodeType::Upgrade);
            IsUsable(pick.Button) && pick.Gain > best.Gain)
            best = pick;
    if (best.Button)
        return best.Button;
    for (const auto* scrap : panel.Owner().GetComponentsInChildren<LootCashEntryController>())
        if (scrap->IsActiveAndEnabled() && IsUsable(&scrap->Button()))
            return &scrap->Button();
    return nullptr;
}

UISelectable* WayOut(AbstractPanelController& panel) {
    // The order is the priority: when several of these can be pressed, the earliest name wins.
    for (const std::string_view name : {"NextPlayer", "CloseOffers", "NewGame", "Resume", "Cancel", "Close"})
        if (UISelectable* button = UsableNamed(panel.Owner(), name))
            return button;
    return nullptr;
}

} // namespace

AbstractPanelController* TopPanel() {
    if (AbstractPanelController::OpenCount() == 0)
        return nullptr;
    for (AbstractPanelController* panel : AllComponents<AbstractPanelController>())
        if (panel->IsOnTop())
            return panel;
    return nullptr;
}

std::string ScreenName() {
    // Asked first, so that an unsettled scene is called "Loading" whatever panel is open.
    if (!LoadingManager::IsSettled())
        return "Loading";
    const AbstractPanelController* panel = TopPanel();
    if (!panel)
        return LoadingManager::InGameScene() ? "Fight" : "RunMap";
    if (panel != ShopLootTreasureController::Instance())
        return panel->Owner().Name();
    const MapNode* node = LevelManager::Instance()->SelectedMapNode();
    // `Observer` compares the result with "Results" and "Shop", so these words cannot change here
    // alone.
    if (!node || PlayerManager::SaveData().PreviousPlayerDatas())
        return "Results";
    return node->IsSpecialNode() ? std::string(EnumName(node->NodeType)) : "Loot";
}

UISelectable* MenuChoices::Next() {
    AbstractPanelController* panel = TopPanel();
    if (!panel)
        return LoadingManager::InMainMenuScene() ? OnRunMap() : nullptr;
    // Once the toggle is on, this step is passed over and the same panel yields its way out.
    // Without the check of `IsOn`, the toggle would be returned again and again.
    if (dynamic_cast<FirstStartDifficultySelection*>(panel))
        if (auto* toggle = dynamic_cast<UIToggle*>(UsableNamed(panel->Owner(), EnumName(_difficulty)));
            toggle && !toggle->IsOn())
            return toggle;
    UISelectable* offer = _buysNothing ? nullptr : OnOffers(*panel);
    return offer ? offer : WayOut(*panel);
}

UISelectable* MenuChoices::OnRunMap() {
    // The exchange stores the new level and returns the old one, so one number is drawn per change
    // of level. Repeated calls then keep to the same node instead of drawing another.
    if (const int level = PlayerManager::SaveData().Level; std::exchange(_drawnLevel, level) != level)
        _nodeDraw = _dice.NextBits();
    std::vector<UIToggle*> nodes;
    for (const MapNodeController* node : AllComponents<MapNodeController>())
        if (IsUsable(&node->Toggle()))
            nodes.push_back(&node->Toggle());
    // The remainder fits the draw to the nodes that can be chosen: a draw of 7 among 3 nodes gives
    // index 1. When that toggle is on, the start button's turn comes.
    if (!nodes.empty() && !nodes[_nodeDraw % nodes.size()]->IsOn())
        return nodes[_nodeDraw % nodes.size()];
    auto* start = StartButtonController::Instance()->Owner().GetComponent<UISelectable>();
    return IsUsable(start) ? start : nullptr;
}

} // namespace halvorn
