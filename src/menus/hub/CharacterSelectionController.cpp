/*
 * Runs the choice as a chain of turns. Show begins with the first player, a press on an entry
 * reaches Choose, which equips that player and saves, and Hide moves on to the next player or
 * closes after the last. The close button goes through the same Hide, so it passes a turn without
 * a choice. The level of the StartCharacters perk serves as the number of the newest character,
 * and the locks, the focus and the hub's button are all decided by it.
 */
#include "menus/hub/CharacterSelectionController.h"

#include "characters/CharacterModulesManager.h"
#include "engine/assets/Fields.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UIAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "levels/run/LevelManager.h"
#include "menus/MenuWidgets.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

/// The number of the character that was unlocked last.
int NewestCharacter() {
    return PlayerManager::Instance()->GetPerkLevel(PerkType::StartCharacters);
}

int PlayerCount() {
    return static_cast<int>(PlayerManager::Instance()->ActivePlayers().size());
}

// Works on its own copy of the default head, which must be initialized before its configuration is
// read. Returns null when either step fails.
const Sprite* PortraitOf(StartCharacterType character) {
    CharacterModuleInstance head =
        CharacterModulesManager::Instance()->GetDefaultEquipment(character)[ToIndex(EquipmentType::Head)];
    return head.Initialize() && head.Configuration() ? head.Configuration()->Thumbnail() : nullptr;
}

} // namespace

// Characters count from 0, so a newest number of 0 means there is only one and nothing to choose.
void CharacterSelectionController::Refresh() {
    const bool isBeforeRun =
        PlayerManager::SaveData().Level == 0 && LevelManager::SelectedNodeIndex() == LevelManager::NoSelection;
    WidgetObject(TopOf(Owner()), "CharactersButton").SetActive(isBeforeRun && NewestCharacter() > 0);
}

void CharacterSelectionController::Show() {
    AbstractPanelController::Show();
    // Sets the turn back, so a panel that is opened again starts with the first player.
    BeginTurn(0);
}

// With two players, the first call finds 1 < 2 and begins turn 1, and the second finds 2 >= 2 and
// closes.
void CharacterSelectionController::Hide(bool) {
    if (PlayerIndex() + 1 >= PlayerCount()) {
        AbstractPanelController::Hide(false);
        return;
    }
    BeginTurn(PlayerIndex() + 1);
    Widget<UIAnimation>(Root(), "Turn").Play();
    // The press is the cancel action and a gameplay action at once, and must skip only one player.
    UIEventSystem::Instance()->ConsumePress();
}

void CharacterSelectionController::SelectDefault() {
    for (const auto* entry : Root().GetComponentsInChildren<CharacterSelectionEntryController>())
        entry->SelectIfNewest();
}

void CharacterSelectionController::Choose(StartCharacterType character) {
    PlayerManager& players = *PlayerManager::Instance();
    // Keeps a turn beyond the active players from reading past the list; Hide still runs and
    // closes the panel.
    if (PlayerIndex() < PlayerCount()) {
        players.ActivePlayers()[PlayerIndex()]->SetDefaultEquipment(character);
        players.Save();
    }
    Hide(false);
}

void CharacterSelectionController::Start() {
    Widget<UIButton>(Root(), "Close").OnClick.Subscribe(this, [this] { Hide(false); });
    LevelManager::Instance()->OnSelectionChanged.Subscribe(this, &CharacterSelectionController::Refresh);
    // The newest character comes from a perk level, so the button is checked again once the perks
    // panel closes.
    MenuWidget<AbstractPanelController>(*this, "PerksPanel")
        .OnHide.Subscribe(this, &CharacterSelectionController::Refresh);
    Refresh();
}

// Turns count from 0 but are shown from 1. A lone player sees no turn display.
void CharacterSelectionController::BeginTurn(int turn) {
    SetPlayerIndex(turn);
    WidgetObject(Root(), "Turn").SetActive(PlayerCount() > 1);
    Widget<UIText>(Root(), "TurnNumber").SetText(std::to_string(turn + 1));
}

void CharacterSelectionEntryController::Settings::Describe(Fields& fields) {
    FIELD(Type);
}

void CharacterSelectionEntryController::SelectIfNewest() const {
    if (ToIndex(_type) == NewestCharacter())
        Widget<UIButton>(Owner(), "Choose").Select();
}

void CharacterSelectionEntryController::Wake() {
    Widget<UIButton>(Owner(), "Choose")
        .OnClick.Subscribe(this, &CharacterSelectionEntryController::HandleOnButtonPressed);
    Widget<UIImage>(Owner(), "Portrait").SetSprite(PortraitOf(_type));
}

// A newest number of 2 unlocks 0, 1 and 2. The check runs at each enabling, so a new unlock shows
// the next time.
void CharacterSelectionEntryController::OnEnable() {
    const bool isUnlocked = NewestCharacter() >= ToIndex(_type);
    WidgetObject(Owner(), "Unlocked").SetActive(isUnlocked);
    WidgetObject(Owner(), "Locked").SetActive(!isUnlocked);
    // Comes after the switch above, because the button to focus belongs to the "Unlocked" part.
    SelectIfNewest();
}

// The entry must sit below the panel in the tree, as it finds it through its parents.
void CharacterSelectionEntryController::HandleOnButtonPressed() const {
    Owner().GetComponentInParent<CharacterSelectionController>()->Choose(_type);
}

} // namespace halvorn
