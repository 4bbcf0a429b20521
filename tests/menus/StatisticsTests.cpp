/*
 * Checks the figures shown next to offers, from the calculation down to the finished text: weapon
 * numbers, modifier lines, formatted rows and the live block of player stats. Colour is part of
 * the expected text and says whether a change helps or harms, which need not match its sign. Rows
 * are built alone from their layouts where possible, while the block tests open a real offer
 * panel.
 */
#include "core/utils/StringUtils.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/text/Localization.h"
#include "menus/OfferFixture.h"
#include "menus/UIColors.h"
#include "menus/cards/ModifierEntry.h"

namespace halvorn {
namespace {

class StatisticsTest : public OfferFixture {
protected:
    // Builds a single row from its layout under a fresh holder, so that its text can be tested
    // without opening a panel.
    template <class Row>
    static Row& Make(std::string_view layout) {
        return AddEntry<Row>(GetAsset<ObjectTemplate>(layout), SceneObject::Create("Holder"));
    }
    // These take their colours from the same source as the screens, so a new shade does not break
    // the expectations.
    static std::string Good(std::string_view text) { return Colored(text, UIColors::IncreasedColor()); }
    static std::string Bad(std::string_view text) { return Colored(text, UIColors::DecreasedColor()); }
    static std::string Upgraded(std::string_view text) { return Colored(text, UIColors::UpgradedColor()); }
};

TEST_F(StatisticsTest, WeaponFiguresFollowUpgradeOwnerAndWielding) {
    const WeaponConfiguration& gun = *Module("gun").Configuration()->WeaponConfiguration();
    const auto summary = [](const WeaponFigures& figures) {
        return fmt::format("{}-{} dps, {}-{} at {} x{}", figures.DamagePerSecond.min, figures.DamagePerSecond.max,
                           figures.TotalDamage.min, figures.TotalDamage.max, figures.RoundsPerMinute,
                           figures.ProjectilesPerShot);
    };
    // 120 rounds a minute are 2 a second, so 10-20 damage makes 20-40 a second.
    EXPECT_EQ(summary(WeaponFigures::Alone(gun, {})), "20-40 dps, 10-20 at 120 x1");
    // The upgrade raises damage, rate and damage per second by a quarter each: 20-40 becomes
    // 25-50.
    EXPECT_EQ(summary(WeaponFigures::Alone(gun, {.IsUpgraded = true})), "25-50 dps, 12.5-25 at 150 x1");

    const EntityValueData owner{.DamagePhysical{-15, 1}, .RoundsPerMinute{0, 0.5f}, .ProjectilesPerShot{1.5f, 0}};
    // Flat parts come before modifiers and damage stops at zero: (10 - 15) * 2 gives 0 and (20 -
    // 15) * 2 gives 10. The rate grows by half to 180, or 3 a second, and 1 + 1.5 projectiles are
    // cut to 2, so the upper end is 10 * 3 * 2 = 60.
    EXPECT_EQ(summary(WeaponFigures::WithOwner(gun, owner, {})), "0-60 dps, 0-10 at 180 x2");
    // A drone does not take over its owner's rate of fire: at 2 shots a second the upper end is 10
    // * 2 * 2 = 40.
    EXPECT_EQ(summary(WeaponFigures::WithOwner(gun, owner, {.IsDrone = true})), "0-40 dps, 0-10 at 120 x2");
    // The multiplier of 3 and the second weapon both count as projectiles, 3 * 2 = 6, which gives
    // 10 * 2 * 6 = 120 at the lower end.
    EXPECT_EQ(
        summary(WeaponFigures::WithOwner(gun, {}, {.Wielding = EntityWieldingType::Dual, .ProjectileMultiplier = 3})),
        "120-240 dps, 10-20 at 120 x6");
}

TEST_F(StatisticsTest, AWeaponBlockColoursWhatItsOwnerChanges) {
    Open(MapNodeType::Treasure, {Module("cannon")});
    auto& block = Widget<WeaponStats>(Entry(0), "WeaponStats");
    EXPECT_EQ(TextOf(block.Owner(), "Dps"), "200 - 400");
    EXPECT_EQ(StringUtils::RemoveTags(TextOf(block.Owner(), "Effect/Label")), "Freeze: 2.0");

    // The ends are coloured apart because this owner harms one and helps the other. For 100-200
    // damage twice a second, (100 - 50) * 1.5 * 2 is 150, down from 200, while (200 - 50) * 1.5 *
    // 2 is 450, up from 400.
    const EntityValueData owner{.DamagePhysical{-50, 0.5f}};
    block.UpdateStats(Module("cannon").Configuration()->WeaponConfiguration(), &owner, {});
    EXPECT_EQ(TextOf(block.Owner(), "Dps"), Bad("150") + " - " + Good("450"));

    // Without a weapon the block hides its root, so no figures of the previous one remain on
    // screen.
    block.UpdateStats(nullptr, false, true);
    EXPECT_FALSE(block.Root().IsActive());
}

TEST_F(StatisticsTest, ModifierLinesTellHelpFromHarm) {
    using enum EntityValueDataType;
    // An upgrade doubles a helpful value, 15% to 30%, but halves a harmful one, 20% to 10%. A
    // longer cooldown is bad despite its plus sign. A modifier with both parts fills two lines,
    // the percentage first.
    const struct {
        ValueModifier Modifier;
        bool IsUpgraded;
        std::string Text;
    } cases[] = {
        {{Attack_CriticalChance, FloatValue(0.15f)}, false, Good("+15%") + " Critical Chance"},
        {{Attack_CriticalChance, FloatValue(0.15f)}, true, Good("+30%") + " " + Upgraded("Critical Chance")},
        {{Action_Ability_Cooldown, ModBaseValue(0, 0.2f)}, true, Bad("+10%") + " " + Upgraded("Ability Cooldown")},
        {{General_MaxShield, ModBaseValue(2.5f, -0.1f)}, false, Bad("-10%") + " Shield\r\n" + Good("+2.5") + " Shield"},
    };
    auto& row = Make<ModifierEntry>("screens/stats/modifier");
    // The same row serves all cases, so each call must replace everything the one before it wrote.
    for (const auto& [modifier, isUpgraded, text] : cases) {
        row.Initialize(modifier, isUpgraded);
        EXPECT_EQ(TextOf(row.Owner(), "Label"), text);
    }
    // Thousands are set apart as the language does it, with no space anywhere.
    for (const auto& [language, amount] : {std::pair{0, "+1,250%"}, std::pair{1, "+1.250%"}}) {
        Localization::Instance()->SelectLocale(language);
        // The value is a fraction, so 12.5 reads as 1250 percent and is long enough to need a
        // separator.
        row.Initialize({Attack_CriticalChance, FloatValue(12.5f)}, false);
        EXPECT_EQ(TextOf(row.Owner(), "Label"), Good(amount) + " " + row.GetTranslation(Attack_CriticalChance));
    }
}

TEST_F(StatisticsTest, RowsAreWrittenAsTheirFormatSays) {
    using enum StatsType;
    // Absolute applies the modifier and cuts the fraction: 30.9 becomes 30, and 10 raised by half
    // becomes 15. Percentage100 counts on from 100 percent, so 0.5 reads 150%, coloured bad
    // because it lies below the reference value of 10. A maximum health of zero is written as
    // infinity.
    const struct {
        StatsEntryConfig Format;
        ModBaseValue Value;
        std::string Text;
    } cases[] = {
        {{"MaxShield", Absolute}, {30.9f, 0}, Good("30")},
        {{"MaxShield", Absolute}, {10, 0.5f}, "15"},
        {{"MaxShield", Both, false, true}, {10, -0.25f}, "+10 | " + Bad("-25%")},
        {{"MaxShield", PercentageModifier, true, true}, {10, -0.25f}, "+25%"},
        {{"MaxShield", Percentage100}, {0.5f, 0}, Bad("150%")},
        {{"MaxHealth", Absolute}, {0, 0}, "∞"},
    };
    auto& row = Make<PlayerStatsEntry>("screens/stats/row");
    for (const auto& [format, value, text] : cases) {
        row.Initialize(value, format.Name, ModBaseValue(10), format, false);
        EXPECT_EQ(row.ValueText(), text);
    }
    for (const auto& [language, amount] : {std::pair{0, "1,250%"}, std::pair{1, "1.250%"}}) {
        Localization::Instance()->SelectLocale(language);
        row.Initialize({11.5f, 0}, "MaxShield", ModBaseValue(10), {"MaxShield", Percentage100}, false);
        EXPECT_EQ(row.ValueText(), Good(amount));
    }
}

TEST_F(StatisticsTest, TheBlockFollowsTheBuildWhileItIsShown) {
    // Finds the row anew on each call. The index from GetStatIndex must match the order of the
    // rows in the hierarchy.
    const auto valueOf = [](std::string_view stat) {
        auto& block = Widget<PlayerStats>(Panel().Owner(), "PlayerStats");
        return block.Owner().GetComponentsInChildren<PlayerStatsEntry>().at(block.GetStatIndex(stat))->ValueText();
    };
    PlayerData& build = Save().FirstPlayer();
    // Counted before the panel opens, to prove at the end that hiding it takes back whatever it
    // subscribed.
    const std::size_t subscribers = build.OnPlayerChanged.SubscriberCount();
    Open(MapNodeType::Shop, {}, {Item("charm")});
    EXPECT_EQ(valueOf("ShieldRegenerationDelay"), "5");
    build.Equip(Item("anchor"));
    Game.Step();
    // A longer delay harms the player, so the higher number is coloured as bad.
    EXPECT_EQ(valueOf("ShieldRegenerationDelay"), Bad("7"));

    Panel().Hide(false);
    Game.Step();
    EXPECT_EQ(build.OnPlayerChanged.SubscriberCount(), subscribers);
}

TEST_F(StatisticsTest, EveryStatHasItsTexts) {
    auto& line = Make<ModifierEntry>("screens/stats/modifier");
    // Walks the list of members itself, so a newly added stat fails here until its name, full name
    // and tooltip exist.
    for (const StatMember& member : EntityValueData::Members()) {
        for (const char* prefix : {"attribute.", "attribute.full.", "attribute.tooltip."})
            EXPECT_TRUE(Localization::Has(prefix + std::string(member.Name))) << prefix << member.Name;
        // A result that still begins this way is the bare key, not a translation.
        EXPECT_FALSE(line.GetTranslation(member.Stat).starts_with("attribute.")) << member.Name;
        EXPECT_FALSE(line.GetText().starts_with("attribute.")) << member.Name;
    }
}

} // namespace
} // namespace halvorn
