#pragma once

#include "horde/HordeState.h"

namespace halvorn {

class AnimationClip;
class CrowdAnimator;
class CrowdRenderer;
class SceneObject;

/// The figures of one kind, all drawn in one call. Figure k shows whoever holds place k of the kind's visible list.
/// A kind without a model has no figures, and everything here then does nothing.
class Crowd {
public:
    /// Makes its renderer below `parent`.
    Crowd(const HordeState& state, int prototyp, SceneObject& parent);

    /// Hides the figures whose places have been vacated.
    void TakePlaces(std::span<const int> places);
    void Hide(int place);

    /// Puts a figure where its entity is, with the flash of a hit, the frost and the dissolving.
    void Pose(int place, const EntityInstanceData& entity, float time);

    /// Litter and gore chunks each hold one clip, which picks their look.
    void ShowLook(int place, const EntityInstanceData& entity);
    void PlaySpawn(int place);
    /// Blends over to the clip of the entity's state.
    void PlayState(int place, const EntityInstanceData& entity, float time);
    /// Keeps the pace of the animation in step with the entity's.
    void KeepPace(int place, const EntityInstanceData& entity, float time);

private:
    void StartIdling();
    /// Clip number `variant` of a state, round and round; null when it has none.
    const AnimationClip* ClipOf(EntityState state, int variant) const;
    Vec4 GetAnimationWeight(const EntityInstanceData& entity) const;
    float PlaybackRate(const EntityInstanceData& entity, float time) const;
    CrowdAnimator* AnimatorAt(int place) const;

    const HordeState& _state;
    const EntityConfiguration& _kind;
    int _prototyp;
    /// It lives as long as the scene does.
    CrowdRenderer* _renderer = nullptr;
    /// The slot that each figure showed last.
    std::vector<int> _occupants;
};

} // namespace halvorn
