#pragma once

#include "engine/scene/Component.h"

namespace halvorn {

class Fields;
class Light;

/// Cycles the colour of the light on its object through the hues, in engine time, while its brightness swells and
/// ebbs.
class LightColorAnimator : public Component {
public:
    struct Settings {
        /// Turns of the hue in a second.
        float SaturationSpeed = 1;
        /// Radians of the brightness wave in a second.
        float ValueSpeed = 0.8f;

        void Describe(Fields& fields);
    };

    explicit LightColorAnimator(const Settings& settings) : _settings(settings) {}

protected:
    void Start() override;
    void Update() override;

private:
    Settings _settings;
    Handle<Light> _light;
};

} // namespace halvorn
