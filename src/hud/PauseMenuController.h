#pragma once

#include "control/InGameInterface.h"
#include "engine/base/Singleton.h"
#include "menus/panels/AbstractPanelController.h"
#include "menus/panels/FightPause.h"

namespace halvorn {

/// The pause menu of a level. While it is open the simulation, the bosses and every player but the first stand still.
///
/// The buttons "Resume" and "GiveUp" close it, and "Settings" opens the settings panel over it.
class PauseMenuController : public AbstractPanelController, public Singleton<PauseMenuController>, public PauseSource {
public:
    explicit PauseMenuController(const Settings& settings) : AbstractPanelController(settings) {}

    /// The pause key: closes the settings if they are open, or else closes or opens the menu.
    void Toggle() override;
    /// Does nothing during a load, once the level is over, or while the game is paused already.
    void Show() override;
    void Hide(bool isVictory) override;
    void SelectDefault() override;

    /// The panel of level 2 that the "Settings" button opens.
    void SetSettingsPanel(AbstractPanelController* panel) { _settingsPanel = panel; }

protected:
    void Wake() override;
    void Start() override;
    void Update() override;

private:
    void ShowSettings();
    /// Moves the panel up or down from its authored place, so that the icons it tells of stay in sight.
    void KeepPanelClearOfIcons();

    Handle<AbstractPanelController> _settingsPanel;
    Vec2 _panelHome{};
    FightPause _pause;
};

} // namespace halvorn
