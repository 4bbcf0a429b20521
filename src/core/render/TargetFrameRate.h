#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

class Fields;

/// Sets the frame cap when its scene starts. The game's own scenes leave the cap to the player's setting.
class TargetFrameRate : public Component {
public:
    struct Settings {
        int FramesPerSecond = 120;

        void Describe(Fields& fields);
    };

    explicit TargetFrameRate(const Settings& settings) : _targetFrameRate(settings.FramesPerSecond) {}

protected:
    void Start() override;

private:
    int _targetFrameRate;
};

} // namespace halvorn
