#pragma once

#include "data/entities/EntityConfigurationData.h"
#include "data/entities/HitSphere.h"
#include "data/entities/WeaponConfigurationData.h"
#include "data/particles/ParticleConfigurationData.h"
#include "data/stats/EntityValueData.h"
#include "horde/EntityBucket.h"
#include "horde/EntityInstanceData.h"
#include "horde/GridWindow.h"
#include "particles/ParticleData.h"

#include <atomic>

namespace halvorn {

/// Everything that the particle jobs know of the level and of this frame. The main thread fills it in before they are
/// scheduled. Of all that it points at, only the entity records are written, and only by the serial contact jobs.
struct ParticleFrame {
    static constexpr int PlayerSlots = 4;
    static constexpr int SpheresPerRobot = 6;
    static constexpr int SpheresPerEntity = 3;
    /// In the numbering of both kinds of body.
    static constexpr int TorsoSphere = 1;

    /// The next of this frame's ten values. All jobs share the cursor.
    float GetRandomFloat() const {
        return RandomFloats[RandomFloatIndex.fetch_add(1, std::memory_order_relaxed) % RandomFloats.size()];
    }

    /// Projects a point for the hit tests, which only compare distances between points projected alike.
    Vec3 ToCameraSpace(Vec3 worldPos) const {
        const Vec4 clip = ToViewpointMatrix * Vec4(worldPos, 1);
        return Vec3(clip) / -clip.w;
    }

    const ParticleConfigurationData& ConfigurationOf(const ParticleData& particle) const {
        return ParticleConfigurationDatas[particle.ConfigIndex];
    }

    /// The entity slot of a particle's shooter, or −1.
    int GetOwnerValueIndex(const ParticleData& particle) const;
    /// Null for a particle without a weapon.
    const WeaponConfigurationData* WeaponOf(const ParticleData& particle) const;

    /// Players first, then bosses; robot r has entity slot MaximumEntities + r.
    int RobotCount() const { return static_cast<int>(PlayerAndBossesHitSpheres.size()) / SpheresPerRobot; }
    std::span<const HitSphereData> SpheresOfRobot(int robot) const {
        return PlayerAndBossesHitSpheres.subspan(static_cast<size_t>(robot) * SpheresPerRobot, SpheresPerRobot);
    }
    std::span<const HitSphereData> SpheresOf(const EntityInstanceData& entity) const {
        return HitSphereDatas.subspan(static_cast<size_t>(entity._prototyp) * SpheresPerEntity, SpheresPerEntity);
    }

    /// The bucket, which is also the map cell, under a point; −1 outside the grid.
    int CellAt(Vec3 point) const;
    /// The buckets of the grid within a distance of a point along each axis.
    GridRect BucketsAround(Vec3 point, float distance) const;
    /// Calls `visit` with the slot of everyone who stands in these buckets, column by column.
    template <class Visit>
    void ForEachEntityIn(const GridRect& area, Visit visit) const {
        for (int x = area.MinX; x < area.MaxX; ++x)
            for (int y = area.MinY; y < area.MaxY; ++y)
                for (const int slot : Buckets[x + Width * y]._entityInBucket)
                    if (slot != EntityBucket::Nobody)
                        visit(slot);
    }

    std::span<EntityInstanceData> Entities;
    std::span<const EntityValueData> EntityValues;
    std::span<const EntityBucket> Buckets;
    std::span<const EntityConfigurationData> EntityConfigurationDatas;
    std::span<const HitSphereData> HitSphereDatas;
    std::span<const HitSphereData> PlayerAndBossesHitSpheres;
    std::span<const WeaponConfigurationData> Weapons;
    std::span<const ParticleConfigurationData> ParticleConfigurationDatas;
    std::span<const float> MapHeights;
    std::span<const Vec3> MapNormals;

    float MapScale = 1;
    int Width = 0;
    int Height = 0;
    /// The height of the tallest body, and so how far from a shot its victim's feet can be.
    float MaxHeight = 0;
    int MaximumEntities = 0;
    int NumberOfBosses = 0;
    float PoisonInterval = 0;

    int FrameCount = 1;
    float Time = 0;
    float DeltaTime = 0;
    GridWindow VisibleWindow;
    std::array<bool, PlayerSlots> IsPlayerActive{};
    /// Robots of the players' team take no damage.
    bool IsInvulnerable = false;

    Mat4 ToViewpointMatrix{1};
    Vec3 CameraForward = Axis::Forward;
    /// The axes of a quad that faces the camera.
    glm::mat3 BillboardRotation{1};

    Vec3 FirstPlayerPosition{0};
    Vec3 FirstPlayerDirection = Axis::Forward;
    /// Degrees.
    float FlashLightInnerSpotAngle = 0;
    float FlashLightRange = 1;
    float CurrentLightningStep = 1;
    float NightShadowLerp = 0;

    std::array<float, 10> RandomFloats{};
    /// On a cache line of its own, since every thread writes it.
    alignas(64) mutable std::atomic<unsigned> RandomFloatIndex = 0;
};

/// Where a sphere of an entity's kind is relative to that entity, along the world's axes.
inline Vec3 SphereOffset(const EntityInstanceData& entity, const HitSphereData& sphere) {
    return entity._rotation * sphere.Position * entity._scale;
}

/// Whether an entity is in a state in which shots and blasts reach it.
inline bool CanBeHit(const EntityInstanceData& entity) {
    return entity._state != EntityState::Disabled && entity._state != EntityState::Dead &&
           entity._state != EntityState::Spawning;
}

} // namespace halvorn
