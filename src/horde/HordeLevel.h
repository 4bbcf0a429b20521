#pragma once

#include "horde/combat/LootDrops.h"
#include "horde/combat/Referee.h"
#include "horde/jobs/HordeSimulation.h"
#include "horde/spawn/SpawnGroups.h"
#include "horde/spawn/WaveSpawner.h"
#include "horde/view/EntityTrimmings.h"
#include "horde/view/VisiblePass.h"

namespace halvorn {

/// One level's horde and the collaborators that work on it, each made after those that it uses.
struct HordeLevel {
    explicit HordeLevel(HordeState state) : State(std::move(state)) {}

    HordeState State;
    HordeSimulation Simulation{State};
    RobotRecords Robots{State};
    Referee Rules{State, Robots};
    EntitySpawner Spawner{State};
    SpawnGroups Groups{State, Spawner};
    WaveSpawner Waves{State, Spawner};
    LootDrops Loot{State};
    EntityTrimmings Trimmings{State};
    VisiblePass View{State, Trimmings, Groups, Waves, Loot};

    /// From the floor generator, kept until the level is populated.
    std::vector<Vec3> ChestPoints;
    float BossAreaAngle = 0;
    /// Holds the renderers of the crowds.
    Handle<SceneObject> Crowds;
};

} // namespace halvorn
