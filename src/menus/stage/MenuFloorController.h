#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

/// Gives the renderer on its object the floor of the selected node's level, or else of the level before.
class MenuFloorController : public Component {
public:
    MenuFloorController() : Component(UpdateStage::Never, LateStage::Never) {}

protected:
    void Start() override;

private:
    void HandleOnSelectionChanged();
};

} // namespace halvorn
