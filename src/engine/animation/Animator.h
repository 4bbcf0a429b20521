#pragma once

#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/BoneBinding.h"
#include "engine/animation/CrossFade.h"
#include "engine/animation/PoseMixer.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace halvorn {

class AnimatorController;
class Fields;

enum class HandGoal { Left, Right };

/// Plays a controller on the bones below its object, found by name. Parameters and layers that the controller lacks
/// read as zero and ignore writes.
class Animator : public Component {
public:
    struct Settings {
        const AnimatorController* _controller = nullptr;
        /// For a figure that is put together after it wakes: see BuildAvatar.
        bool _waitsForAvatar = false;

        void Describe(Fields& fields);
    };

    explicit Animator(const Settings& settings);

    const AnimatorController* Controller() const { return _controller; }
    /// Starts another controller afresh: its parameters at zero, its layers in their first states at their own weights.
    void SetController(const AnimatorController* controller);

    /// Takes the bones that are below the object now, where they are now, as the figure to move. With "waitsForAvatar"
    /// no bone is touched before this; otherwise the first step does it.
    void BuildAvatar(std::string name = {});
    const std::string& AvatarName() const { return _avatarName; }

    float GetFloat(std::string_view name) const { return _parameters.Get(name); }
    void SetFloat(std::string_view name, float value) { _parameters.Set(name, value); }
    /// Moves towards the value, closing about two thirds of the gap in each damping time.
    void SetFloat(std::string_view name, float value, float dampingTime, float deltaTime);
    bool GetBool(std::string_view name) const { return _parameters.Get(name) != 0; }
    void SetBool(std::string_view name, bool value) { _parameters.Set(name, value ? 1 : 0); }
    /// A trigger stays set until a transition takes it.
    void SetTrigger(std::string_view name) { SetBool(name, true); }
    void ResetTrigger(std::string_view name) { SetBool(name, false); }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    float LayerWeight(int layer) const { return HasLayer(layer) ? _layers[static_cast<size_t>(layer)].Weight : 0; }
    /// Clamped to 0..1.
    void SetLayerWeight(int layer, float weight);
    bool IsInTransition(int layer) const;
    std::string_view CurrentState(int layer) const;
    /// Plays the layer's current state from its beginning, with nothing else fading.
    void RestartState(int layer);

    /// With root motion, the steps that the hips take across the floor move the whole object instead.
    bool AppliesRootMotion() const { return _appliesRootMotion; }
    void SetAppliesRootMotion(bool applies);

    /// Turns a hand so that its fingers lie along the rotation's +z, in world space. It holds for one step: call it
    /// from OnInverseKinematics.
    void SetHandGoal(HandGoal hand, Quat rotation, float weight);

    /// Advances by any time and poses the bones at once, enabled or not.
    void Step(float seconds);

    /// Raised in every step, once the clips have posed the bones.
    Event<> OnInverseKinematics;

protected:
    void Update() override;

private:
    struct Layer {
        CrossFade Playing;
        float Weight = 1;
    };

    bool HasLayer(int layer) const { return layer >= 0 && layer < LayerCount(); }
    void ComposePose();
    void MoveRoot();

    const AnimatorController* _controller = nullptr;
    bool _waitsForAvatar;
    bool _appliesRootMotion = false;

    std::string _avatarName;
    AnimatorParameters _parameters;
    std::vector<Layer> _layers;
    BoneBinding _binding;
    PoseMixer _mixer;
    std::vector<BonePose> _pose;
    /// How far root motion has carried the object, in the rig's units.
    Vec3 _travelled{0};
};

} // namespace halvorn
