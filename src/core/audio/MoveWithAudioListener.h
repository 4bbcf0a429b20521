#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

/// Keeps its object at the audio listener, while there is one.
class MoveWithAudioListener : public Component {
public:
    MoveWithAudioListener() : Component(UpdateStage::Never) {}

protected:
    void LateUpdate() override;
};

} // namespace halvorn
