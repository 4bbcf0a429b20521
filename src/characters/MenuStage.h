#pragma once

#include "data/GameSources.h"

namespace halvorn {

class SceneObject;

/// Where robots stand in the menu. The menu's spawn points derive from it; without any, robots stand at the origin.
class MenuStage : public GameSource<MenuStage> {
public:
    virtual SceneObject& PlayerSpawnRoot() const = 0;
    virtual SceneObject& BossSpawnRoot() const = 0;

    /// One of the two of the current stage, or null.
    static SceneObject* SpawnRoot(bool ofPlayers) {
        return !Current() ? nullptr : ofPlayers ? &Current()->PlayerSpawnRoot() : &Current()->BossSpawnRoot();
    }
};

} // namespace halvorn
