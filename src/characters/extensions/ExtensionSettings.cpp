/*
 * Lists the tuning values of drones, wheels and tank hulls by name for the asset system, with
 * limits on many of them; ExtensionSettings nests the lists of the other types in its own.
 */
#include "characters/extensions/ExtensionSettings.h"

#include "engine/assets/Fields.h"

namespace halvorn {

void DroneSettings::Describe(Fields& fields) {
    FIELD(OffsetY);
    FIELD(OffsetRadius).Min(0);
    FIELD(ChangeInterval).Min(0);
    FIELD(DroneSpeed).Min(0);
    FIELD(DistancePower).Min(0);
    FIELD(Dampening).Range(0, 1);
    FIELD(MaxDistance).Positive();
    FIELD(OtherDronePush).Min(0);
    FIELD(OtherDronePushByDistance);
    FIELD(RotationLerp).Positive();
    FIELD(MaxAimDistanceSquared).Min(0);
    FIELD(ParticleSpawnDelay).Min(0);
}

void WheelSettings::Describe(Fields& fields) {
    FIELD(Speed);
    // RaiseDust lets a puff go once the distance exceeds this spacing, so 0 would give one in
    // nearly every moving frame.
    FIELD(ParticleAmount).Positive();
}

void TankBaseSettings::Describe(Fields& fields) {
    FIELD(ParticleAmount).Positive();
    FIELD(Offset);
    FIELD(SoundLerp).Min(0);
}

void ExtensionSettings::Describe(Fields& fields) {
    FIELD(Drone);
    FIELD(TankBase);
    FIELD(TankWheel);
    FIELD(WheelChairAimOffset);
    FIELD(WheelChairWheel);
    FIELD(Wheel);
    FIELD(WheelMovementSpeedModifier).Min(0);
    FIELD(WheelConnectionSoundLerp).Min(0);
}

} // namespace halvorn
