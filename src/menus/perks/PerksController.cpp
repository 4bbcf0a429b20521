/*
 * Opens the perk panel and keeps the display of unspent points up to date. Opening decides which
 * parts of the panel are visible and uses up the one-time tutorial. The points display works apart
 * from the panel: it paints itself at the start and again at each change of experience.
 */
#include "menus/perks/PerksController.h"

#include "engine/ui/UIText.h"
#include "players/PlayerManager.h"

namespace halvorn {

void PerksController::Show() {
    ClosablePanel::Show();
    // If the base class did not open the panel, the tutorial is not marked as seen.
    if (!IsOpen())
        return;
    PlayerManager& players = *PlayerManager::Instance();
    WidgetObject(Root(), EnumName(PerkType::DamageBoost))
        .SetActive(players.GetCurrentPlayerLevel() >= Constants::MinimumPlayerLevelToShowDamageBoost);
    // The exchange sets the flag and yields its old value, so only the first opening sees false
    // and has something to save.
    const bool isFirstVisit = !std::exchange(PlayerManager::SaveData().HidePerkTutorial, true);
    WidgetObject(Root(), "PerkTutorial").SetActive(isFirstVisit);
    if (isFirstVisit)
        players.Save();
}

void PerkPointsController::Start() {
    PlayerManager::Instance()->OnExperienceChanged.Subscribe(this, &PerkPointsController::HandleOnExperienceChanged);
    HandleOnExperienceChanged();
}

void PerkPointsController::HandleOnExperienceChanged() const {
    const int points = PlayerManager::Instance()->GetAvailablePerkPointAmount();
    Widget<UIText>(Owner(), "Points").SetText(std::to_string(points));
    if (SceneObject* badge = Owner().Find("Badge"))
        badge->SetActive(points > 0);
}

} // namespace halvorn
