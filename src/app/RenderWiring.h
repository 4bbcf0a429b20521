#pragma once

#include <string_view>

namespace halvorn {

class Component;
class SceneObject;

/// Adds the GlobalShaderSettings, which follow the camera rig and the current map.
void AddShaderGlobals(SceneObject& managers, std::string_view colors = "scenes/shader-colors");

/// Adds the RenderSettingsManager, which watches the players' health. It belongs in the frame loop's late list.
Component& AddAmbientTints(SceneObject& managers);

} // namespace halvorn
