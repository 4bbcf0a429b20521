/*
 * Expands a sound's recipes into clips, has AudioManager make a mixer group for them, and starts
 * voices in that group. Loading settles the clips first, then the id, then the group, because the
 * id may come from a clip and the group is found by the id. Every play variant ends in the private
 * Play, which returns an empty handle until the sound is initialised and has clips. Release drops
 * the clips and the user count but leaves the group to the scene change.
 */
#include "core/audio/AudioData.h"

#include "core/audio/AudioManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"

namespace halvorn {
namespace {

constexpr char RegisterFailure[] = "Exception on register sound with id ";

} // namespace

void AudioData::InitializeAssetCatalog() {
    if (_isInitialized) {
        // A reload keeps its sounds without releasing them, yet its scene change took away the groups that do not
        // persist. Left so, the reloaded level would be silent.
        if (!_clips.empty() && !HasGroup()) {
            // Users that register again count from the start: the first one only takes up the
            // rebuilt group, and each later one adds voices once more.
            _userCount = 0;
            CreateSound(RegisterFailure);
        }
        return;
    }
    // A broken reference leaves the sound uninitialised, so it stays silent and a later call tries
    // again.
    if (!LoadClips())
        return;
    RepairId();
    if (!_clips.empty())
        CreateSound(RegisterFailure);
    // Also reached without references: such a sound counts as initialised, but has no group and
    // cannot play.
    _isInitialized = true;
}

bool AudioData::LoadClips() {
    _clips.clear();
    float totalLength = 0;
    for (const SoundRecipe* recipe : _references) {
        if (!recipe) {
            // The id may still be empty here, as it is repaired from the clips, so a sound without one goes by the
            // name its author gave it.
            Log::Error("Disabling sound after broken reference on audio data {}", _id.empty() ? AssetName() : _id);
            _clips.clear();
            return false;
        }
        for (int variation = 0; variation < recipe->Variations; ++variation) {
            _clips.push_back({recipe, variation});
            totalLength += recipe->Length();
        }
    }
    // Each variation weighs as much as any other: a 1 s recipe with three variations and a 2 s
    // recipe with one average 5 / 4 = 1.25 s. Without clips the result is 0, which avoids a
    // division by zero.
    _averageLength = _clips.empty() ? 0 : totalLength / static_cast<float>(_clips.size());
    return true;
}

void AudioData::RepairId() {
    if (!_id.empty() || _clips.empty())
        return;
    _id = IdFromFirstClip();
    Log::Warning("Audio data is missing id! After fix: {}", _id);
}

// Reads the references and not the clips, because Verify needs the id of sounds that may not be
// loaded.
std::string AudioData::IdFromFirstClip() const {
    if (_references.empty() || !_references.front())
        return {};
    const std::string clipName = AudioClip{_references.front(), 0}.Name();
    // "hit_metal_2" becomes "hit_metal"; a name without an underscore is kept whole, as rfind then
    // returns npos.
    return clipName.substr(0, clipName.rfind('_'));
}

void AudioData::Release() {
    _clips.clear();
    _isInitialized = false;
    _userCount = 0;
}

bool AudioData::HasGroup() const {
    return AudioMixer::Instance() && AudioMixer::Instance()->FindGroup(Id());
}

void AudioData::AddUser() {
    // The order matters: a sound that cannot play must not raise the count. The first user makes
    // do with the group's own voices, and the second is the first to add more.
    if (CanPlay() && ++_userCount > 1)
        CreateSound("Exception on add user sound with id ");
}

// A standard exception is logged and goes no further, so one bad sound does not stop the load.
// Without a manager, nothing is registered.
void AudioData::CreateSound(std::string_view failure) {
    try {
        if (AudioManager* manager = AudioManager::Instance())
            manager->CreateSound(*this);
    } catch (const std::exception&) {
        Log::Error("{}{}", failure, Id());
    }
}

VoiceHandle AudioData::Play(PlayOptions options, float addedPitch) {
    if (!CanPlay() || !AudioMixer::Instance())
        return {};
    options.Volume *= _volume;
    // The range multiplies and the added pitch comes after it, so a shot's shift is the same
    // whatever was drawn: 1 * 1.05 + 0.1 = 1.15.
    options.Pitch = options.Pitch * _pitch.GetRandomValueInRange() + addedPitch;
    return AudioMixer::Instance()->Play(Id(), options);
}

void AudioData::PlayShootSoundAndForget(float volumeMultiplier, float addedPitch, float delay) {
    Play({.Volume = volumeMultiplier, .Delay = delay}, addedPitch);
}

VoiceHandle AudioData::PlaySound(float volumeMultiplier, float delay) {
    return Play({.Volume = volumeMultiplier, .Delay = delay});
}

VoiceHandle AudioData::PlaySound3DAtTransform(SceneObject& transform, float volumeMultiplier) {
    return Play({.Volume = volumeMultiplier, .Follow = &transform});
}

void AudioData::PlaySound3DAtVector3AndForget(Vec3 position, float volumeMultiplier, float delay) {
    PlaySound3DAtVector3(position, volumeMultiplier, delay);
}

void AudioData::PlayShootSound3DAtVector3AndForget(Vec3 position, float volumeMultiplier, float addedPitch,
                                                   float delay) {
    Play({.Volume = volumeMultiplier, .Delay = delay, .Position = position}, addedPitch);
}

VoiceHandle AudioData::PlaySound3DAtVector3(Vec3 position, float volumeMultiplier, float delay) {
    // The 1 is the pitch multiplier and also selects the overload with four parameters; with three
    // arguments this would call itself.
    return PlaySound3DAtVector3(position, volumeMultiplier, 1, delay);
}

VoiceHandle AudioData::PlaySound3DAtVector3(Vec3 position, float volumeMultiplier, float pitchMultiplier, float delay) {
    return Play({.Volume = volumeMultiplier, .Pitch = pitchMultiplier, .Delay = delay, .Position = position});
}

std::span<const AudioClip> AudioData::Clips() const {
    return _clips;
}

float AudioData::MinDelayBetweenPlaySound() const {
    switch (_minDelayBetweenType) {
    // Spreads the voices over one average length: 1.2 s and 4 voices give 0.3 s. The field's
    // minimum of 1 voice keeps the divisor above zero.
    case MinDelayBetweenType::LengthByVoices: return _averageLength / static_cast<float>(_voices);
    case MinDelayBetweenType::QuarterAverageLength: return _averageLength * 0.25f;
    case MinDelayBetweenType::HalfAverageLength: return _averageLength * 0.5f;
    case MinDelayBetweenType::Value: return _minDelayBetweenPlaySound;
    case MinDelayBetweenType::None: break;
    }
    return -1;
}

void AudioData::Describe(Fields& fields) {
    FIELD(_id);
    FIELD(_references);
    FIELD(_voices).Min(1);
    FIELD(_maxVoices).Min(1);
    FIELD(_volume).Range(0, 1);
    FIELD(_pitch);
    FIELD(_isPersistent);
    FIELD(_isLooping);
    FIELD(_distanceType);
    FIELD(_minDelayBetweenType);
    FIELD(_minDelayBetweenPlaySound).Min(0);
}

void AudioData::Finish(AssetProblems& problems) {
    // Equal ends are accepted, so a fixed pitch such as the default 1 to 1 passes.
    problems.Require(_pitch.min > 0 && _pitch.max >= _pitch.min, "pitch", "must be a rising range above 0");
}

void AudioData::Verify(AssetProblems& problems) {
    int clips = 0;
    for (const SoundRecipe* recipe : _references) {
        problems.Require(recipe != nullptr, "references", "has a gap");
        clips += recipe ? recipe->Variations : 0;
        problems.Require(!recipe || _isLooping == (recipe->Loop > 0), "isLooping", "must agree with the recipe's loop");
    }
    // The smaller count decides: 4 voices with a maximum of 2 fail for 3 clips.
    problems.Require(std::min(_voices, _maxVoices) >= clips, "voices", "a clip without a voice never plays");
    // Ids are compared as they will be after the repair, so two sounds with empty ids clash if
    // their first clips share a name up to the last underscore. A shared id would mean a shared
    // group.
    const auto idOf = [](const AudioData& sound) { return sound._id.empty() ? sound.IdFromFirstClip() : sound._id; };
    const std::string id = idOf(*this);
    for (const AudioData* other : AssetCatalog::Instance()->All<AudioData>()) {
        if (other != this && idOf(*other) == id)
            problems.Add("id", fmt::format("\"{}\" is also the id of {}", id, other->AssetName()));
    }
}

} // namespace halvorn
