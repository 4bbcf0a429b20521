/*
 * Paints one perk's row and sells its next level. Start ties the button and the experience event
 * to the row, then paints it once. A click first hands out what the level gives during a run, then
 * activates the perk and paints the row again. The level itself is kept by PlayerManager and read
 * afresh at each use, so the row holds no copy that could go stale.
 */
#include "menus/perks/PerkEntryController.h"

#include "characters/CharacterModulesManager.h"
#include "engine/assets/Fields.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "players/PlayerManager.h"
#include "players/PlayerSettings.h"

namespace halvorn {
namespace {

/// A draw that found nothing leaves the old piece where it is.
template <class Instance>
void Replace(PlayerData& player, Instance& slot, Instance drawn) {
    if (drawn.IsZombieConfig())
        return;
    // The slot holds the new piece before IsInUse is asked, so this slot no longer counts as a
    // user of the old one. Asked earlier, the old piece could look used and would not be released.
    Instance old = std::exchange(slot, std::move(drawn));
    if (!PlayerManager::Instance()->IsInUse(old))
        old.Release();
    slot.Initialize();
    player.UpdateLuckAndMovementSpeed();
    player.Refresh();
}

void GiveRandomItem(PlayerData& player, int rarityIndex) {
    // The trophy leg in the first item slot is spared: the drawn item then goes to slot 1,
    // otherwise to slot 0.
    const bool holdsTrophy = player.Items()[0].GUID() == Constants::TrophyLegGUID;
    Replace(player, player.Items()[holdsTrophy ? 1 : 0],
            ItemInstance(CharacterModulesManager::Instance()->GetRandomItemByRarity(rarityIndex)));
}

void GiveRandomWeapon(PlayerData& player, int rarityIndex) {
    Replace(player, player.Equipment()[ToIndex(EquipmentType::RightWeapon)],
            CharacterModuleInstance(CharacterModulesManager::Instance()->GetRandomWeapon(rarityIndex)));
}

/// What the new level would have given at the start of the run.
void GrantAtOnce(PerkType perk, int newLevel) {
    PlayerManager& players = *PlayerManager::Instance();
    SaveData& save = PlayerManager::SaveData();
    if (perk == PerkType::IncreasedStartCash)
        players.AddScrap(CharacterModulesManager::Instance()->StartScraps().front());
    if (perk == PerkType::StartCharacters)
        save.SetNewUnlockedCharacters(static_cast<StartCharacterType>(newLevel));
    // Scrap and characters above are granted at any save level, but a random item or weapon only
    // while it is 0.
    if (save.Level != 0)
        return;
    for (PlayerData* player : players.ActivePlayers()) {
        // The level doubles as the rarity index: buying level 2 draws with index 2.
        if (perk == PerkType::StartWithRandomItem)
            GiveRandomItem(*player, newLevel);
        if (perk == PerkType::StartWithRandomWeapon)
            GiveRandomWeapon(*player, newLevel);
    }
}

} // namespace

void PerkEntryController::Settings::Describe(Fields& fields) {
    fields("perkType", Perk);
    FIELD(DisabledColor);
    FIELD(ActiveColor);
    FIELD(DisabledIconColor);
    FIELD(ActiveIconColor);
    FIELD(SmallerEqual);
}

int PerkEntryController::MaxPerkLevel() const {
    // Level 0 has a label too, so five labels allow level 4, and a configured maximum of 3 lowers
    // that to 3. With one label or none the result is still 1 before the configured maximum is
    // applied.
    const auto labels = static_cast<int>(WidgetObject(Owner(), "Levels").Children().size());
    return std::min(std::max(1, labels - 1),
                    PlayerManager::Instance()->Settings().MaximumPerkLevels[ToIndex(_settings.Perk)]);
}

void PerkEntryController::Setup() const {
    const int level = PerkLevel();
    auto& upgrade = Widget<UIButton>(Owner(), "Upgrade");
    // At the highest level the button disappears; with levels left but no points to spend it stays
    // in sight and is only disabled.
    upgrade.Owner().SetActive(level < MaxPerkLevel());
    upgrade.SetInteractable(PlayerManager::Instance()->GetAvailablePerkPointAmount() > 0);

    int labelLevel = 0;
    for (UIText* label : WidgetObject(Owner(), "Levels").GetComponentsInChildren<UIText>()) {
        // At level 2, SmallerEqual lights labels 0, 1 and 2; without it only label 2 is lit. The
        // count relies on the texts being found in order of level.
        const bool isHighlighted = labelLevel == level || (_settings.SmallerEqual && labelLevel < level);
        label->SetColor(isHighlighted ? _settings.ActiveColor : _settings.DisabledColor);
        label->SetBold(isHighlighted);
        ++labelLevel;
    }
    Widget<UIGraphic>(Owner(), "PerkIcon")
        .SetColor(level > 0 ? _settings.ActiveIconColor : _settings.DisabledIconColor);
}

void PerkEntryController::HandleOnUpgradeClicked() const {
    // This must precede ActivatePerk, because PerkLevel() + 1 names the level being bought only
    // until the purchase has raised it.
    GrantAtOnce(_settings.Perk, PerkLevel() + 1);
    PlayerManager::Instance()->ActivatePerk(_settings.Perk);
    if (_settings.Perk == PerkType::UnlockDrones)
        CharacterModulesManager::Instance()->InitializePool(/*itemsOnly=*/true);
    Setup();
}

void PerkEntryController::Start() {
    Widget<UIButton>(Owner(), "Upgrade").OnClick.Subscribe(this, &PerkEntryController::HandleOnUpgradeClicked);
    PlayerManager::Instance()->OnExperienceChanged.Subscribe(this, &PerkEntryController::Setup);
    Setup();
}

int PerkEntryController::PerkLevel() const {
    return PlayerManager::Instance()->GetPerkLevel(_settings.Perk);
}

} // namespace halvorn
