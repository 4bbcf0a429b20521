#pragma once

#include "engine/audio/VoiceHandle.h"
#include "engine/math/Vector.h"

namespace halvorn {

class SceneObject;
class WeaponConfiguration;

/// What one hand's weapon sounds like: the whine that follows its warm-up, the shot, and the rattle of a magazine that
/// is running low. With `isDirect` a sound is played in 2D, otherwise where the weapon is.
class WeaponSounds {
public:
    /// `fadeSpeed` is the whine's change of volume a second.
    void Initialize(const WeaponConfiguration& weapon, float fadeSpeed);

    void UpdateCharge(bool isShooting, float warmUp, SceneObject& source, bool isDirect);
    void PauseCharge() const { _chargeVoice.Pause(); }
    void StopCharge() const { _chargeVoice.Stop(); }
    /// `fill` is the magazine's, after the shot.
    void PlayShot(float fill, Vec3 muzzle, bool isDirect);

private:
    const WeaponConfiguration* _weapon = nullptr;
    float _fadeSpeed = 0;
    VoiceHandle _chargeVoice;
    float _chargeVolume = 0;
    float _lastFoleyPlayTime = 0;
};

} // namespace halvorn
