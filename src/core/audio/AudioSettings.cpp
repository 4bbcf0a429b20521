/*
 * Reads the authored audio numbers and sound references, checks them, and gathers the level sounds
 * into one list. AudioManager walks that list both to initialise and to release, so a new level
 * sound needs a field, an entry in Describe and a place in GameSceneSounds. Interface sounds stay
 * out of the list because they are prepared once, at the start.
 */
#include "core/audio/AudioSettings.h"

#include "core/audio/AudioData.h"
#include "engine/assets/Fields.h"

namespace halvorn {

std::vector<AudioData*> AudioSettings::GameSceneSounds() const {
    std::vector<AudioData*> sounds{_stopShootSound,
                                   _dodgeSound,
                                   _shieldDownSound,
                                   _shieldUpSound,
                                   _actionNotReadySound,
                                   _actionDoubleOccuranceSound,
                                   _actionTrippleOccuranceSound,
                                   _actionNoCooldownSound,
                                   _chestOpeningSound,
                                   _progressSound,
                                   _winSound,
                                   _lostSound,
                                   _pickupScrapSound,
                                   _pickupHealthSound,
                                   _pickupAmmoSound,
                                   _pickupCooldownSound,
                                   _droneExplosionSound,
                                   _goreHitSound,
                                   _goreDissolveSound};
    sounds.insert(sounds.end(), _surfaceMaterialImpactsSounds.begin(), _surfaceMaterialImpactsSounds.end());
    sounds.insert(sounds.end(), {_enemyCriticalHitSound, _enemyWeakpointHitSound, _enemyCriticalWeakpointHitSound});
    // Unset fields and gaps among the surface impacts are null, and the callers use each pointer
    // unchecked. Repeats stay in: a sound shared by two materials is listed twice.
    std::erase(sounds, nullptr);
    return sounds;
}

void AudioSettings::Describe(Fields& fields) {
    FIELD(_currentFloorImpactsSoundsExtraVoices).Min(0);
    FIELD(_multiAddReductionPower).Range(0, 1);
    FIELD(_minDistances);
    FIELD(_maxDistances);
    FIELD(_magazineFillAmountPitchRange).Min(0);
    FIELD(_foleyPitchRange).Min(0);
    // A share from 0 to 1, like the magazine fill that PlayShot compares it with.
    FIELD(_foleyFillRate).Range(0, 1);
    FIELD(_stopShootSound);
    FIELD(_dodgeSound);
    FIELD(_shieldDownSound);
    FIELD(_shieldUpSound);
    FIELD(_actionNotReadySound);
    FIELD(_actionDoubleOccuranceSound);
    FIELD(_actionTrippleOccuranceSound);
    FIELD(_actionNoCooldownSound);
    FIELD(_chestOpeningSound);
    FIELD(_progressSound);
    FIELD(_winSound);
    FIELD(_lostSound);
    FIELD(_pickupScrapSound);
    FIELD(_pickupHealthSound);
    FIELD(_pickupAmmoSound);
    FIELD(_pickupCooldownSound);
    FIELD(_droneExplosionSound);
    FIELD(_goreHitSound);
    FIELD(_goreDissolveSound);
    FIELD(_enemyCriticalHitSound);
    FIELD(_enemyWeakpointHitSound);
    FIELD(_enemyCriticalWeakpointHitSound);
    FIELD(_surfaceMaterialImpactsSounds);
    FIELD(_defaultSurfaceMaterialImpactSoundNames);
    FIELD(_defaultSurfaceMaterialImpactSoundVolumes);
    // Finish and AudioManager::Initialize call through each entry without a null check, so gaps
    // are ruled out here, unlike in the surface impacts.
    FIELD(_interfaceSounds).NoGaps();
}

void AudioSettings::Finish(AssetProblems& problems) {
    // Indexes both lists by the length of the minima, so they must be equally long. Equal
    // distances fail too: 5 and 5 is rejected.
    for (size_t i = 0; i < _minDistances.size(); ++i)
        problems.Require(_minDistances[i] < _maxDistances[i], "maxDistances", "each must exceed its minimum");
    // Groups that are not persistent are removed at a scene change, and nothing initialises the
    // interface sounds a second time, so they would fall silent after the first one.
    for (const AudioData* sound : _interfaceSounds)
        problems.Require(sound->IsPersistent(), "interfaceSounds", sound->AssetName() + " must be persistent");
    // May be left unset, but once set it has to be a loop.
    problems.Require(!_progressSound || _progressSound->IsLooping(), "progressSound", "must loop");
}

} // namespace halvorn
