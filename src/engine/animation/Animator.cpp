/*
 * Runs a controller's layers and writes the blended pose to the bones of a figure. Each Step
 * advances the layers, composes one pose, optionally moves the object by the hips' travel, applies
 * the pose and then raises the event for hand corrections. The pose and the binding both follow
 * the controller's rig, so changing the controller renews them.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Fields.h"
#include "engine/base/Clock.h"
#include "engine/models/Skeleton.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace halvorn {

void Animator::Settings::Describe(Fields& fields) {
    FIELD(_controller);
    FIELD(_waitsForAvatar);
}

Animator::Animator(const Settings& settings)
    : Component(UpdateStage::Animation, LateStage::Never), _waitsForAvatar(settings._waitsForAvatar) {
    // Nothing is bound yet at this point, so SetController does not reach for Owner().
    SetController(settings._controller);
}

void Animator::SetController(const AnimatorController* controller) {
    _controller = controller;
    _parameters = controller ? controller->Parameters() : AnimatorParameters();
    _layers.clear();
    if (!controller) {
        return;
    }
    for (const AnimatorLayer& layer : controller->Layers()) {
        _layers.emplace_back().Weight = layer.StartWeight();
        _layers.back().Playing.Start(0, 0);
    }
    _pose.resize(controller->Rig().Count());
    // Rebinds only a figure that was bound before; otherwise BuildAvatar or the first step does
    // it.
    if (_binding.IsBound()) {
        _binding.Bind(controller->Rig(), Owner());
    }
}

void Animator::BuildAvatar(std::string name) {
    _avatarName = std::move(name);
    _waitsForAvatar = false;
    if (_controller) {
        _binding.Bind(_controller->Rig(), Owner());
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampingTime, float deltaTime) {
    // With equal damping and delta times, 1 - 1/e, or about 0.63, of the gap closes: from 0
    // towards 10 gives 6.3. The exponential makes two half steps equal one whole step. A damping
    // time of 0 sets the value at once and avoids the division.
    SetFloat(name, dampingTime > 0 ? Lerp(GetFloat(name), value, 1 - std::exp(-deltaTime / dampingTime)) : value);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (HasLayer(layer)) {
        _layers[layer].Weight = Clamp01(weight);
    }
}

bool Animator::IsInTransition(int layer) const {
    return HasLayer(layer) && _layers[layer].Playing.IsFading();
}

std::string_view Animator::CurrentState(int layer) const {
    return HasLayer(layer) ? _controller->Layers()[layer].StateName(_layers[layer].Playing.Current().Index) : "";
}

void Animator::RestartState(int layer) {
    if (HasLayer(layer)) {
        _layers[layer].Playing.Start(_layers[layer].Playing.Current().Index, 0);
    }
}

void Animator::SetAppliesRootMotion(bool applies) {
    _appliesRootMotion = applies;
    // From zero, the next MoveRoot hands the hips' whole current offset to the object.
    _travelled = Vec3(0);
}

void Animator::SetHandGoal(HandGoal hand, Quat rotation, float weight) {
    const bool isLeft = hand == HandGoal::Left;
    SceneObject* joint =
        _controller ? _binding.Find(_controller->Rig().Find(isLeft ? "LeftHand" : "RightHand")) : nullptr;
    if (joint) {
        // At rest the fingers point sideways, away from the body.
        joint->SetRotation(Slerp(joint->Rotation(), rotation * Euler(0, isLeft ? 90 : -90, 0), weight));
    }
}

void Animator::Step(float seconds) {
    if (!_controller) {
        return;
    }
    for (size_t i = 0; i < _layers.size(); ++i) {
        _controller->Layers()[i].Advance(_layers[i].Playing, _parameters, seconds);
    }
    // Waits until all layers have advanced, so that this call cannot clear a trigger between two
    // of them.
    _parameters.ConsumeTriggers();
    // A waiting figure still runs its states and transitions; only the posing is held back.
    if (_waitsForAvatar) {
        return;
    }
    if (!_binding.IsBound()) {
        _binding.Bind(_controller->Rig(), Owner());
    }
    ComposePose();
    // Must come before the bones are applied, since MoveRoot takes the travel out of the pose.
    if (_appliesRootMotion) {
        MoveRoot();
    }
    for (int bone = 0; bone < std::ssize(_pose); ++bone) {
        _binding.Apply(bone, _pose[bone]);
    }
    // Comes last because SetHandGoal blends from the joint's current rotation, which the next
    // Apply overwrites.
    OnInverseKinematics.Raise();
}

void Animator::Update() {
    Step(Clock::Delta());
}

void Animator::ComposePose() {
    std::ranges::fill(_pose, BonePose());
    for (size_t i = 0; i < _layers.size(); ++i) {
        _controller->Layers()[i].Apply(_layers[i].Playing, _parameters, _layers[i].Weight, _mixer, _pose);
    }
}

void Animator::MoveRoot() {
    // The height stays in the pose, so vertical hip movement does not lift the object.
    const Vec3 travelled = WithY(_pose.front().Offset, 0);
    // Only the difference since the last step counts: 0.3 before and 0.5 now moves the object by
    // 0.2, times the binding's scale.
    const Vec3 step = (travelled - std::exchange(_travelled, travelled)) * _binding.Scale();
    _pose.front().Offset -= travelled;
    Owner().SetLocalPosition(Owner().LocalPosition() + Owner().LocalRotation() * (step * Owner().LocalScale()));
}

} // namespace halvorn
