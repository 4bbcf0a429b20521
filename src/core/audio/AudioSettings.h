#pragma once

#include "engine/assets/Asset.h"

#include <array>
#include <string>
#include <vector>

namespace halvorn {

class AudioData;

/// The tuning of `AudioManager`, and the sounds that belong to no other asset. Any named sound may be absent.
class AudioSettings : public Asset {
public:
    /// Extra voices for the impact sound of the level's floor, which is heard far more often than the others.
    int _currentFloorImpactsSoundsExtraVoices = 10;
    /// Damps the voices added to a group, once for each registration it has had.
    float _multiAddReductionPower = 0.5f;
    /// By `AudioDistanceType`: full volume up to the minimum, nothing from the maximum on.
    std::array<float, 4> _minDistances{};
    std::array<float, 4> _maxDistances{};
    float _magazineFillAmountPitchRange = 0.2f;
    float _foleyPitchRange = 0.2f;
    float _foleyFillRate = 0.2f;

    AudioData* _stopShootSound = nullptr;
    AudioData* _dodgeSound = nullptr;
    AudioData* _shieldDownSound = nullptr;
    AudioData* _shieldUpSound = nullptr;
    AudioData* _actionNotReadySound = nullptr;
    AudioData* _actionDoubleOccuranceSound = nullptr;
    AudioData* _actionTrippleOccuranceSound = nullptr;
    AudioData* _actionNoCooldownSound = nullptr;
    AudioData* _chestOpeningSound = nullptr;
    AudioData* _progressSound = nullptr;
    AudioData* _winSound = nullptr;
    AudioData* _lostSound = nullptr;
    AudioData* _pickupScrapSound = nullptr;
    AudioData* _pickupHealthSound = nullptr;
    AudioData* _pickupAmmoSound = nullptr;
    AudioData* _pickupCooldownSound = nullptr;
    AudioData* _droneExplosionSound = nullptr;
    AudioData* _goreHitSound = nullptr;
    AudioData* _goreDissolveSound = nullptr;
    AudioData* _enemyCriticalHitSound = nullptr;
    AudioData* _enemyWeakpointHitSound = nullptr;
    AudioData* _enemyCriticalWeakpointHitSound = nullptr;

    /// By floor material.
    std::array<AudioData*, 10> _surfaceMaterialImpactsSounds{};
    std::vector<std::string> _defaultSurfaceMaterialImpactSoundNames;
    std::vector<float> _defaultSurfaceMaterialImpactSoundVolumes;

    /// Groups on the interface bus that exist from start-up on, and are played by their ids.
    std::vector<AudioData*> _interfaceSounds;

    /// The sounds that every level needs, in the order they are initialised.
    std::vector<AudioData*> GameSceneSounds() const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
};

} // namespace halvorn
