#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Curve.h"
#include "engine/math/Rotation.h"

namespace halvorn {

/// How drones fly and aim.
struct DroneSettings {
    /// The hover point's height above the head. It also flattens the random offset.
    float OffsetY = 0.4f;
    /// The reach of the hover point's random offset, and the seconds between two of them.
    float OffsetRadius = 0.5f;
    float ChangeInterval = 1;
    /// The pull towards the hover point, and its gain for each unit of distance.
    float DroneSpeed = 1;
    float DistancePower = 5;
    /// The share of its velocity that a drone keeps after a second.
    float Dampening = 0.03f;
    /// The farthest that it may lag behind the hover point.
    float MaxDistance = 3;
    float OtherDronePush = 1;
    Curve OtherDronePushByDistance{{0, 4}, {0.25f, 3.375f}, {0.5f, 2}, {0.75f, 0.625f}, {1, 0}};
    /// Radians a second.
    float RotationLerp = 2;
    float MaxAimDistanceSquared = 100;
    /// Seconds between two puffs of its trail.
    float ParticleSpawnDelay = 0.03f;

    void Describe(Fields& fields);
};

struct WheelSettings {
    /// Degrees of spin for each unit travelled.
    float Speed = 0;
    /// Units travelled between two puffs of dust.
    float ParticleAmount = 0;

    void Describe(Fields& fields);
};

struct TankBaseSettings {
    /// Units travelled between two puffs of dust, and where they rise.
    float ParticleAmount = 0.15f;
    Vec3 Offset{0, 0.4f, -0.4f};
    /// How fast the engine's pitch follows the speed, per second.
    float SoundLerp = 1;

    void Describe(Fields& fields);
};

/// The tuning of the behaviours of rigid extensions.
struct ExtensionSettings : Asset {
    DroneSettings Drone;
    TankBaseSettings TankBase;
    WheelSettings TankWheel{70, 1};
    /// The turn of the spine at full aim.
    Quat WheelChairAimOffset = Euler(-20, 50, 20);
    WheelSettings WheelChairWheel{70, 0.1f};
    WheelSettings Wheel{50, 0.3f};
    /// How much of the walk a robot on one wheel keeps.
    float WheelMovementSpeedModifier = 0.3f;
    float WheelConnectionSoundLerp = 1;

    void Describe(Fields& fields) override;
};

} // namespace halvorn
