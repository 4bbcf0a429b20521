/*
 * Turns authored text into key poses and samples them at a phase. Finish prepares _poses and
 * _spins once, and Sample then finds the two keys around the phase and blends each bone's move,
 * turn and size between them. Sampling relies on the keys being in ascending phase order and on
 * CloseEnds having supplied both ends.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/Fields.h"
#include "engine/models/LineReader.h"
#include "engine/models/Model.h"

#include <algorithm>

namespace halvorn {
namespace {

float Ease(Easing easing, float share) {
    switch (easing) {
    case Easing::In: return share * share;
    case Easing::Out: return 1 - Square(1 - share);
    // Stays 0 until the share reaches 1, so the pose jumps on arrival at the key.
    case Easing::Step: return std::floor(share);
    case Easing::Linear:
    // Smooth passes through unchanged because Interpolate shapes that curve itself, using the
    // neighbouring keys.
    case Easing::Smooth: break;
    }
    return share;
}

/// The harmonic mean of two slopes, and zero where they disagree: a curve through the keys then never overshoots.
float Agree(float a, float b) {
    // Slopes 1 and 3 give 1.5, while 1 and -1 give 0. The test also keeps a zero sum out of the
    // division.
    return a * b > 0 ? 2 * a * b / (a + b) : 0;
}

} // namespace

void AnimationClip::Describe(Fields& fields) {
    FIELD(_rig).Required();
    FIELD(_length).Positive();
    FIELD(_loop);
    FIELD(_mirrored);
    FIELD(_reversed);
    FIELD(_stance);
    FIELD(_plus);
    FIELD(_spin);
    FIELD(_keys);
}

void AnimationClip::Finish(AssetProblems& problems) {
    const std::vector<KeyedBone> stance = ReadPose(problems, "stance", _stance);
    for (size_t i = 0; i < _keys.size(); ++i) {
        ReportLineErrors(problems, fmt::format("keys[{}]", i), [&] {
            LineReader line(_keys[i]);
            _poses.push_back(KeyScript::ReadKey(line, Rig(), stance, _poses));
        });
    }
    // The ends are added before Vary so that they too receive the "plus" changes and the
    // mirroring. The spins must also be read by then, as Vary mirrors them.
    CloseEnds(stance);
    _spins = ReadPose(problems, "spin", _spin);
    Vary(ReadPose(problems, "plus", _plus));
}

const Skeleton& AnimationClip::Rig() const {
    return _rig->Bones();
}

void AnimationClip::Sample(float phase, std::span<BonePose> pose) const {
    // Phase 2.25 becomes 0.25 in a loop and 1 otherwise; reversing then turns 0.25 into 0.75.
    phase = _loop ? Repeat(phase, 1) : Clamp01(phase);
    phase = _reversed ? 1 - phase : phase;
    // The search leaves out the first and last key, so `next` always has a key before it and is
    // never the end. With keys at 0, 0.5 and 1, phase 0.2 lies between the first two with share
    // 0.4, and phase 1 lands on the last key.
    const auto next = std::ranges::upper_bound(_poses.begin() + 1, _poses.end() - 1, phase, {}, &KeyPose::Phase);
    const auto from = static_cast<size_t>(next - _poses.begin() - 1);
    const float share = InverseLerp(_poses[from].Phase, next->Phase, phase);
    for (size_t bone = 0; bone < _spins.size(); ++bone) {
        pose[bone] = {Interpolate(from, share, bone, &KeyedBone::Move),
                      Euler(Interpolate(from, share, bone, &KeyedBone::Turn) + _spins[bone].Turn * phase),
                      Interpolate(from, share, bone, &KeyedBone::Size)};
    }
}

bool AnimationClip::Moves(int bone) const {
    return _spins[bone] != KeyedBone() ||
           std::ranges::any_of(_poses, [&](const KeyPose& key) { return key.Bones[bone] != KeyedBone(); });
}

std::vector<KeyedBone> AnimationClip::ReadPose(AssetProblems& problems, std::string_view field,
                                               std::string_view text) const {
    std::vector<KeyedBone> bones(Rig().Count());
    ReportLineErrors(problems, field, [&] {
        LineReader line(text);
        KeyScript::ReadChanges(line, Rig(), bones);
    });
    return bones;
}

/// A clip begins in its stance unless it has a key at 0. Without a key at 1, a loop returns to its beginning and any
/// other clip holds its last key.
void AnimationClip::CloseEnds(const std::vector<KeyedBone>& stance) {
    if (_poses.empty() || _poses.front().Phase > 0) {
        _poses.insert(_poses.begin(), {.Bones = stance});
    }
    // Runs after the insertion above, which guarantees a first key to copy. The copy brings its
    // Ease along, and that shapes the closing span.
    if (_poses.back().Phase < 1) {
        KeyPose last = _loop ? _poses.front() : _poses.back();
        last.Phase = 1;
        _poses.push_back(std::move(last));
    }
}

void AnimationClip::Vary(const std::vector<KeyedBone>& plus) {
    for (KeyPose& key : _poses) {
        for (size_t bone = 0; bone < plus.size(); ++bone) {
            key.Bones[bone].Move += plus[bone].Move;
            key.Bones[bone].Turn += plus[bone].Turn;
            key.Bones[bone].Size *= plus[bone].Size;
        }
        // Mirroring follows the additions, so "plus" is written for the unmirrored side.
        if (_mirrored) {
            key.Bones = KeyScript::Mirrored(key.Bones, Rig());
        }
    }
    if (_mirrored) {
        _spins = KeyScript::Mirrored(_spins, Rig());
    }
}

Vec3 AnimationClip::Interpolate(size_t from, float share, size_t bone, Vec3 KeyedBone::*channel) const {
    const KeyPose& target = _poses[from + 1];
    const Vec3 start = _poses[from].Bones[bone].*channel;
    const Vec3 end = target.Bones[bone].*channel;
    // The easing belongs to the key being approached, not the one being left.
    if (start == end || target.Ease != Easing::Smooth) {
        return Lerp(start, end, Ease(target.Ease, share));
    }
    const float span = target.Phase - _poses[from].Phase;
    // Together with the smoothstep below, this forms a cubic Hermite curve. Slopes are per unit of
    // phase, hence the factor `span`; `share * (1 - share)` is zero at both ends, so the curve
    // meets the keys exactly.
    const Vec3 bend = Slope(from, bone, channel) * (1 - share) - Slope(from + 1, bone, channel) * share;
    return Lerp(start, end, SmoothStep(share)) + bend * (span * share * (1 - share));
}

Vec3 AnimationClip::Slope(size_t key, size_t bone, Vec3 KeyedBone::*channel) const {
    const size_t spans = _poses.size() - 1;
    if (!_loop && (key == 0 || key == spans)) {
        return Vec3(0);
    }
    const auto across = [&](size_t span) {
        return (_poses[span + 1].Bones[bone].*channel - _poses[span].Bones[bone].*channel) /
               (_poses[span + 1].Phase - _poses[span].Phase);
    };
    // The wrap gives a loop the same slope at its first and last key, so the seam is smooth: with
    // 3 spans, keys 0 and 3 both use spans 2 and 0.
    const Vec3 before = across((key + spans - 1) % spans);
    const Vec3 after = across(key % spans);
    return {Agree(before.x, after.x), Agree(before.y, after.y), Agree(before.z, after.z)};
}

} // namespace halvorn
