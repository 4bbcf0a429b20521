#pragma once

#include "core/utils/FloatRange.h"
#include "engine/assets/Asset.h"
#include "engine/audio/PlayOptions.h"
#include "engine/audio/VoiceHandle.h"
#include "engine/audio/synth/SoundRecipe.h"

#include <span>
#include <string>
#include <vector>

namespace halvorn {

/// How far a sound carries; `AudioSettings` gives the distances.
NAMED_ENUM(AudioDistanceType, CloseRange = 0, MediumRange, FarRange, Everywhere);

/// How the least time between two plays of a sound is found.
NAMED_ENUM(MinDelayBetweenType, None = 0, LengthByVoices, QuarterAverageLength, HalfAverageLength, Value);

/// One sound of the game: its clips, and how many voices play them, how loud and how high. Other assets refer to it by
/// name, so one sound has many owners. It is silent until it has been initialised, which makes its group in the mixer.
class AudioData : public Asset {
public:
    /// Gathers the clips and registers the sound group. Once it is initialised, it registers the group again only
    /// when a scene change has removed it.
    void InitializeAssetCatalog();
    /// Drops the clips, so that it is silent until it is initialised again, and forgets its users. Its owners let go
    /// together as a scene is left and take it up again as the next one loads, and its users count anew from there.
    void Release();
    /// Counts one more user; each after the first adds voices.
    void AddUser();

    // Plays draw their pitch from the range. Delays are seconds. The handle is empty when nothing plays.

    void PlaySoundAndForget(float volumeMultiplier = 1, float delay = 0) { PlaySound(volumeMultiplier, delay); }
    void PlayShootSoundAndForget(float volumeMultiplier, float addedPitch, float delay);
    VoiceHandle PlaySound(float volumeMultiplier = 1, float delay = 0);
    VoiceHandle PlaySound3DAtTransform(SceneObject& transform, float volumeMultiplier = 1);
    void PlaySound3DAtVector3AndForget(Vec3 position, float volumeMultiplier = 1, float delay = 0);
    void PlayShootSound3DAtVector3AndForget(Vec3 position, float volumeMultiplier, float addedPitch, float delay);
    VoiceHandle PlaySound3DAtVector3(Vec3 position, float volumeMultiplier = 1, float delay = 0);
    VoiceHandle PlaySound3DAtVector3(Vec3 position, float volumeMultiplier, float pitchMultiplier, float delay);

    bool IsInitialized() const { return _isInitialized; }
    /// The name of its sound group. One left empty is named after its first clip when it is initialised.
    const std::string& Id() const { return _id; }
    int Voices() const { return _voices; }
    int MaxVoices() const { return _maxVoices; }
    AudioDistanceType DistanceType() const { return _distanceType; }
    std::span<SoundRecipe* const> References() const { return _references; }
    /// Every variation of every reference; none unless it is initialised.
    std::span<const AudioClip> Clips() const;
    float AverageLength() const { return _averageLength; }
    bool IsPersistent() const { return _isPersistent; }
    bool IsLooping() const { return _isLooping; }
    FloatRange Pitch() const { return _pitch; }
    /// Half of what plays use: the ceiling for a sound that is faded in by hand.
    float Volume() const { return _volume * 0.5f; }
    /// Seconds; negative for no limit.
    float MinDelayBetweenPlaySound() const;

    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;
    void Verify(AssetProblems& problems) override;

private:
    bool LoadClips();
    void RepairId();
    /// The id that an empty one is given: the first clip's name up to its last underscore.
    std::string IdFromFirstClip() const;
    bool CanPlay() const { return _isInitialized && !_clips.empty(); }
    bool HasGroup() const;
    void CreateSound(std::string_view failure);
    /// The options' volume and pitch are multipliers.
    VoiceHandle Play(PlayOptions options, float addedPitch = 0);

    std::string _id;
    std::vector<SoundRecipe*> _references;
    int _voices = 1;
    int _maxVoices = 10;
    float _volume = 1;
    FloatRange _pitch{1, 1};
    bool _isPersistent = false;
    bool _isLooping = false;
    AudioDistanceType _distanceType = AudioDistanceType::MediumRange;
    MinDelayBetweenType _minDelayBetweenType = MinDelayBetweenType::LengthByVoices;
    float _minDelayBetweenPlaySound = 0.3f;

    bool _isInitialized = false;
    int _userCount = 0;
    std::vector<AudioClip> _clips;
    float _averageLength = 0;
};

} // namespace halvorn
