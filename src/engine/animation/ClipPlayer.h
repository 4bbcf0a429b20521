#pragma once

#include "engine/animation/BoneBinding.h"
#include "engine/animation/CrossFade.h"
#include "engine/animation/PoseMixer.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>

namespace halvorn {

class Fields;

/// Plays named clips on the bones below its object: a chest's lid, a gate, a turret. Bones that none of its clips
/// moves are left to other code, and a finished clip leaves its last pose. Unknown names are ignored.
class ClipPlayer : public Component {
public:
    struct Settings {
        std::map<std::string, const AnimationClip*> _clips;
        /// The clip that plays from the start, if any.
        std::string _autoPlay;

        void Describe(Fields& fields);
    };

    ClipPlayer() : Component(UpdateStage::Animation, LateStage::Never) {}
    explicit ClipPlayer(const Settings& settings);

    /// Adds a clip at run time. All clips of a player are for one rig; one for another is logged and left out.
    void AddClip(std::string name, const AnimationClip& clip);

    /// Plays a clip from its beginning, unless it is playing already; false when there is none of that name.
    bool Play(std::string_view name) { return Blend(name, 0); }
    /// The same, taking over from what is playing within so many seconds.
    bool Blend(std::string_view name, float seconds = 0.3f);
    /// Freezes the pose as it is.
    void Stop() { _isPlaying = false; }
    bool IsPlaying() const { return _isPlaying; }
    bool IsPlaying(std::string_view name) const { return _isPlaying && Find(name) == _playing.Current().Index; }

    /// In seconds at speed 1.
    float Length(std::string_view name) const;
    /// How far into it the current clip is, in seconds at speed 1; 0 for any other.
    float Time(std::string_view name) const;
    /// Moves the position of the clip that is playing.
    void SetTime(std::string_view name, float seconds);
    void SetSpeed(std::string_view name, float speed);

    /// Advances by any time and poses the bones at once, enabled or not.
    void Step(float seconds);

protected:
    /// Binds the bones and makes room for their poses, so that a clip first played mid-fight asks the heap for nothing.
    void Start() override;
    void Update() override;

private:
    struct Entry {
        std::string Name;
        const AnimationClip* Clip = nullptr;
        float Speed = 1;
    };

    int Find(std::string_view name) const;
    /// Binds the bones, unless they are bound, and readies the mixer for a pose.
    void Prepare();
    void PoseBones();

    std::vector<Entry> _clips;
    bool _isPlaying = false;
    CrossFade _playing;
    BoneBinding _binding;
    std::vector<int> _movedBones;
    PoseMixer _mixer;
};

} // namespace halvorn
