#pragma once

#include "engine/math/Vector.h"

#include <array>

namespace halvorn {

class Asset;
class CrowdModel;

/// What one figure of a crowd is playing: up to four weighted clips, and the clip that it is fading away from.
/// Clips are named by the assets they were baked from; null, or one that the model lacks, is left out.
class CrowdAnimator {
public:
    static constexpr int TrackCount = 4;
    using Clips = std::array<const Asset*, TrackCount>;
    using Numbers = std::array<float, TrackCount>;

    explicit CrowdAnimator(const CrowdModel& model) : _model(&model) {}

    /// Plays one clip. With a negative start time, a clip that is playing goes on and any other starts at 0.
    void StartAnimation(const Asset* clip, float startTime = -1, float speed = 1, float transitionTime = 0);
    /// Plays a blend. Without start times each clip behaves as for a negative one; without speeds they are 1.
    void StartBlend(Vec4 weights, const Clips& clips, const Numbers* startTimes, const Numbers* speeds,
                    float transitionTime);
    /// Moves a clip's playing position. For a clip that is not playing, this is where it starts next.
    void SetClipTime(const Asset* clip, float time);
    void SetAnimationSpeed(float speed);
    void SetAnimationSpeeds(const Numbers& speeds);

    /// Makes the next start a cut. A place that was hidden must not fade in from its last occupant's pose.
    void SkipNextTransition() { _skipsTransition = true; }

    void Advance(float deltaTime);
    /// The clip with the most weight, or null, and its playing position in seconds.
    const Asset* CurrentClip() const;
    float CurrentTime() const { return Heaviest().Time; }
    /// The four heaviest frames of the model, heaviest first; the weights sum to 1.
    void Sample(Vec4& frames, Vec4& weights) const;

private:
    struct Track {
        int Clip = -1;
        float Time = 0;
        float Speed = 1;
        float Weight = 0;
    };

    const Track& Heaviest() const;
    float ResumeTime(int clip) const;
    void Advance(Track& track, float deltaTime) const;

    const CrowdModel* _model;
    std::array<Track, TrackCount> _tracks;
    /// Its weight falls from 1 to 0 during a transition, and the tracks share the rest.
    Track _fading;
    float _fadePerSecond = 0;
    bool _skipsTransition = false;
    /// The position set for a clip that is not playing.
    Track _cued;
};

} // namespace halvorn
