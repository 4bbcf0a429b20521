#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace halvorn {

class AudioData;
class Fields;

/// Plays the floor's step sound whenever one of a robot's feet comes down, louder for a high and long step.
class FootStepSoundController : public Component {
public:
    struct Settings {
        /// A falling foot steps at or below this height, once it has been at or above the reset height. The gap between
        /// the two keeps a hovering foot from stepping twice.
        float _triggerStepHeight = 0.05f;
        float _resetStepHeight = 0.055f;
        /// The height and the length of a step at full loudness.
        float _maxStepHeight = 0.22f;
        float _maxStepDistance = 1;

        void Describe(Fields& fields);
    };

    FootStepSoundController() : FootStepSoundController(Settings{}) {}
    explicit FootStepSoundController(const Settings& settings)
        : Component(UpdateStage::Normal, LateStage::Never), _settings(settings) {}

    /// Set by whoever owns the robot; a dead one makes no steps.
    std::function<bool()> IsDead;

    /// Takes the legs' step sounds and the number of the current map's floor material, and finds the bones "LeftToes"
    /// and "RightToes" below the object. It disables itself when any of these is missing.
    void Initialize(std::span<AudioData* const> footStepSounds, std::optional<int> floorMaterial);

protected:
    void Update() override;

private:
    struct Foot {
        Handle<SceneObject> Toe;
        float PreviousHeight = 0;
        /// The highest it has been since its last step.
        float MaxHeight = 0;
        bool IsReady = false;
        Vec3 LastStepPosition{};
    };

    bool FindFeet();
    void Track(Foot& foot, Vec3 position);
    void Step(Foot& foot, Vec3 position);

    Settings _settings;
    AudioData* _audioData = nullptr;
    std::array<Foot, 2> _feet;
};

} // namespace halvorn
