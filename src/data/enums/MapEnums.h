#pragma once

#include "engine/base/NamedEnum.h"

namespace halvorn {

/// What a floor or body is made of; picks footsteps and impact sounds.
NAMED_ENUM(MaterialType, Concrete, Gravel, Grass, Sand, Mud, Metal, Rubbish, Flesh, Wood, Snow);

inline constexpr int MaterialTypeCount = 10;

/// What awaits the players at a node of the run map. The types below `Boss` are the special ones.
NAMED_ENUM(MapNodeType, Shop, Treasure, Upgrade, Event, Boss, Elite, Superior, Normal);

inline constexpr int MapNodeTypeCount = 8;

/// The look of a level.
NAMED_ENUM(MapThemeType, Rubbish, Construction, Bricks, Beach, Lava, Reddish, Ice, Dirt, Cemetery, Powerplant);

inline constexpr int MapThemeTypeCount = 10;

/// How a bucket of the level grid can be walked. `Marginal` floor borders a hole or wall.
NAMED_ENUM(BucketWalkableType, Blocked, BlockedEdge, Marginal, Walkable, Wanderable);

/// What a chest gives.
NAMED_ENUM(RewardType, Scrap, Item, Health);

/// The kinds of chunk that a body bursts into.
NAMED_ENUM(GoreTypes, Bone, Brain, Heart, Intestine, Intestine_Long01, Intestine_Long02, MeatChunk1, MeatChunk2,
           MeatChunk3);

inline constexpr int GoreTypeCount = 9;

} // namespace halvorn
