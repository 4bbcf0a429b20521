/*
 * Plays clips through a CrossFade and writes the mixed pose to the bound scene objects. Blend
 * chooses what plays, Step moves weights and phases and then has PoseBones apply them, and Update
 * feeds Step the frame time. The fade holds indices into the clip list, which only grows, so clips
 * may be added while others play.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/models/Skeleton.h"

#include <algorithm>

namespace halvorn {

void ClipPlayer::Settings::Describe(Fields& fields) {
    FIELD(_clips);
    FIELD(_autoPlay);
    if (std::ranges::any_of(_clips, [](const auto& entry) { return !entry.second; })) {
        fields.Fail("clips", "has a name without a clip");
    }
    if (!_autoPlay.empty() && !_clips.contains(_autoPlay)) {
        fields.Fail("autoPlay", "is not one of the clips");
    }
}

ClipPlayer::ClipPlayer(const Settings& settings) : ClipPlayer() {
    for (const auto& [name, clip] : settings._clips) {
        AddClip(name, *clip);
    }
    Play(settings._autoPlay);
}

void ClipPlayer::AddClip(std::string name, const AnimationClip& clip) {
    // Poses are indexed by the bones of one rig, so clips must share the very same Skeleton
    // object; the first clip decides which.
    if (!_clips.empty() && &clip.Rig() != &_clips.front().Clip->Rig()) {
        Log::Error("The clip {} is for another rig than {}", clip.AssetName(), _clips.front().Clip->AssetName());
        return;
    }
    _clips.push_back({std::move(name), &clip});
    for (int bone = 0; bone < clip.Rig().Count(); ++bone) {
        if (clip.Moves(bone) && std::ranges::count(_movedBones, bone) == 0) {
            _movedBones.push_back(bone);
        }
    }
}

bool ClipPlayer::Blend(std::string_view name, float seconds) {
    const int index = Find(name);
    if (index >= 0 && !IsPlaying(name)) {
        // Before the first clip the current index is -1. A fade would keep that entry for Step to
        // look up, so the first clip cuts in at once.
        const bool hasPose = _playing.Current().Index >= 0;
        _playing.Start(index, hasPose ? seconds : 0);
        _isPlaying = true;
    }
    return index >= 0;
}

float ClipPlayer::Length(std::string_view name) const {
    const int index = Find(name);
    return index < 0 ? 0 : _clips[index].Clip->Length();
}

float ClipPlayer::Time(std::string_view name) const {
    // The phase of a looping clip keeps counting, so with a length of 2 s a phase of 1.25 gives
    // 2.5 s.
    return Find(name) == _playing.Current().Index ? _playing.Current().Phase * Length(name) : 0;
}

void ClipPlayer::SetTime(std::string_view name, float seconds) {
    if (IsPlaying(name)) {
        _playing.Current().Phase = seconds / Length(name);
    }
}

void ClipPlayer::SetSpeed(std::string_view name, float speed) {
    if (const int index = Find(name); index >= 0) {
        _clips[index].Speed = speed;
    }
}

void ClipPlayer::Step(float seconds) {
    if (!_isPlaying) {
        return;
    }
    _playing.Advance(seconds);
    for (CrossFade::Entry& playing : _playing.Entries()) {
        const Entry& entry = _clips[playing.Index];
        // At speed 2, a clip of 4 s gains 0.05 in a step of 0.1 s. A clip that does not loop waits
        // at its end while it fades out.
        playing.Phase += seconds * entry.Speed / entry.Clip->Length();
        playing.Phase = entry.Clip->IsLooping() ? playing.Phase : Clamp01(playing.Phase);
    }
    PoseBones();

    const Entry& current = _clips[_playing.Current().Index];
    // Clamp01 lands exactly on the end, so a plain comparison will do. It comes after PoseBones so
    // that the last pose is still written. Backwards the end is 0, where Blend also starts a clip,
    // so SetTime has to move it on first.
    const float lastPhase = current.Speed < 0 ? 0 : 1;
    _isPlaying = current.Clip->IsLooping() || _playing.IsFading() || _playing.Current().Phase != lastPhase;
}

void ClipPlayer::Start() {
    if (!_clips.empty()) {
        Prepare();
    }
}

void ClipPlayer::Update() {
    Step(Clock::Delta());
}

int ClipPlayer::Find(std::string_view name) const {
    const auto found = std::ranges::find(_clips, name, &Entry::Name);
    return found == _clips.end() ? -1 : static_cast<int>(found - _clips.begin());
}

// Needs at least one clip: Start checks for that, and Step gets here only once Blend has found
// one.
void ClipPlayer::Prepare() {
    const Skeleton& rig = _clips.front().Clip->Rig();
    if (!_binding.IsBound()) {
        _binding.Bind(rig, Owner());
    }
    _mixer.Begin(rig.Count());
}

void ClipPlayer::PoseBones() {
    Prepare();
    for (const CrossFade::Entry& playing : _playing.Entries()) {
        _mixer.Add(*_clips[playing.Index].Clip, playing.Phase, playing.Weight);
    }
    for (const int bone : _movedBones) {
        _binding.Apply(bone, _mixer.Mix()[bone]);
    }
}

} // namespace halvorn
