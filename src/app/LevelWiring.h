#pragma once

namespace halvorn {

class SceneObject;
class UpdateManager;

/// Adds what makes and shows the current map: floor, props, marker paths, the sun and the weather. The floor's drawer
/// and the weather join the frame loop at its present end.
void AddLevel(SceneObject& managers, UpdateManager& loop);

} // namespace halvorn
