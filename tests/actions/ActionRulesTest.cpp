/*
 * Checks which authored actions the rules accept and how trigger conditions are packed into one
 * shared table. Both tests build their action through Authored, which puts a JSON fragment into a
 * one-file catalog, so the checks run on loaded data. The first test hands such actions to
 * VerifyAction and reads the problem lines it leaves; the second resolves a single action for
 * several holders and compares the returned indexes with the stored entries.
 */
#include <gtest/gtest.h>

#include "actions/ActionRules.h"
#include "actions/slots/ConditionTable.h"
#include "data/DataContent.h"
#include "data/actions/ActionConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ContentTypes.h"
#include "support/LogCapture.h"

namespace halvorn {
namespace {

/// One action, loaded from its fields.
struct Authored {
    explicit Authored(const std::string& fields) {
        ContentTypes types;
        RegisterDataContent(types);
        // The doubled braces are fmt escapes for the JSON object's own braces, and the bare pair
        // receives the fields, so they must be valid comma-separated members without an outer
        // brace.
        const std::array files{ContentFile{"a.json", fmt::format(R"({{"asset": "ActionConfiguration", {}}})", fields)}};
        Catalog.Load(files, types);
    }

    // The reference points into Catalog, so it is valid only while this Authored lives.
    const ActionConfiguration& Action() const { return Catalog.Get<ActionConfiguration>("a"); }

    AssetCatalog Catalog;
};

TEST(ActionRules, NameTheOneMistakeOfEachAction) {
    const auto lockEndedBy = [](std::string_view type, int upgrade) {
        return fmt::format(R"("triggerResults": [{{"type": "Movement_Block"}}],
            "untriggerResults": [{{"type": "{}", "undo": "Movement_Block", "upgrade": {}}}])",
                           type, upgrade);
    };
    // Pairs of fields and a fragment of the expected message; an empty fragment means the action
    // must pass. The first three differ only in how the block is undone: undoing a trigger result
    // with upgrade 1 passes, while naming a tick result or upgrade 2 is reported.
    const std::vector<std::pair<std::string, std::string>> cases{
        {lockEndedBy("Undo_TriggerResult", 1), ""},
        {lockEndedBy("Undo_TickResult", 1), "lasts"},
        {lockEndedBy("Undo_TriggerResult", 2), "lasts"},
        {R"("triggerConditions": ["Input"], "untriggerConditions": ["Action_Time_SinceActionTriggered_MoreThan"])",
         "needs a cooldown"},
        {R"("triggerConditions": ["Activate"])", "use Always"},
        {R"("tickResults": [{"type": "Kill"}])", "tick results need"},
        {R"("triggerResults": [{"type": "Kill", "targetType": "Enemies_Front_30"}])", "needs a range"},
        {R"("triggerResults": [{"type": "DealDamage_Frost", "damage": 1}])", "needs an origin"},
        {R"("triggerResults": [{"type": "PlayerOrBoss_SetAlpha", "value": 0.2}])", "alpha to 1"},
        {R"("untriggerResults": [{"type": "Undo_TriggerResult", "undo": "Kill"}])", "cannot be undone"},
    };
    for (const auto& [fields, reason] : cases) {
        std::vector<std::string> lines;
        AssetProblems problems(lines, "test");
        // The temporary Authored lives until the end of this statement, which keeps the action
        // valid during the check.
        ActionRules::VerifyAction(Authored(fields).Action(), problems);
        // An exact count also catches a second, unwanted complaint about the same action.
        ASSERT_EQ(lines.size(), reason.empty() ? 0u : 1u) << fields;
        for (const std::string& line : lines)
            EXPECT_NE(line.find(reason), std::string::npos) << line;
    }
}

TEST(ConditionTable, SharesByAssetAndByButtonUntilItIsFull) {
    const Authored authored(
        R"("triggerConditions": ["Input", {"type": "Random", "value": 0.1, "upgraded": 0.2}, "Has_Drone"])");
    ConditionTable table;
    // Exactly the number of entries the three calls below create, so the fourth finds no room.
    table.Reserve(7);
    const auto resolve = [&](ConditionTable::Holder holder) {
        ActionData slot;
        return table.Resolve(authored.Action(), holder, slot) ? slot.TriggerConditions : NoConditions;
    };

    EXPECT_EQ(resolve({0, EquipmentType::Legs, false, true}), (ConditionIndexes{0, 1, 2}));
    EXPECT_EQ(resolve({0, EquipmentType::Legs, true, false}), (ConditionIndexes{0, 3, 4}));
    // Random takes 0.1 again and reuses entry 1. Input gets a new entry because the holder's
    // number changed from 0 to 2, which stores 22 where entry 0 has 6. Has_Drone gets entry 6
    // although its value equals that of entry 4, so equal values alone do not make entries shared.
    EXPECT_EQ(resolve({2, EquipmentType::Legs}), (ConditionIndexes{5, 1, 6}));
    std::vector<float> values;
    for (const ActionConditionData& entry : table.Entries())
        values.push_back(entry.Value);
    EXPECT_EQ(values, (std::vector<float>{6, 0.1f, 1, 0.2f, -1, 22, -1}));

    // Capturing starts only here, so the message must come from the call that overflows.
    const LogCapture logged;
    EXPECT_EQ(resolve({}), NoConditions);
    EXPECT_TRUE(logged.Contains("Action condition table is full: "));
}

} // namespace
} // namespace halvorn
