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

    /// How the run ended, the same for all its players.
    struct Outcome {
        bool IsVictory = false;
        /// A stored run has none to show.
        std::optional<int> Scrap;
    };

    explicit RunResults(const Settings& settings) : _killedByBossText(settings.KilledByBossText) {}

    /// One player's share of the run. Points above the best shown so far become the new best. Who destroyed the
    /// player shows after a loss, unless nobody did.
    void LoadResults(const Outcome& run, const PlayerData& player);

private:
    void ShowScrap(std::optional<int> scrap);
    void ShowKiller(bool isVictory, const std::string& killedBy);
    void ShowPoints(int points);

    LocalizedText _killedByBossText;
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
