/*
 * Drives a weapon's charge whine frame by frame and plays its shots, with a rattle added when the
 * magazine is low. Initialize has to come first, because UpdateCharge and PlayShot both read the
 * weapon it stores. The whine is one voice whose fade level is carried between frames in
 * _chargeVolume. Shots keep no voice; only the time of the last rattle is remembered, to space the
 * rattles out.
 */
#include "control/WeaponSounds.h"

#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/shell/UpdateManager.h"
#include "data/entities/WeaponConfiguration.h"
#include "engine/base/Clock.h"

namespace halvorn {
namespace {

/// The whine starts all but silent, and is then given its volume by hand.
constexpr float ChargeStartVolume = 0.0001f;
/// The rattle comes in after this share of the shot's sound.
constexpr float FoleyDelayShare = 0.8f;

/// `pitchShare` runs from 0 to 1 across a range that is centred on the sound's own pitch.
void Play(AudioData& sound, Vec3 position, bool isDirect, float volume, float pitchShare, float pitchRange,
          float delay) {
    // A share of 0.5 leaves the pitch alone; with a range of 0.2, a share of 1 adds 0.1 and a
    // share of 0 takes off 0.1.
    const float addedPitch = (pitchShare - 0.5f) * pitchRange;
    if (isDirect)
        sound.PlayShootSoundAndForget(volume, addedPitch, delay);
    else
        sound.PlayShootSound3DAtVector3AndForget(position, volume, addedPitch, delay);
}

} // namespace

void WeaponSounds::Initialize(const WeaponConfiguration& weapon, float fadeSpeed) {
    _weapon = &weapon;
    _fadeSpeed = fadeSpeed;
    // AddUser counts nothing on a sound that is not initialised yet, so the sounds must be
    // initialised before this for a further weapon to bring further voices.
    for (AudioData* sound : {weapon.SoundShoot(), weapon.SoundReload(), weapon.SoundFoley(), weapon.SoundCharge(),
                             weapon.SoundTriggerDown(), weapon.SoundTriggerUp()}) {
        if (sound)
            sound->AddUser();
    }
}

void WeaponSounds::UpdateCharge(bool isShooting, float warmUp, SceneObject& source, bool isDirect) {
    AudioData* sound = _weapon->SoundCharge();
    if (!sound || sound->Clips().empty() || (!isShooting && warmUp == 0))
        return PauseCharge();

    const bool isCharged = isShooting && warmUp == 1;
    const float fade = (isShooting ? _fadeSpeed : -_fadeSpeed) * Clock::Delta();
    // A full charge jumps to the ceiling; otherwise the level moves by speed times frame time, so
    // a speed of 2 and a frame of 0.02 s give a step of 0.04. It moves even in a phase that is
    // muted below.
    _chargeVolume = isCharged ? sound->Volume() : Clamp(_chargeVolume + fade, 0, sound->Volume());
    const bool isAudible = isCharged    ? _weapon->IsPlayingChargeSoundWhileFullyCharged()
                           : isShooting ? _weapon->IsPlayingChargeSoundWhileWarmingUp()
                                        : _weapon->IsPlayingChargeSoundWhileCoolingDown();
    if (!isAudible)
        return PauseCharge();

    if (!_chargeVoice.IsPlaying())
        _chargeVoice =
            isDirect ? sound->PlaySound(ChargeStartVolume) : sound->PlaySound3DAtTransform(source, ChargeStartVolume);
    _chargeVoice.Resume();
    _chargeVoice.SetVolume(_chargeVolume);
    // Replaces the random pitch that the play drew, so the whine follows the warm-up.
    _chargeVoice.SetPitch(sound->Pitch().GetLerpedValueInRange(warmUp));
}

void WeaponSounds::PlayShot(float fill, Vec3 muzzle, bool isDirect) {
    const AudioManager& audio = *AudioManager::Instance();
    AudioData* shot = _weapon->SoundShoot();
    // The fill is the pitch share: a full magazine raises the shot by half the range, an empty one
    // lowers it by half.
    if (shot)
        Play(*shot, muzzle, isDirect, 1, fill, audio.MagazineFillAmountPitchRange(), 0);

    AudioData* foley = _weapon->SoundFoley();
    // The wait runs from the moment the last rattle was requested, not from when its delay ended.
    if (!foley || !foley->IsInitialized() || fill > audio.FoleyFillRate() ||
        UpdateManager::Time() <= _lastFoleyPlayTime + foley->AverageLength())
        return;
    // Runs from 0 at the threshold to 1 when empty: with a threshold of 0.4, a fill of 0.1 gives
    // 0.75. It sets both loudness and pitch.
    const float emptiness = InverseLerp(audio.FoleyFillRate(), 0, fill);
    const float delay = shot ? FoleyDelayShare * shot->AverageLength() : 0;
    Play(*foley, muzzle, isDirect, emptiness, emptiness, audio.FoleyPitchRange(), delay);
    _lastFoleyPlayTime = UpdateManager::Time();
}

} // namespace halvorn
