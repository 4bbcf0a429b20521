#pragma once

#include "engine/assets/Asset.h"

#include <vector>

namespace halvorn {

class ActionResultConfiguration;

/// A set of results that no action brings: the difficulty applies them.
struct GlobalActionData {
    std::vector<ActionResultConfiguration*> Results;

    void Describe(Fields& fields);
};

/// The tuning of the action system. Its content check covers the rules that every action must keep.
class ActionSettings : public Asset {
public:
    /// How many buckets beyond the camera's view entities still run their actions.
    int MarginTop = 0;
    int MarginBottom = 0;
    int MarginSides = 0;
    /// Entry k toughens the enemies of k + 2 players. The first result of each set is never applied.
    std::vector<GlobalActionData> ExtraPlayerDifficultyActions;
    /// What the players and their summons carry on hard difficulty.
    GlobalActionData HardcoreDifficultyActions;

    void Describe(Fields& fields) override;
    void Verify(AssetProblems& problems) override;
};

} // namespace halvorn
