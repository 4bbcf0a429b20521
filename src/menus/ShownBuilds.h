#pragma once

#include "engine/base/Handle.h"

#include <functional>

namespace halvorn {

class AbstractPlayerData;
class PlayerData;
struct EntityValueData;

/// Whether the save record holds the builds of an ended run.
bool HasResults();

/// The build that the player in a save slot is playing with.
PlayerData& CurrentBuild(int slot);

/// The build that the menus show for a save slot: the ended run's while there are results, else the current one.
PlayerData& ShownBuild(int slot);

/// The same, or a boss of the selected node. Null when there is no such build.
AbstractPlayerData* FindShownBuild(int index, bool isBoss);

/// What a build's modules and items make of a bare robot, without the start character's own modifiers.
EntityValueData StatsOfBuild(const AbstractPlayerData& build);

/// Follows the changes of one build at a time, for no longer than it lives itself.
class BuildWatch : private Object {
public:
    void Follow(AbstractPlayerData& build, std::function<void(AbstractPlayerData&)> onChanged);
    void Stop();

private:
    Handle<AbstractPlayerData> _build;
};

} // namespace halvorn
