/*
 * Settles what an event node turns into at the moment the panel is shown. Show draws a type from
 * the chance table, presents it by sound and picture, writes it into the selected node and saves
 * the run. Closing the panel hands over to the start button, by which time the outcome is already
 * stored.
 */
#include "menus/map/EventPanelController.h"

#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/math/Random.h"
#include "engine/ui/UIButton.h"
#include "levels/run/LevelManager.h"
#include "menus/map/MapController.h"
#include "menus/map/StartButtonController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

// Inclusive: on level 5 a drawn Elite still becomes Superior, on level 6 it stays Elite.
constexpr int LastLevelWithoutElites = 5;

// The seed is the millisecond within the current second, so there are at most 1000 different
// draws. A wall time of 12.25 seconds gives seed 250.
float DrawByWallClock() {
    const auto millisecond = static_cast<uint64_t>(Clock::WallTime() * 1000) % 1000;
    return RandomGenerator(millisecond).Value();
}

// If no child bears the type's name, all of them end up hidden.
void ShowOnly(const SceneObject& parent, MapNodeType type) {
    for (SceneObject* child : parent.Children())
        child->SetActive(child->Name() == EnumName(type));
}

} // namespace

void EventPanelController::Settings::Describe(Fields& fields) {
    AbstractPanelController::Settings::Describe(fields);
    FIELD(Chances).Required().Range(0, 1);
    if (Chances[ToIndex(MapNodeType::Boss)] > 0)
        fields.Fail("chances", "an event cannot become the final boss");
    if (Chances[ToIndex(MapNodeType::Event)] >= 1)
        fields.Fail("chances", "an event must be able to become something else");
}

// Adds up the chances in enum order and stops at the first type whose running sum reaches the
// draw. If the first three chances are 0.2, 0.3 and 0.1, a draw of 0.4 passes 0.2 and stops at
// 0.5, the second type. A draw above the total falls through to Normal.
MapNodeType EventPanelController::Roll(const ChanceTable& chances, float draw, int level) {
    float sum = 0;
    for (const MapNodeType type : EnumValues<MapNodeType>()) {
        sum += chances[ToIndex(type)];
        if (sum >= draw)
            return type == MapNodeType::Elite && level <= LastLevelWithoutElites ? MapNodeType::Superior : type;
    }
    return MapNodeType::Normal;
}

void EventPanelController::Show() {
    AbstractPanelController::Show();
    SaveData& save = PlayerManager::SaveData();
    const MapNodeType type = Roll(_chances, DrawByWallClock(), save.Level);
    MapController::PlaySound(type);
    ShowOnly(WidgetObject(Root(), "Pictures"), type);
    ShowOnly(WidgetObject(Root(), "Close/Icons"), type);

    if (MapNode* node = LevelManager::Instance()->SelectedMapNode())
        node->ConvertEvent(type);
    // These belong to the node before, and would come back if the game ended on this panel.
    save.SelectionsCharacterModules.clear();
    save.SelectionsItems.clear();
    if (type == MapNodeType::Upgrade)
        PlayerManager::Instance()->AddEventScrap();
    // Comes after the conversion, the clearing and the scrap, so that one save holds them all.
    PlayerManager::Instance()->Save();

    if (NeedsSelection())
        SelectDefault();
}

void EventPanelController::SelectDefault() {
    Widget<UIButton>(Root(), "Close").Select();
}

void EventPanelController::Start() {
    Widget<UIButton>(Root(), "Close").OnClick.Subscribe(this, &EventPanelController::HandleOnCloseClicked);
}

void EventPanelController::HandleOnCloseClicked() {
    Hide(false);
    StartButtonController::Instance()->Apply(false);
}

} // namespace halvorn
