#pragma once

#include "engine/ui/UIText.h"
#include "menus/LayoutPart.h"

#include <optional>

namespace halvorn {

class PlayerData;

/// The block of the results screen that sums up one player's run.
class RunResults : public UIWidget {
public:
    struct Settings {
        /// With "{0}" for the level of the boss.
        LocalizedText KilledByBossText;

        void Describe(Fields& fields);
    };

    explicit RunResults(const Settings& settings) : _killedByBossText(settings.KilledByBossText) {}

    /// What holds for all players. A stored run has no scrap to show. Call it first.
    void ShowRun(bool isVictory, std::optional<int> scrap);
    /// Points above the best shown so far become the new best. Who destroyed the player shows after a loss, unless
    /// nobody did.
    void LoadResults(const PlayerData& player);

private:
    void ShowKiller(const std::string& killedBy);
    void ShowPoints(int points);

    LocalizedText _killedByBossText;
    bool _isVictory = false;
    LayoutPart<UIText> _resultPoints{*this, "Points"};
    LayoutPart<UIText> _resultKillCount{*this, "Kills/Value"};
    LayoutPart<UIText> _resultDamageCount{*this, "Damage/Value"};
    LayoutPart<SceneObject> _scrapRoot{*this, "ScrapLeft"};
    LayoutPart<UIText> _scrapCounter{*this, "ScrapLeft/Value"};
    LayoutPart<SceneObject> _killedByRoot{*this, "KilledBy"};
    LayoutPart<UIText> _killedByText{*this, "Killer"};
    LayoutPart<UIText> _highScore{*this, "HighScore"};
    LayoutPart<UIText> _lowScore{*this, "LowScore"};
};

} // namespace halvorn
