/*
 * Registers the classes of the HUD with the content types, data assets through AddAsset and scene
 * components through AddComponent. Each goes under a text that equals its class name.
 */
#include "hud/HudContent.h"

#include "engine/assets/ContentTypes.h"
#include "hud/FinalScreenController.h"
#include "hud/HintsManager.h"
#include "hud/PauseMenuController.h"
#include "hud/PlayerJoinedController.h"
#include "hud/overlay/OverlaySettings.h"
#include "hud/pause/MiniMapController.h"
#include "hud/pause/SkillTooltipController.h"
#include "hud/tutorial/TutorialScript.h"
#include "hud/widgets/ScreenButtons.h"
#include "hud/widgets/ScreenFittings.h"

namespace halvorn {

void RegisterHudContent(ContentTypes& types) {
    // The names are plain texts, so renaming a class does not change the name it is registered
    // under; the two have to be kept in step by hand.
    types.AddAsset<HintSettings>("HintSettings");
    types.AddAsset<OverlaySettings>("OverlaySettings");
    types.AddAsset<TutorialScript>("TutorialScript");

    // A new component of the HUD needs a line of its own here, as nothing in this function finds
    // classes by itself.
    types.AddComponent<FinalScreenController>("FinalScreenController");
    types.AddComponent<MiniMapController>("MiniMapController");
    types.AddComponent<PauseMenuController>("PauseMenuController");
    types.AddComponent<PlayerJoinedController>("PlayerJoinedController");
    types.AddComponent<SkillTooltipController>("SkillTooltipController");

    types.AddComponent<DebugButton>("DebugButton");
    types.AddComponent<TouchTestSwitch>("TouchTestSwitch");
    types.AddComponent<LocalizedFont>("LocalizedFont");
    types.AddComponent<OpenURL>("OpenURL");
    types.AddComponent<PanelFixer>("PanelFixer");
    types.AddComponent<QuitButton>("QuitButton");
    types.AddComponent<ReturnToMainMenu>("ReturnToMainMenu");
    types.AddComponent<UIInputController>("UIInputController");
    types.AddComponent<VersionText>("VersionText");
}

} // namespace halvorn
