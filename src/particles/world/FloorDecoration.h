#pragma once

#include "engine/math/Geometry.h"
#include "horde/EntityBucket.h"
#include "horde/GridWindow.h"
#include "particles/ParticleStore.h"

namespace halvorn {

/// What lies on the floor: blood pools, scrap piles and scorch marks. The buckets hold the amounts, and particles
/// show them only in a window around the camera. A bucket's look comes from noise, so it is the same on every visit.
class FloorDecoration {
public:
    FloorDecoration(const ParticleSettings& settings, ParticleStore& store) : _settings(settings), _store(store) {}

    void Initialize(std::span<EntityBucket> buckets, float mapScale, int width, int height);
    /// Moves the window to this part of the floor, in world x and z, and brings its buckets up to date.
    void UpdateBloodAndScrapVisibility(const Rect& visibleFloor, bool useBlood);

    /// Leaves a mark of this size in a bucket of the grid, or darkens one that is at least as large.
    void Scorch(int bucketIndex, BucketFloorBurnParticleSize size, Vec3 position);
    void DeleteScrap(int x, int y);

    /// Null where there is too little to show.
    const ParticleConfiguration* GetBloodConfiguration(const EntityBucket& bucket) const;
    const ParticleConfiguration* GetScrapConfiguration(const EntityBucket& bucket) const;
    Vec3 GetScrapPosition(int x, int y) const;

private:
    /// The particle that shows something. With a full pool it has a kind but no slot.
    struct Shown {
        int Index = -1;
        const ParticleConfiguration* Kind = nullptr;
    };

    struct Cell {
        Shown Blood;
        Shown Scrap;
        float NextSparkleTime = 0;
    };

    void UpdateBucket(int x, int y, const GridRect& previous, bool useBlood);
    void Leave(int index);
    void Enter(int index);
    void ShowBlood(int index);
    void ShowScrap(int index);
    void Sparkle(int index);

    /// Fades the old particle out as one of the new kind fades in.
    void Replace(Shown& shown, const ParticleConfiguration& kind, Vec3 position, float rotation);
    void FadeOut(Shown& shown, float delay);
    void Delete(Shown& shown);
    int CreateGroundImpactParticle(BucketFloorBurnParticleSize size, int bucketIndex, Vec3 position);
    Vec3 GetBloodPosition(const EntityBucket& bucket) const;
    /// A bucket's centre, moved by the noise at its cell times each pair of frequencies.
    Vec2 Jittered(const EntityBucket& bucket, Vec2 frequencyForX, Vec2 frequencyForZ) const;

    const ParticleSettings& _settings;
    ParticleStore& _store;
    std::span<EntityBucket> _buckets;
    /// By bucket index.
    std::vector<Cell> _cells;
    float _mapScale = 1;
    int _width = 0;
    int _height = 0;
    GridRect _window;
};

} // namespace halvorn
