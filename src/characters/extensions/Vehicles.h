#pragma once

#include "characters/extensions/AbstractSimpleExtensionParticleEmitter.h"
#include "characters/extensions/EngineVoice.h"
#include "engine/math/Rotation.h"

// The moving parts of legs that do not walk.

namespace halvorn {

struct TankBaseSettings;
struct WheelSettings;

/// A part that follows its robot's movement. It rests while a scene loads and while the game is paused.
class VehiclePart : public AbstractSimpleExtensionParticleEmitter {
protected:
    explicit VehiclePart(UpdateStage update = UpdateStage::Normal, LateStage late = LateStage::Never)
        : AbstractSimpleExtensionParticleEmitter(update, late) {}

    static bool IsResting();
    SceneObject& Holder() const;
    bool IsMoving() const;
    /// Never negative.
    float Speed() const;
    /// 0 stops the walk.
    void SetWalkSpeed(float modifier) const;
    /// While the robot moves, turns the holder the way it goes.
    void SteerHolder() const;
    /// While the robot moves, turns the part about one of its own axes.
    void Spin(Vec3 axis, float degreesPerSecond) const;
    /// In a level, leaves a puff of each kind once in every `spacing` units.
    void RaiseDust(Vec3 position, float spacing);
    /// In a level, keeps the legs' engine sound going.
    void RunEngine(EngineVoice& engine) const;

private:
    float _lastDustParticleTime = 0;
};

/// A turbine that carries the robot on two flames.
class JetTurbineController : public VehiclePart {
public:
    JetTurbineController() : VehiclePart(UpdateStage::Never) {}

private:
    void Start() override;
    void SpawnParticlesMainMenuScene() override;
    void HandleOnGameSceneFinalization();
};

/// The hull of a tank. It points the way the robot drives, and takes the robot's tank wheels along.
class TankBaseController : public VehiclePart {
public:
    explicit TankBaseController(const TankBaseSettings& settings);

    const EngineVoice& Engine() const { return _engine; }

private:
    void Start() override;
    void Update() override;

    const TankBaseSettings& _settings;
    EngineVoice _engine;
};

/// A road wheel of a tank. Its own y axis is the axle, and points at the middle of the hull.
class TankWheelController : public VehiclePart {
public:
    explicit TankWheelController(const WheelSettings& settings) : _settings(settings) {}

private:
    void Start() override;
    void Update() override;

    const WheelSettings& _settings;
    float _speedInverter = 1;
};

/// Keeps the hips still in their seat whatever the animation does, and leans the spine into the aim.
class WheelChairController : public VehiclePart {
public:
    explicit WheelChairController(Quat aimOffset)
        : VehiclePart(UpdateStage::Never, LateStage::Early), _aimOffset(aimOffset) {}

private:
    void Start() override;
    void LateUpdate() override;

    Quat _aimOffset = NoRotation;
    Handle<SceneObject> _hips;
    Handle<SceneObject> _spine;
    Vec3 _startPosition{};
    Quat _startRotation = NoRotation;
    Quat _startRotationSpine = NoRotation;
};

/// A wheel that rolls forwards and backwards with the robot's facing.
class WheelChairWheelController : public VehiclePart {
public:
    explicit WheelChairWheelController(const WheelSettings& settings) : _settings(settings) {}

private:
    void Update() override;

    const WheelSettings& _settings;
};

/// The single wheel that a robot balances on. It points the way the robot goes.
class WheelController : public VehiclePart {
public:
    WheelController(const WheelSettings& settings, float movementSpeedModifier)
        : _settings(settings), _movementSpeedModifier(movementSpeedModifier) {}

private:
    void Start() override { SetWalkSpeed(_movementSpeedModifier); }
    void Update() override;

    const WheelSettings& _settings;
    float _movementSpeedModifier;
};

/// The fork between the hips and a single wheel, with the engine. It points its z axis at the wheel.
class WheelConnectionController : public VehiclePart {
public:
    explicit WheelConnectionController(float soundLerp) : _engine(soundLerp) {}

private:
    void Start() override;
    void Update() override;

    Handle<WheelController> _wheel;
    EngineVoice _engine;
};

} // namespace halvorn
