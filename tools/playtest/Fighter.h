#pragma once

#include "engine/navigation/SquareGridPathFinder.h"
#include "playtest/Hands.h"

#include <vector>

namespace halvorn {

class ChestController;
class PlayerController;
struct Threat;

/// Where to aim at the nearest enemy in sight from `position`, led for its motion. A boss counts as twice as near.
std::optional<Vec3> AimAtNearestEnemy(Vec3 position);

/// Plays one robot through a level much as a careful person would: it revives partners, opens the chests, then the
/// gate, and fights the bosses, all the while shooting at what is nearest and keeping away from it.
/// Each level needs a new one.
class Fighter {
public:
    /// Looks at the level and decides on this frame.
    Intent Think(const PlayerController& robot);

private:
    struct Goal {
        Vec3 Position{};
        /// How near is near enough.
        float Reach = 0;
        /// Whether to circle it on arriving, instead of standing still.
        bool Circles = false;
    };

    void Plan(Vec3 position);
    Goal ChooseGoal(const PlayerController& robot);
    std::optional<Goal> ChooseChest(Vec3 position);
    Vec2 Approach(Vec3 position, const Goal& goal) const;
    Vec2 FollowPath(Vec3 position, Vec3 goal) const;
    /// The heading that best keeps away from enemies and walls, and out of the line of fire.
    Vec2 Evade(Vec3 position, Vec2 approach, const Threat& threat) const;
    /// Of the ways that are open, the one nearest to `wanted`.
    Vec2 AvoidWalls(Vec3 position, Vec2 wanted);
    Vec2 Unstick(Vec3 position, Vec2 wanted);

    Goal _goal;
    Vec2 _move{};
    SquareGridPathFinder _finder;
    int _plannedFrame = 0;
    /// 1 or -1: which way it goes round things.
    float _turn = 1;
    Vec3 _lastProgressPosition{};
    int _lastProgressFrame = 0;
    /// The chest it is going for, since when, and those it has given up on.
    const ChestController* _chest = nullptr;
    int _chestFrame = 0;
    std::vector<const ChestController*> _abandonedChests;
};

} // namespace halvorn
