/*
 * Checks the particle store and the classes that feed it against the shipped assets: slot
 * allocation, error reports, atlas values, damage numbers, floor decals and health bars. The
 * fixture starts an engine, builds the pools and registers the kinds; the tests then create
 * particles directly or through a helper object and compare what results. No test steps the
 * engine, so the clock stays where the fixture put it. Tests move matters on by hand instead, by
 * passing a later frame to RebuildFreeIds or by completing what Schedule returns.
 */
#include "app/Application.h"
#include "core/shell/UpdateManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/stats/EntityValueData.h"
#include "engine/base/Clock.h"
#include "horde/EntityInstanceData.h"
#include "particles/OwnKinds.h"
#include "particles/drawing/ParticleVisuals.h"
#include "particles/feedback/DamageNumbers.h"
#include "particles/world/FloorDecoration.h"
#include "particles/world/OverheadLayout.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using enum ParticleRenderType;

/// The pools with the game's own settings and kinds, at game time 30.
class ParticleStoreTest : public testing::Test {
protected:
    ParticleStoreTest() {
        UpdateManager::SetTime(30);
        Store.BuildPools();
        OwnKinds::Register(Settings, Store.Registry);
    }

    // One test compares the addresses of configurations, so the same name has to give the same
    // object on every call.
    static ParticleConfiguration& Kind(const std::string& name) {
        return GetAsset<ParticleConfiguration>("particles/" + name);
    }

    // Gives copies, so a caller may delete from the store while it walks the result. They come in
    // the order of the pool's slots, which need not be the order of creation or of place.
    std::vector<ParticleData> Living(ParticleRenderType pool) {
        std::vector<ParticleData> living;
        std::ranges::copy_if(Store.Pool(pool).Used(), std::back_inserter(living),
                             [](const ParticleData& particle) { return particle.IsCurrentlyActive(Clock::Frame()); });
        return living;
    }

    // These three are built in the order of declaration, and it matters: the settings are an asset
    // that the engine has to load first, and the store is built from the settings.
    TestEngine Game{ShippedContent({""}), RegisterGameContent};
    const ParticleSettings& Settings = GetAsset<ParticleSettings>("scenes/particles");
    ParticleStore Store{Settings};
};

TEST_F(ParticleStoreTest, SlotsGoFromTheTopAndRestForAFrameAndTheReserveIsForThoseWhoDoNotAsk) {
    ParticlePool& pool = Store.Pool(Additive);
    const ParticleStart spark = DrawParticleStart(Kind("bits/spark"), Vec3(0));
    EXPECT_EQ(Store.Create(spark), pool.Size() - 1);
    // The question turns false while the reserve is still free. Create itself does not ask, which
    // is why the loop below can go on and use up exactly the reserve.
    while (Store.IsFreeLowPriority(Additive))
        Store.Create(spark);
    for (int i = 0; i < Settings.PriorityParticleCounts[ToIndex(Additive)]; ++i)
        ASSERT_GE(Store.Create(spark), 0);
    EXPECT_EQ(Store.Create(spark), -1);

    for (const int index : {0, 1, 7})
        Store.Delete(Additive, index);
    // Slots deleted in this frame are not handed out again by a rebuild for the same frame; only
    // the rebuild for the next one frees them. Slots 0 and 1 then lie below the first used slot,
    // 2, while 7 is a gap above it.
    pool.RebuildFreeIds(Clock::Frame());
    EXPECT_EQ(Store.Create(spark), -1);
    pool.RebuildFreeIds(Clock::Frame() + 1);
    EXPECT_EQ(pool.FirstUsed(), 2);
    for (const int index : {7, 1, 0, -1})
        EXPECT_EQ(Store.Create(spark), index);
    EXPECT_TRUE(Game.Logged.Errors.empty());
}

TEST_F(ParticleStoreTest, MistakesAreReportedAndChangeNothing) {
    EXPECT_EQ(Store.Create({.ConfigId = 77}), -1);
    // The repeated mistake adds no second line: the expected list names id 77 once.
    EXPECT_EQ(Store.Create({.ConfigId = 77}), -1);
    Store.Delete(Additive, -1);
    Store.FadeOut(static_cast<ParticleRenderType>(-1), 5, 0);
    const std::vector<std::string> expected{"Particle with config id 77 of type Default was not registered before! ",
                                            "Broken index -1", "Broken render type"};
    EXPECT_EQ(Game.Logged.Errors, expected);
}

TEST_F(ParticleStoreTest, ASheetIsReadFromTheTopLeftAndAnOverlayDigitBorrowsAnImage) {
    const ParticleKind arc{&Kind("bits/arc"), 0, {1, 0.5f, 0.25f, 1}, {0.1f, 0.1f}};
    ParticleData particle;
    particle.AnimationSheetIndex = 3;
    particle.CurrentAlpha = 0.5f;
    // Sheet index 3 moves y by three steps of 0.1, from 0.5 to 0.8, and leaves x alone; the last
    // component carries the particle's alpha.
    EXPECT_EQ(InstanceValueOf(Store.Registry, arc, particle), Vec4(1, 0.8f, 0.25f, 0.5f));

    // Only weak-7 gets an x of 7, so the value read below must come from the override and not from
    // the kind passed in.
    for (ParticleKind& kind : Store.Registry.Kinds())
        kind.AtlasEntry.x = kind.Configuration == &Kind("numbers/weak-7") ? 7 : 0;
    particle.Type = ParticleType::UI_Digit;
    particle.SetOverrideConfigId(Kind("numbers/weak-7").Id());
    EXPECT_EQ(InstanceValueOf(Store.Registry, {&Kind("numbers/weak-0")}, particle).x, 7);
}

TEST_F(ParticleStoreTest, NumbersReadFromLeftToRightAndRetireWithTheirUnits) {
    DamageNumbers numbers(Settings, Store);
    numbers.Initialize(4);
    // Fractions are cut off, not rounded (9.99 shows 9), and only the six lowest digits are shown
    // (1234567 shows 234567). Infinity leaves the icon alone, and NaN reads as 0.
    for (const auto& [damage, digits] :
         {std::pair{0.f, "0"}, {9.99f, "9"}, {10, "10"}, {1234567, "234567"}, {Infinity, ""}, {std::nanf(""), "0"}}) {
        numbers.AddDamageNumber(damage, Vec3(0), Axis::Up, DamageNumberType::Critical);
        numbers.Schedule({}).Complete();
        std::vector<ParticleData> pieces = Living(TransparentUI);
        std::ranges::sort(pieces, {}, [](const ParticleData& piece) { return piece.StartPosition.x; });
        std::string shown;
        for (const ParticleData& piece : pieces) {
            // The sizeof counts the terminating zero, so it is 9 and also skips the hyphen:
            // "critical-7" gives "7".
            shown += Store.Registry.Find(piece.ConfigId)->Configuration->ShortName().substr(sizeof("critical"));
            EXPECT_GT(piece.StartScale.y, 0);
            Store.Delete(TransparentUI, piece.Id);
        }
        EXPECT_EQ(shown, std::string("icon") + digits);
    }
    // The last number's pieces were deleted after its own pass, so one more pass is needed before
    // its record can retire.
    numbers.Schedule({}).Complete();
    for (const DamageNumberData& number : numbers.Records())
        EXPECT_EQ(number.CreationTime, -1);
    EXPECT_EQ(Game.Logged.Errors.size(), 1u);
}

TEST_F(ParticleStoreTest, ANumberCutShortByAFullPoolIsCentredOnWhatItShows) {
    ParticlePool& pool = Store.Pool(TransparentUI);
    std::vector<int> taken;
    for (int index; (index = Store.Create(DrawParticleStart(Kind("numbers/critical-0"), Vec3(0)))) >= 0;)
        taken.push_back(index);
    // Five pieces are wanted, an icon and four digits, but only three slots are given back. The
    // digits are filled from the units upwards, so 1234 keeps its 4 and 3 and loses the 2 and 1.
    for (const int index : std::span(taken).last(3))
        Store.Delete(TransparentUI, index);
    pool.RebuildFreeIds(Clock::Frame() + 1);

    DamageNumbers numbers(Settings, Store);
    numbers.Initialize(4);
    numbers.AddDamageNumber(1234, Vec3(0), Axis::Up, DamageNumberType::Critical);
    const DamageNumberData& number = numbers.Records()[0];
    EXPECT_EQ(number.NumberOfDigits, 3) << "the icon, the units and the tens";
    EXPECT_EQ(number.Digits[2], -1);
    numbers.Schedule({}).Complete();

    // Digits[0] is the units, so the order from the left is icon, tens, units. The offset is half
    // of the three pieces shown, which puts them at -1.5, -0.5 and 0.5 steps.
    const float step = (Settings.DamageNumberSpacing + 1) * pool[number.Icon].StartScale.y;
    const std::vector<float> places{pool[number.Icon].StartPosition.x, pool[number.Digits[1]].StartPosition.x,
                                    pool[number.Digits[0]].StartPosition.x};
    // With a step of 0 every expected place would be 0, and pieces lying on top of each other
    // would pass.
    ASSERT_GT(step, 0);
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_NEAR(places[i], (static_cast<float>(i) - 1.5f) * step, 1e-4f);
}

TEST_F(ParticleStoreTest, TheFloorLooksTheSameAfterWalkingAwayAndBack) {
    std::vector<EntityBucket> buckets;
    // Row by row, 40 to a row: index 205 is x 5, y 5, the place that is scorched below, and 206 is
    // its right neighbour.
    for (int i = 0; i < 40 * 10; ++i)
        buckets.emplace_back(i % 40, i / 40, 1.f, false, false);
    FloorDecoration floor(Settings, Store);
    floor.Initialize(buckets, 1, 40, 10);
    // Moves a view 8 wide one column at a time and leaves out `to` itself: walk(0, 25) ends with
    // the view at 24 to 32, past the spot, and walk(25, 0) ends at 1 to 9, around it again.
    const auto walk = [&](int from, int to, bool useBlood = true) {
        for (int x = from; x != to; x += to > from ? 1 : -1)
            floor.UpdateBloodAndScrapVisibility({Vec2(x, 0), Vec2(x + 8, 10)}, useBlood);
    };
    EntityBucket& spot = buckets[205];
    spot._bloodAmount = 0.6f;
    spot._scrap = 5;
    // Too little for a decal of its own: one pool is expected in all.
    buckets[206]._bloodAmount = 0.1f;
    walk(0, 1);
    ASSERT_EQ(Living(Multiplicative).size(), 1u);
    const ParticleData pool = Living(Multiplicative)[0];
    EXPECT_EQ(pool.ConfigId, Kind("decals/oil-d2").Id());
    EXPECT_EQ(Living(TransparentCutout).at(0).ConfigId, Kind("decals/scrap-some-a").Id());

    floor.Scorch(205, BucketFloorBurnParticleSize::Big, Vec3(5, 0, 5));
    floor.Scorch(205, BucketFloorBurnParticleSize::Small, Vec3(5, 0, 5));
    EXPECT_FLOAT_EQ(Store.Find(Multiplicative, spot._floorImpactDecalId)->UnfadedAlpha, 0.6f);

    // The scorch mark shares this pool of particles and goes out of view too. Coming back restores
    // a single particle, with the place and rotation of the first pool of blood.
    walk(0, 25);
    EXPECT_TRUE(Living(Multiplicative).empty() && Living(TransparentCutout).empty());
    walk(25, 0);
    ASSERT_EQ(Living(Multiplicative).size(), 1u);
    EXPECT_EQ(Living(Multiplicative)[0].StartPosition, pool.StartPosition);
    EXPECT_EQ(Living(Multiplicative)[0].StartRotation, pool.StartRotation);

    // Without blood the decal is given an end less than 2 after the time of 30, and still lives as
    // the clock stands still. Scrap does not depend on the switch.
    walk(1, 2, false);
    EXPECT_LT(Living(Multiplicative)[0].KillTime, 32);
    EXPECT_EQ(Living(TransparentCutout).size(), 1u);
    EXPECT_TRUE(Game.Logged.Errors.empty());
}

TEST_F(ParticleStoreTest, TheSegmentsOfAHealthBarLieSideBySide) {
    OverheadLayout layout(Settings);
    layout.View.CameraPosition = {0, 0, -10};
    EntityInstanceData entity;
    entity._normalizedHealth = 0.5f;
    entity._lastHealthDamageFeedback = 20;
    EntityValueData stats;
    // The whole bar runs from -0.5 to 0.5. Half health fills it up to 0, the last damage of 20 out
    // of 100 takes the next 0.2, and the background has the rest. With a maximum of 0 the
    // background spans the whole bar.
    for (const auto& [kind, maxHealth, left, right] : {std::tuple{"bars/enemy", 100.f, -0.5f, 0.f},
                                                       {"bars/enemy-lost", 100, 0, 0.2f},
                                                       {"bars/background", 100, 0.2f, 0.5f},
                                                       {"bars/background", 0, -0.5f, 0.5f}}) {
        stats.MaxHealth = ModBaseValue(maxHealth);
        ParticleData segment;
        segment.ConfigId = Kind(kind).Id();
        layout.UpdateHealthBar(segment, Vec3(0), entity, stats, false);
        // The position is the segment's centre and the scale its full width, so half the scale to
        // either side gives the edges.
        EXPECT_NEAR(segment.StartPosition.x - segment.StartScale.x / 2, left, 1e-5f) << kind;
        EXPECT_NEAR(segment.StartPosition.x + segment.StartScale.x / 2, right, 1e-5f) << kind;
    }
}

} // namespace
} // namespace halvorn
