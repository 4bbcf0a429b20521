/*
 * Plays up to four weighted clips for a figure and reduces them, with the clip being faded out, to
 * four model frames. A start finds each clip's position, moves what was mostly visible to _fading
 * and then replaces the tracks. Advance moves the positions and lowers the fade; Sample reads the
 * result without changing it.
 */
#include "engine/graphics/CrowdAnimator.h"

#include "engine/graphics/CrowdModel.h"

#include <algorithm>

namespace halvorn {

void CrowdAnimator::StartAnimation(const Asset* clip, float startTime, float speed, float transitionTime) {
    const Numbers startTimes{startTime};
    const Numbers speeds{speed};
    StartBlend({1, 0, 0, 0}, {clip}, &startTimes, &speeds, transitionTime);
}

void CrowdAnimator::StartBlend(Vec4 weights, const Clips& clips, const Numbers* startTimes, const Numbers* speeds,
                               float transitionTime) {
    // Built apart from _tracks, because ResumeTime still has to read the old tracks and the cue. A
    // clip that is not found leaves its track empty, with clip -1 and no weight.
    std::array<Track, TrackCount> tracks;
    for (int i = 0; i < TrackCount; ++i) {
        const int clip = _model->FindClip(clips[i]);
        if (clip >= 0) {
            const float time = startTimes && (*startTimes)[i] >= 0 ? (*startTimes)[i] : ResumeTime(clip);
            tracks[i] = {clip, time, speeds ? (*speeds)[i] : 1, std::max(weights[i], 0.f)};
        }
    }
    if (std::exchange(_skipsTransition, false))
        transitionTime = 0;
    // Early in a transition the figure still looks like the clip that it is leaving, so that one goes on fading.
    const Track shown = _fading.Weight > 0.5f ? _fading : Heaviest();
    _fading = shown;
    // The fade starts again from full weight. Interrupted at 0.7, the old clip returns to 1; at
    // 0.3 the heaviest track takes its place. With nothing visible before, there is no fade.
    _fading.Weight = transitionTime > 0 && shown.Weight > 0 ? 1 : 0;
    _fadePerSecond = transitionTime > 0 ? 1 / transitionTime : 0;
    _tracks = tracks;
    _cued = {};
}

float CrowdAnimator::ResumeTime(int clip) const {
    // A cued position goes before the one that a playing track has reached.
    if (_cued.Clip == clip)
        return _cued.Time;
    // A clip that only rode along without weight was never seen, and so has not begun.
    for (const Track& track : _tracks)
        if (track.Clip == clip && track.Weight > 0)
            return track.Time;
    return 0;
}

void CrowdAnimator::SetClipTime(const Asset* source, float time) {
    _cued = {.Clip = _model->FindClip(source), .Time = time};
    for (Track& track : _tracks)
        if (track.Clip == _cued.Clip)
            track.Time = time;
}

void CrowdAnimator::SetAnimationSpeed(float speed) {
    SetAnimationSpeeds({speed, speed, speed, speed});
}

void CrowdAnimator::SetAnimationSpeeds(const Numbers& speeds) {
    for (int i = 0; i < TrackCount; ++i)
        _tracks[i].Speed = speeds[i];
}

void CrowdAnimator::Advance(float deltaTime) {
    for (Track& track : _tracks)
        Advance(track, deltaTime);
    if (_fading.Weight > 0) {
        Advance(_fading, deltaTime);
        // A transition of 0.25 seconds falls by 4 a second, so a step of 0.1 takes the weight from
        // 1 to 0.6.
        _fading.Weight = std::max(_fading.Weight - _fadePerSecond * deltaTime, 0.f);
    }
}

void CrowdAnimator::Advance(Track& track, float deltaTime) const {
    if (track.Clip < 0)
        return;
    const CrowdModel::Clip& clip = _model->Clips()[track.Clip];
    const float time = track.Time + track.Speed * deltaTime;
    // A looping clip of 2 seconds goes from 2.2 to 0.2, while any other stops at its ends, also
    // when played backwards. A time that is not finite is dropped, as it could never recover.
    if (std::isfinite(time))
        track.Time = clip.Loops && clip.Length > 0 ? Repeat(time, clip.Length) : Clamp(time, 0, clip.Length);
}

const CrowdAnimator::Track& CrowdAnimator::Heaviest() const {
    return *std::ranges::max_element(_tracks, {}, &Track::Weight);
}

const Asset* CrowdAnimator::CurrentClip() const {
    return Heaviest().Weight > 0 ? _model->Clips()[Heaviest().Clip].Source : nullptr;
}

void CrowdAnimator::Sample(Vec4& frames, Vec4& weights) const {
    std::array<Track, TrackCount + 1> all{_tracks[0], _tracks[1], _tracks[2], _tracks[3], _fading};
    const float tracksWeight = all[0].Weight + all[1].Weight + all[2].Weight + all[3].Weight;
    // The tracks share what the fade leaves: weights 3 and 1 beside a fade of 0.5 become 0.375 and
    // 0.125.
    for (int i = 0; i < TrackCount && tracksWeight > 0; ++i)
        all[i].Weight *= (1 - _fading.Weight) / tracksWeight;
    std::ranges::sort(all, std::greater(), &Track::Weight);

    for (int i = 0; i < TrackCount; ++i) {
        weights[i] = all[i].Weight;
        // An empty track has clip -1 and no weight, so it must not be looked up.
        frames[i] = all[i].Weight > 0 ? _model->FrameAt(all[i].Clip, all[i].Time) : 0;
    }
    const float total = Dot(weights, Vec4(1));
    // The lightest of the five was dropped, so the rest are scaled back to a sum of 1. With no
    // weight at all, frame 0 is shown in full.
    weights = total > 0 ? weights / total : Vec4(1, 0, 0, 0);
}

} // namespace halvorn
