/*
 * Fills the results block for one player: scrap, kills, damage, killer and points. LoadResults
 * passes each value to its label and hides what does not apply. Showing the points also updates
 * the best score in the preferences.
 */
#include "menus/offers/RunResults.h"

#include "engine/assets/Fields.h"
#include "engine/storage/PreferenceStore.h"
#include "players/PlayerData.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr std::string_view BestPointsKey = "Highscore";

bool IsWholeNumber(std::string_view text) {
    // The empty check is needed because all_of is true for an empty range. "12" passes, "-1" does
    // not.
    return !text.empty() && std::ranges::all_of(text, [](char sign) { return sign >= '0' && sign <= '9'; });
}

} // namespace

void RunResults::Settings::Describe(Fields& fields) {
    FIELD(KilledByBossText).Required();
}

void RunResults::LoadResults(const Outcome& run, const PlayerData& player) {
    ShowScrap(run.Scrap);
    _resultKillCount->SetText(std::to_string(player.KillCount));
    _resultDamageCount->SetText(std::to_string(ToInt(player.DamageCount)));
    ShowKiller(run.IsVictory, player.KilledBy);
    ShowPoints(player.Points);
}

void RunResults::ShowScrap(std::optional<int> scrap) {
    _scrapRoot.SetShown(scrap.has_value());
    _scrapCounter->SetText(std::to_string(scrap.value_or(0)));
}

void RunResults::ShowKiller(bool isVictory, const std::string& killedBy) {
    // Nothing is recorded for a player who was still standing when the run was given up.
    _killedByRoot.SetShown(!isVictory && !killedBy.empty());
    // A boss has no name, and is recorded by its level.
    _killedByText->SetText(IsWholeNumber(killedBy) ? _killedByBossText.Format(killedBy) : killedBy);
}

void RunResults::ShowPoints(int points) {
    PreferenceStore& preferences = *Preferences::Instance();
    // A missing best counts as 0, and a tie is no new best. With 500 stored, 700 points become the
    // best; showing the same run again compares 700 with 700 and gives the low score label.
    const bool isBest = points > preferences.GetInt(BestPointsKey).value_or(0);
    if (isBest) {
        preferences.SetInt(BestPointsKey, points);
        preferences.Save();
    }
    _highScore.SetShown(isBest);
    _lowScore.SetShown(!isBest);
    _resultPoints->SetText(std::to_string(points));
    _resultPoints->SetColor((isBest ? _highScore : _lowScore)->GetColor());
}

} // namespace halvorn
