#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

/// The ears: 3D sounds are heard from the pose of the listener that was enabled last.
class AudioListener : public Component {
public:
    AudioListener() : Component(UpdateStage::Never, LateStage::Never) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace halvorn
