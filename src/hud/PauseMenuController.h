#pragma once

#include "control/InGameInterface.h"
#include "engine/base/Singleton.h"
#include "menus/panels/AbstractPanelController.h"

namespace halvorn {

/// The pause menu of a level. While it is open the simulation, the bosses and every player but the first stand still.
///
/// Its own content is the object "PausePanel" below the root. The button "Resume" closes it, and "Settings" opens the
/// settings panel over it.
class PauseMenuController : public AbstractPanelController, public Singleton<PauseMenuController>, public PauseSource {
public:
    explicit PauseMenuController(const Settings& settings) : AbstractPanelController(settings) {}

    /// The pause key: closes the settings if they are open, or else closes or opens the menu.
    void Toggle() override;
    /// Does nothing during a load, once the level is over, or while the game is paused already.
    void Show() override;
    void Hide(bool isVictory) override;
    void SelectDefault() override;

    SceneObject& Panel() const;
    /// The panel of level 2 that the "Settings" button opens.
    void SetSettingsPanel(AbstractPanelController* panel) { _settingsPanel = panel; }

protected:
    void Wake() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowSettings();

    Handle<AbstractPanelController> _settingsPanel;
};

} // namespace halvorn
