#pragma once

#include "core/utils/FloatRange.h"
#include "engine/base/NamedEnum.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

// Components that make props move, or differ from one instance to the next.

namespace halvorn {

class Fields;
class Light;

/// Lets the light on its object waver with noise, in a pattern that repeats every second.
class FlickeringLight : public Component {
public:
    struct Settings {
        float MinIntensity = 0;
        float MaxIntensity = 1;
        float Speed = 1;
        /// Jumps between the two intensities, as the noise passes the threshold.
        bool UseClipping = false;
        float Treshold = 0.5f;

        void Describe(Fields& fields);
    };

    explicit FlickeringLight(const Settings& settings)
        : Component(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

    /// 0 without a light.
    float LightIntensity() const;

protected:
    void Wake() override;
    void Update() override;

private:
    Settings _settings;
    Handle<Light> _light;
    /// This light's own row of the noise.
    float _randomY = 0;
    float _timer = 0;
};

/// Whose axes a turn is about.
NAMED_ENUM(RotationSpace, Self, World);

/// Turns its object at a steady rate.
class SimpleRotation : public Component {
public:
    struct Settings {
        RotationSpace Space = RotationSpace::Self;
        /// Degrees a second.
        float SpeedX = 0, SpeedY = 0, SpeedZ = 0;

        void Describe(Fields& fields);
    };

    explicit SimpleRotation(const Settings& settings)
        : Component(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

protected:
    void Update() override;

private:
    Settings _settings;
};

/// Turns its object about its own axes, once, by random angles.
class RandomRotation : public Component {
public:
    struct Settings {
        /// Degrees.
        FloatRange RandomX, RandomY, RandomZ;

        void Describe(Fields& fields);
    };

    explicit RandomRotation(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

protected:
    void Wake() override;

private:
    Settings _settings;
};

/// Leaves one of the listed objects switched on, picked at random.
class RandomActivator : public Component {
public:
    struct Settings {
        /// Names. An empty one is the chance that none is on.
        std::vector<std::string> GameObjects;

        void Describe(Fields& fields);
    };

    explicit RandomActivator(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

protected:
    void Wake() override;

private:
    Settings _settings;
};

/// Destroys its object by chance when it wakes.
class RandomDestroyer : public Component {
public:
    struct Settings {
        float Chance = 0.5f;

        void Describe(Fields& fields);
    };

    explicit RandomDestroyer(const Settings& settings)
        : Component(UpdateStage::Never, LateStage::Never), _settings(settings) {}

protected:
    void Wake() override;

private:
    Settings _settings;
};

} // namespace halvorn
