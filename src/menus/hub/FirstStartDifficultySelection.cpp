/*
 * Asks once for the difficulty: Start wires the toggles and opens the panel unless a stored flag
 * is set, and Hide applies the choice and stores that flag.
 */
#include "menus/hub/FirstStartDifficultySelection.h"

#include "core/Constants.h"
#include "core/settings/SettingsManager.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIToggle.h"

namespace halvorn {

void FirstStartDifficultySelection::Hide(bool isVictory) {
    ClosablePanel::Hide(isVictory);
    // The toggles set only an unapplied value, so the choice takes effect here.
    SettingsManager::ApplyAll();
    SettingsManager::Store().SetInt(Constants::Prefs_FirstStartDifficultySet, 1);
    SettingsManager::Store().Save();
}

void FirstStartDifficultySelection::Start() {
    // A missing entry counts as 0, which means not yet asked.
    if (SettingsManager::Store().GetInt(Constants::Prefs_FirstStartDifficultySet).value_or(0) != 0)
        return;
    ClosablePanel::Start();
    for (const DifficultyType difficulty : EnumValues<DifficultyType>()) {
        auto& toggle = Widget<UIToggle>(Root(), EnumName(difficulty));
        // Showing the current difficulty must not count as a choice, hence no notification.
        toggle.SetIsOnWithoutNotify(difficulty == SettingsManager::Difficulty().Value());
        toggle.OnValueChanged.Subscribe(this,
                                        [difficulty] { SettingsManager::Difficulty().SetUnappliedValue(difficulty); });
    }
    StartRoutine(this, ShowSoon());
}

Routine FirstStartDifficultySelection::ShowSoon() {
    // The other screens have started by then.
    co_await WaitFrames(2);
    Show();
}

} // namespace halvorn
