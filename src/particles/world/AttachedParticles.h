#pragma once

#include "data/entities/EntityConfigurationData.h"
#include "particles/ParticleStore.h"
#include "particles/world/OverheadLayout.h"

namespace halvorn {

/// Places the particles that do not move by themselves: those that follow a scene object or an entity, the aim
/// markers and the overlay. It runs on the main thread before the jobs, and kills a particle whose parent is gone.
class AttachedParticles {
public:
    AttachedParticles(const ParticleSettings& settings, ParticleStore& store)
        : _settings(settings), _store(store), _layout(settings) {}

    void ChooseBarSizes() { _layout.ChooseBarSizes(); }
    void PlaceAll();
    /// The overlay's particles alone.
    void PlaceOverlay();
    Vec3 GetStatusIconPosition(int actionId, const EntityInstanceData& entity) const;

private:
    void LookAtLevel();
    /// These give false when the parent is gone.
    bool FollowTransform(ParticleData& particle) const;
    bool FollowEntity(ParticleData& particle) const;
    bool UpdateDroneParented(ParticleData& particle) const;
    void PlaceUnattached(ParticleData& particle) const;

    void UpdateLaserPointer(ParticleData& pointer) const;
    void UpdateAimMarker(ParticleData& marker) const;
    void UpdateHealthBar(ParticleData& segment, int slot) const;
    void UpdateAmmunitionBar(ParticleData& segment, int slot) const;
    void UpdateBossActionWarning(ParticleData& warning, int slot) const;
    void UpdateStatusIcon(ParticleData& icon, const EntityInstanceData& entity) const;
    void UpdateDynamicShadow(ParticleData& shadow, const EntityInstanceData& entity) const;
    Vec3 ParentOffsetOf(const ParticleData& particle) const;

    const ParticleSettings& _settings;
    ParticleStore& _store;
    OverheadLayout _layout;

    // The level, as of this pass.
    std::span<const EntityInstanceData> _entities;
    std::span<const EntityValueData> _stats;
    std::span<const EntityConfigurationData> _entityKinds;
    int _maximumEntities = 0;
    bool _isNight = false;
};

} // namespace halvorn
