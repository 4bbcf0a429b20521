/*
 * Draws the visible entities of one kind with a fixed set of animated figures, one for each place.
 * TakePlaces matches figures to slots and hides those that change hands, so it has to run before
 * Pose, which writes the matrix that shows a figure again. The play methods choose clips and
 * blends for an entity, while KeepPace adjusts only the speed of what is playing. A kind without a
 * prefab gets no renderer and no occupants, and its crowd draws nothing.
 */
#include "horde/view/Crowd.h"

#include "data/entities/EntityConfiguration.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/CrowdTemplate.h"
#include "engine/base/Log.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/graphics/CrowdRenderer.h"
#include "engine/math/Random.h"
#include "engine/scene/SceneObject.h"
#include "horde/Vitals.h"

namespace halvorn {
namespace {

using enum EntityState;

constexpr Mat4 InvisibleMatrix{0};
/// All weight on the second of the four clips: previous, current, turning left and turning right.
constexpr Vec4 FullTargetBlend{0, 1, 0, 0};
constexpr FloatRange IdleSpeeds{0.9f, 1.1f};

std::vector<const AnimationClip*> AllClipsOf(const EntityConfiguration& kind) {
    std::vector<const AnimationClip*> clips{kind.TurnLeftClip(), kind.TurnRightClip()};
    for (const EntityConfiguration::Clips& group : kind.AnimationClips())
        clips.insert(clips.end(), group.AnimationClips.begin(), group.AnimationClips.end());
    return clips;
}

/// States without clips of their own look idle.
EntityState AnimatedState(EntityState state) {
    return state == Disabled || state == Blocked ? Idle : state;
}

/// The heading alone of a rotation.
Quat Upright(Quat rotation) {
    if (rotation.x == 0 && rotation.z == 0)
        return rotation;
    // A forward axis that points straight up or down has no heading. Should that give a yaw that
    // is not finite, the figure gets no rotation, which keeps the bad value out of its matrix.
    const float yaw = Yaw(rotation * Axis::Forward);
    return std::isfinite(yaw) ? AngleAxis(yaw, Axis::Up) : NoRotation;
}

void HoldLastFrame(CrowdAnimator& animator, const AnimationClip* clip, float transitionTime) {
    if (clip)
        animator.StartAnimation(clip, clip->Length(), /*speed=*/0, transitionTime);
}

} // namespace

Crowd::Crowd(const HordeState& state, int prototyp, SceneObject& parent)
    : _state(state), _kind(state.Kinds[prototyp]), _prototyp(prototyp) {
    const CrowdTemplate* figure = _kind.CrowdPrefab();
    if (!figure) {
        Log::Error("{} is missing the crowd prefab reference. Please reassign.", _kind.AssetName());
        return;
    }
    _renderer = &parent.CreateChild(_kind.AssetName()).AddComponent<CrowdRenderer>();
    _renderer->SetMaterial(figure->SharedMaterial());
    _renderer->Initialize(figure->Bake(AllClipsOf(_kind)), state.Settings.MaximumVisibleEntitiesOfType);
    _occupants.assign(_renderer->Capacity(), VisibleLists::FreePlace);
    StartIdling();
}

/// Figures that idle each start somewhere else in their clip, or a waiting horde would breathe in step.
void Crowd::StartIdling() {
    Log::Info("Starting animation of <color=cyan>{}</color>", _kind.AssetName());
    const bool isDebris = _state.Kinds.IsLitter(_prototyp) || _state.Kinds.IsGore(_prototyp);
    const EntityState state = isDebris ? Dead : _state.Kinds.DataOf(_prototyp).SpawnDuration > 0 ? Spawning : Idle;
    for (int place = 0; place < _renderer->Capacity(); ++place) {
        // The place serves as the variant, so with 3 clips the figures 0, 3 and 6 share the first.
        const AnimationClip* clip = ClipOf(state, place);
        if (state == Idle && clip) {
            const float startTime = Random::Range(0.f, clip->Length());
            AnimatorAt(place)->StartAnimation(clip, startTime, IdleSpeeds.GetRandomValueInRange());
        } else {
            AnimatorAt(place)->StartAnimation(clip);
        }
    }
}

void Crowd::TakePlaces(std::span<const int> places) {
    for (int place = 0; place < std::ssize(_occupants); ++place) {
        const int slot = place < std::ssize(places) ? places[place] : VisibleLists::FreePlace;
        // With occupants 4, 7, 9 and new places 4, 9, figure 1 goes from 7 to 9 and figure 2
        // becomes free, and both are hidden. The loop covers all figures, so those past the end of
        // a shorter list are let go too. The animator needs no null check, since without a
        // renderer there are no occupants.
        if (std::exchange(_occupants[place], slot) != slot) {
            Hide(place);
            // A newcomer must not fade in from the pose of whoever had the figure before.
            AnimatorAt(place)->SkipNextTransition();
        }
    }
}

void Crowd::Hide(int place) {
    if (_renderer)
        _renderer->Transforms()[place] = InvisibleMatrix;
}

void Crowd::Pose(int place, const EntityInstanceData& entity, float time) {
    if (!_renderer)
        return;
    const HordeSettings& settings = _state.Settings;
    const float hit = Clamp01(1 - (time - entity._lastHitTime) / settings.HitFeedbackDuration);
    const float freeze = FreezeOf(entity, time);
    // A negative time means that the entity is not dissolving. The sine starts fast: a third of
    // the way through it is 0.5, so the tilt is half done while the fourth power below has reached
    // only 0.0625.
    const float dissolve = entity._dissolveTime < 0
                               ? 0
                               : std::sin(Clamp01((time - entity._dissolveTime) / settings.DissolveDuration) * Pi / 2);
    // The body is eaten away late, so that its fall can be seen.
    _renderer->Effects()[place] = {hit, freeze, Square(Square(dissolve))};

    Mat4& transform = _renderer->Transforms()[place];
    // Gore keeps its full rotation, takes one scale for all axes and changes only along the up
    // axis as it dissolves, without the hit and freeze movements of a body.
    if (_state.Kinds.IsGore(_prototyp)) {
        const Vec3 scale = Vec3(entity._scale.x) + Axis::Up * (dissolve * settings.DissolveScaleOffset);
        transform = ComposeMatrix(entity._position, entity._rotation, scale);
        return;
    }
    Quat rotation = Upright(entity._rotation);
    // The tilt is multiplied on the right, so it turns about the body's own axes. When dissolving,
    // a body of scale 2 tips half as far as one of scale 1.
    if (freeze > 0 || dissolve > 0)
        rotation *= Euler(freeze * settings.FreezeRotationOffset, 0,
                          dissolve * settings.DissolveRotationOffset / entity._scale.x);
    transform =
        ComposeMatrix(entity._position + Axis::Down * (hit * settings.HitFeedbackMovement), rotation, entity._scale);
}

void Crowd::ShowLook(int place, const EntityInstanceData& entity) {
    if (CrowdAnimator* animator = AnimatorAt(place))
        HoldLastFrame(*animator, ClipOf(Dead, entity._randomAnimationIndex), 0);
}

void Crowd::PlaySpawn(int place) {
    if (CrowdAnimator* animator = AnimatorAt(place))
        animator->StartAnimation(ClipOf(Spawning, place), 0);
}

void Crowd::PlayState(int place, const EntityInstanceData& entity, float time) {
    CrowdAnimator* animator = AnimatorAt(place);
    if (!animator)
        return;
    const EntityState state = AnimatedState(entity._state);
    const AnimationClip* current = ClipOf(state, entity._randomAnimationIndex);
    const float transitionTime = _kind.TransitionTimes()[ToIndex(state)];
    // A corpse that was dead already is held on its last frame, so that it does not play its fall
    // again.
    if (state == Dead && entity._previousState == Dead) {
        HoldLastFrame(*animator, current, transitionTime);
        return;
    }

    // Also from one attack straight into the next, whose clip would otherwise stay on its last frame.
    if (state == Attacking && (entity._previousState != Attacking || entity._attackTime == time))
        animator->SetClipTime(current, 0);
    const AnimationClip* previous = ClipOf(AnimatedState(entity._previousState), entity._previousAnimationIndex);
    animator->StartBlend(GetAnimationWeight(entity), {previous, current, _kind.TurnLeftClip(), _kind.TurnRightClip()},
                         nullptr, nullptr, transitionTime);
    animator->SetAnimationSpeed(PlaybackRate(entity, time));
}

void Crowd::KeepPace(int place, const EntityInstanceData& entity, float time) {
    // A corpse is left out because HoldLastFrame stopped it at speed 0, and PlaybackRate would set
    // it running again at 1.
    if (CrowdAnimator* animator = AnimatorAt(place); animator && entity._state != Dead && entity._state != Spawning)
        animator->SetAnimationSpeed(PlaybackRate(entity, time));
}

const AnimationClip* Crowd::ClipOf(EntityState state, int variant) const {
    const std::vector<AnimationClip*>& clips = _kind.ClipsOf(state);
    // The variant wraps around the clips: 5 with 3 clips picks index 2. A state without clips
    // gives null, which callers have to expect.
    return clips.empty() ? nullptr : clips[static_cast<size_t>(variant) % clips.size()];
}

Vec4 Crowd::GetAnimationWeight(const EntityInstanceData& entity) const {
    const bool canTurn = entity.IsMoving() || entity._state == WaitForNextAttack;
    if (!canTurn || !_kind.TurnLeftClip() || !_kind.TurnRightClip())
        return FullTargetBlend;
    // A turn of -0.3 gives 0.7 to the current clip and 0.3 to the left one, and a turn of 1.5
    // gives everything to the right one. The previous clip has no weight in the target.
    const float turn = entity._rotationPower * _state.Settings.RotationWeight;
    return {0, Clamp01(1 - std::abs(turn)), Clamp01(-turn), Clamp01(turn)};
}

float Crowd::PlaybackRate(const EntityInstanceData& entity, float time) const {
    if (entity._state == Dead)
        return 1;
    // The modifier is added to the multiplier: 0.8 and 0.5 make 1.3, and a freeze of 0.5 brings
    // that down to 0.65. A full freeze stops the clip.
    const float pace = entity.IsMoving() ? _kind.MovementAnimationSpeedMultiplier() +
                                               _state.Slots.StatsOf(entity._id).MovementSpeedModifier.Value()
                                         : 1;
    return (1 - FreezeOf(entity, time)) * pace;
}

CrowdAnimator* Crowd::AnimatorAt(int place) const {
    return _renderer ? &_renderer->Animators()[place] : nullptr;
}

} // namespace halvorn
