#pragma once

#include "horde/HordeState.h"

namespace halvorn {

class ParticleConfiguration;

/// What an entity has around it while it is in view: a shadow, health bars once it fights, and, for a prop, the scene
/// object that shows it. They are remembered by slot, and given back when it leaves.
class EntityTrimmings {
public:
    explicit EntityTrimmings(const HordeState& state) : _state(state), _trimmings(state.Slots.MaximumEntities()) {}

    /// Clears up after those that have left the view, and fits out those that have entered it.
    void UpdateEntityShadows();
    /// Gives everything in view the shadow that suits the light.
    void SwapShadows();
    void FadeOutShadow(int slot) { _trimmings[slot].Shadow.FadeOut(); }

    /// Gives bars to a summon that fights or an enemy that has been hit, and lets those of a corpse fade.
    void UpdateHealthBars(const EntityInstanceData& entity);
    void DeleteHealthBarParticles(int slot);

private:
    /// A particle that follows an entity.
    struct Follower {
        int Index = -1;
        ParticleRenderType RenderType{};

        bool Exists() const { return Index != -1; }
        void Create(const ParticleConfiguration& kind, const EntityInstanceData& entity);
        void FadeOut();
        void Delete();
    };

    struct Trimmings {
        Follower Shadow;
        /// Background, health, lost health, shield, lost shield.
        std::array<Follower, 5> Bars;
        bool HasBars = false;
        /// The prop whose object was switched on, or -1.
        int ShownPropId = -1;
    };

    void Leave(int slot);
    void Enter(const EntityInstanceData& entity);
    void CreateShadow(const EntityInstanceData& entity);
    float ShadowSizeOfNeutral(const EntityInstanceData& entity, bool isNight) const;
    void CreateHealthBars(const EntityInstanceData& entity);
    void FadeOutHealthBarParticles(int slot);

    const HordeState& _state;
    std::vector<Trimmings> _trimmings;
};

} // namespace halvorn
