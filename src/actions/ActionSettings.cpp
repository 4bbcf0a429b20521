/*
 * Describes the tuning of the action system and checks its difficulty sets. Describe binds the
 * fields and their simple limits, while Verify tests the results that the sets point to, which no
 * limit on a single field can cover. It ends with the rules for the whole action catalog.
 */
#include "actions/ActionSettings.h"

#include "actions/ActionRules.h"
#include "core/Constants.h"
#include "data/actions/ActionResultConfiguration.h"
#include "engine/assets/Fields.h"

#include <span>

namespace halvorn {
namespace {

void VerifySet(std::span<ActionResultConfiguration* const> results, std::string_view field, AssetProblems& problems) {
    problems.Require(!results.empty(), field, "has a set without a result that is applied");
    for (const ActionResultConfiguration* result : results) {
        const bool isStat = result->Type() == ActionResultType::Modify_Stats;
        problems.Require(isStat, field, "may hold only Modify_Stats, which can be taken back exactly");
        // A result of another type was already reported just above, so it passes here and its stat
        // fields are not read.
        problems.Require(!isStat ||
                             result->EntityValueDataType() != EntityValueDataType::General_MovementSpeedModifier ||
                             result->Value() <= 0,
                         field, "may not raise speed: a robot that no action speeds up is slowed to its build again");
    }
}

} // namespace

void GlobalActionData::Describe(Fields& fields) {
    FIELD(Results).Required();
}

void ActionSettings::Describe(Fields& fields) {
    FIELD(MarginTop).Min(0);
    FIELD(MarginBottom).Min(0);
    FIELD(MarginSides).Min(0);
    FIELD(ExtraPlayerDifficultyActions).Required().Count(Constants::MaximumPlayerCount - 1);
    FIELD(HardcoreDifficultyActions).Required();
}

void ActionSettings::Verify(AssetProblems& problems) {
    // The first result is left out because it is never applied, so a set of one result is reported
    // as having none.
    for (const GlobalActionData& set : ExtraPlayerDifficultyActions)
        VerifySet(std::span(set.Results).subspan(1), "extraPlayerDifficultyActions", problems);
    VerifySet(HardcoreDifficultyActions.Results, "hardcoreDifficultyActions", problems);
    ActionRules::VerifyCatalog(problems);
}

} // namespace halvorn
