#pragma once

#include <string_view>

namespace halvorn {

class PauseMenuController;
class SceneObject;
class TutorialController;

/// Adds the overlay, the pause menu, the announcements and the tutorial of a level. `rig` is the camera's.
PauseMenuController& AddLevelHud(SceneObject& managers, SceneObject& rig);

/// Adds the tutorial with this asset name, on a canvas of its own.
TutorialController& AddTutorial(std::string_view script);

} // namespace halvorn
