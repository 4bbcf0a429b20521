#pragma once

#include "engine/animation/KeyPose.h"
#include "engine/animation/Pose.h"
#include "engine/assets/Asset.h"

#include <string>

namespace halvorn {

class Model;

/// A movement, written as key poses on the bones of a rig (see docs/content.md). It holds only departures from the
/// rest pose, so every figure with those bone names can play it, whatever its proportions.
class AnimationClip : public Asset {
public:
    void Describe(Fields& fields) override;
    void Finish(AssetProblems& problems) override;

    /// In seconds.
    float Length() const { return _length; }
    /// A clip that does not loop holds its last pose.
    bool IsLooping() const { return _loop; }
    const Skeleton& Rig() const;

    /// Writes the pose of each bone of the rig. The phase counts whole lengths of the clip.
    void Sample(float phase, std::span<BonePose> pose) const;
    /// Whether a bone of the rig ever leaves its rest.
    bool Moves(int bone) const;

private:
    std::vector<KeyedBone> ReadPose(AssetProblems& problems, std::string_view field, std::string_view text) const;
    void Vary(const std::vector<KeyedBone>& plus);
    void CloseEnds(const std::vector<KeyedBone>& stance);
    Vec3 Interpolate(size_t from, float share, size_t bone, Vec3 KeyedBone::*channel) const;
    Vec3 Slope(size_t key, size_t bone, Vec3 KeyedBone::*channel) const;

    const Model* _rig = nullptr;
    float _length = 1;
    bool _loop = false;
    bool _mirrored = false;
    bool _reversed = false;
    /// The pose that the first key, and every "rest", starts from.
    std::string _stance;
    /// Added to every key.
    std::string _plus;
    /// Turns that build up evenly over the whole clip, for rotors and wheels.
    std::string _spin;
    std::vector<std::string> _keys;

    /// At least two, from phase 0 to 1.
    std::vector<KeyPose> _poses;
    std::vector<KeyedBone> _spins;
};

} // namespace halvorn
