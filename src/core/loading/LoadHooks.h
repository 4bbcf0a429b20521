#pragma once

#include <functional>
#include <string>
#include <vector>

namespace halvorn {

/// What start-up and a scene load ask of the gameplay folders, which they cannot see. The application fills these in;
/// one left as it is has nothing to do and nothing to wait for.
struct LoadHooks {
    using Action = std::function<void()>;
    template <class T>
    using Query = std::function<T()>;

    /// Loads the save with the default robots and start scrap, unless it has been read already.
    Action LoadSave = [] {};
    /// Whether the saved run stands in a fight that was begun and not ended.
    Query<bool> HasUnfinishedFight = [] { return false; };
    /// Readies the bosses of that fight.
    Action PrepareUnfinishedFight = [] {};

    /// The text for the hint line of a level's loading screen.
    Query<std::string> GetNextHint = [] { return std::string(); };
    /// The old scene's panels go without being closed, so their count is set back to 0.
    Action ResetOpenPanelCount = [] {};

    /// For the log: " - level.index - map".
    Query<std::string> DescribeLevel = [] { return std::string(); };
    /// For the log: the builds of the first player and of every boss.
    Action LogBuilds = [] {};

    Action ResetMapAttempts = [] {};
    Action GenerateMap = [] {};
    Query<bool> IsGeneratingMap = [] { return false; };
    /// 0..1.
    Query<float> MapProgress = [] { return 1.f; };
    Query<bool> HasMapFailed = [] { return false; };
    Query<bool> IsGeneratingNavMesh = [] { return false; };
    /// Drops the grid that kept the way open while props were placed.
    Action RemoveGridGraph = [] {};

    Action SetupInitialEntities = [] {};
    Query<bool> IsBuildingCharacters = [] { return false; };
    Query<bool> IsBakingProps = [] { return false; };
    Query<int> PropBakerCount = [] { return 0; };
    Query<bool> IsGeneratingAtlases = [] { return false; };

    /// Loads and releases one enemy of the next level while the menu loads, so that the first fight starts sooner.
    Action PreloadEntityConfigurations = [] {};

    Action EnableMainCamera = [] {};
    Action FixInput = [] {};
    /// Switches the input component of every active player.
    std::function<void(bool isEnabled)> SetPlayerInputsEnabled = [](bool) {};
};

} // namespace halvorn
