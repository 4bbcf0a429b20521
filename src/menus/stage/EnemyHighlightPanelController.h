#pragma once

#include "menus/stats/PlayerStats.h"

namespace halvorn {

class BossData;

/// Describes the highlighted figure of the stage: an enemy kind by name, text and stats, a boss by its stats, items and
/// skills. All of it is below "Information".
class EnemyHighlightPanelController : public PlayerStats {
public:
    using PlayerStats::PlayerStats;

    void Show(const EntityConfiguration& enemy);
    void Show(const BossData& boss);
    void Show() { SetShown("Information", true); }
    void Hide() { SetShown("Information", false); }

private:
    void SetShown(std::string_view part, bool isShown) const { WidgetObject(Owner(), part).SetActive(isShown); }
    void ShowPartsOf(bool isBoss) const;
    void ShowItems(const BossData& boss) const;
    void ShowSkills(const BossData& boss) const;
};

} // namespace halvorn
