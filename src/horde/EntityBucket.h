#pragma once

#include "data/enums/MapEnums.h"
#include "data/enums/ParticleEnums.h"
#include "engine/math/Vector.h"

#include <array>
#include <span>
#include <string>

namespace halvorn {

struct EntityInstanceData;

/// How crowded or blocked the bucket next door is.
NAMED_ENUM(EntityNeighbourState, Empty, Transitable, OccupiedByRange, Occupied, Blocked);

/// One square cell of the floor: whether it can be walked, who stands in it and what lies on it.
struct EntityBucket {
    static constexpr int MaxNumberOfEntitiesPerBucket = 4;
    static constexpr int MaxNumberOfDeadEntitiesPerBucket = 4;
    static constexpr int Nobody = -1;
    /// Entity slots. Any of them may be `Nobody`.
    using Places = std::array<int, MaxNumberOfEntitiesPerBucket>;

    EntityBucket() = default;
    EntityBucket(int xIndex, int yIndex, float mapScale, bool isBossArea, bool isBossAreaEntrance);

    bool IsBlocked() const { return _bucketState <= BucketWalkableType::BlockedEdge; }
    bool IsBlockedEdge() const { return _bucketState == BucketWalkableType::BlockedEdge; }
    /// Neither blocked nor walkable: enemies may walk into it, but none is created there.
    bool IsMarginal() const { return _bucketState == BucketWalkableType::Marginal; }
    bool IsWalkable() const { return _bucketState >= BucketWalkableType::Walkable; }
    bool IsWanderable() const { return _bucketState == BucketWalkableType::Wanderable; }
    /// Walkable, and no part of the boss area or its entrance.
    bool IsOpenGround() const { return IsWalkable() && !_isBossArea && !_isBossAreaEntrance; }
    /// Whether nobody holds a living place.
    bool IsEmpty() const { return _fillAmount == 0; }

    IVec2 Cell() const { return {_xIndex, _yIndex}; }
    Vec3 CenterPosition() const { return {_centerX, 0, _centerZ}; }
    /// The nearest point of the bucket, at height 0.
    Vec3 GetEdgePosition(Vec3 position) const {
        return {Clamp(position.x, _minX, _maxX), 0, Clamp(position.z, _minZ, _maxZ)};
    }
    /// Whether a position lies beyond one of its edges.
    bool IsOutside(Vec3 position) const {
        return position.x < _minX || position.x > _maxX || position.z < _minZ || position.z > _maxZ;
    }

    /// Files a slot in the first free living place; litter tries the dead places first. False without room.
    bool AddEntity(int id, bool isLitter);
    /// Takes a slot out of whichever place holds it, if any. The dead places close up.
    void RemoveEntity(int id);
    /// Moves a slot from its living place to the front of the dead ones. False when those are all taken.
    bool SetDead(int id);

    /// The same cell.
    bool operator==(const EntityBucket& other) const { return Cell() == other.Cell(); }
    int GetHashCode() const;
    /// Several lines for the log, with the records of its entities.
    std::string ToString(std::span<const EntityInstanceData> entities) const;

    /// The living, and corpses for which the dead places have no room yet.
    Places _entityInBucket{Nobody, Nobody, Nobody, Nobody};
    /// Corpses, litter and gore chunks, packed at the front.
    Places _deadEntityInBucket{Nobody, Nobody, Nobody, Nobody};
    int _fillAmount = 0;
    int _fillAmountDead = 0;
    BucketWalkableType _bucketState = BucketWalkableType::Wanderable;
    /// It has been near the camera, so the mini map shows it.
    bool _wasVisible = false;
    bool _isBossArea = false;
    bool _isBossAreaEntrance = false;

    /// Its column and row, and its edges and centre in the world. These never change.
    int _xIndex = 0;
    int _yIndex = 0;
    float _minX = 0;
    float _maxX = 0;
    float _minZ = 0;
    float _maxZ = 0;
    float _centerX = 0;
    float _centerZ = 0;

    /// 0 to 1.
    float _bloodAmount = 0;
    int _scrap = 0;
    /// The scorch mark that lies here, and the slot of its particle while it is shown.
    BucketFloorBurnParticleSize _floorImpactDecalSize = BucketFloorBurnParticleSize::None;
    Vec3 _floorImpactDecalPosition{0};
    int _floorImpactDecalId = -1;

    EntityNeighbourState _bottomBucketState = EntityNeighbourState::Empty;
    EntityNeighbourState _topBucketState = EntityNeighbourState::Empty;
    EntityNeighbourState _leftBucketState = EntityNeighbourState::Empty;
    EntityNeighbourState _rightBucketState = EntityNeighbourState::Empty;
};

} // namespace halvorn
