/*
 * Checks the odds by which a chest picks its reward. A table of small changes to one starting
 * situation is run through many draws from a shared generator, and the share of health and item
 * results is compared with the expected chances. The log must show the scrap fallback once the
 * choices have run out.
 */
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "levels/props/ChestReward.h"
#include "support/LogCapture.h"

namespace halvorn {
namespace {

TEST(ChestReward, TheChancesFollowTheSituation) {
    struct Case {
        const char* Name;
        std::function<void(ChestSituation&)> Change;
        float Health;
        float Item;
    };
    // Health is rolled first: at 0.2 of a 0.33 threshold its chance is 1 - 0.2 / 0.33 = 0.394, and
    // the item chance of 0.25 then applies to the remaining 0.606. At exactly 0.33 the health
    // chance is 0.
    const Case cases[]{
        {"ordinary", [](ChestSituation&) {}, 0, 0.25f},
        {"badly hurt", [](ChestSituation& chest) { chest.PlayerHealth = 0.2f; }, 0.394f, 0.606f * 0.25f},
        {"at the threshold", [](ChestSituation& chest) { chest.PlayerHealth = 0.33f; }, 0, 0.25f},
        {"the first ever", [](ChestSituation& chest) { chest.IsFirstChestEver = true; }, 0, 1},
        {"the last, and no item yet", [](ChestSituation& chest) { chest.ClosedChestAmount = 0; }, 0, 1},
        {"all choices used up", [](ChestSituation& chest) { chest.LootIndex = 3; }, 0, 0},
    };
    constexpr int Draws = 4000;
    const LogCapture log;
    RandomGenerator random;
    for (const Case& test : cases) {
        ChestSituation chest{
            .HealthTreshold = 0.33f, .ItemProbability = 0.25f, .ClosedChestAmount = 2, .NumberOfRewardChoices = 3};
        test.Change(chest);
        std::array<float, 3> shares{};
        for (int draw = 0; draw < Draws; ++draw)
            shares[ToIndex(chest.ChooseReward(random))] += 1.f / Draws;
        EXPECT_NEAR(shares[ToIndex(RewardType::Health)], test.Health, 0.025) << test.Name;
        EXPECT_NEAR(shares[ToIndex(RewardType::Item)], test.Item, 0.025) << test.Name;
        EXPECT_EQ(chest.RewardGroup(), chest.ClosedChestAmount == 0 ? 2 : chest.LootIndex) << test.Name;
    }
    EXPECT_TRUE(log.Contains("All items used up, using scrap as fallback"));
}

} // namespace
} // namespace halvorn
