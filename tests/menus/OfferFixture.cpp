/*
 * Runs the whole game with three test items and two test weapons added to its content, and gives
 * tests the steps they share. SetUp brings the game into its menu with save data in place, a test
 * writes its players and offers into that save, Open shows them, and Click works the panel with a
 * simulated mouse. The save and the panel are single instances, so what one helper changes the
 * next one sees.
 */
#include "menus/OfferFixture.h"

#include "characters/CharacterModulesManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/storage/PreferenceStore.h"
#include "levels/run/LevelManager.h"

namespace halvorn {
namespace {

constexpr const char* Items = R"({"asset": "ItemConfiguration", "assets": {
  "charm": {"name": "offers.items", "modifiers": [{"stat": "Attack_CriticalChance", "value": 0.15}]},
  "anchor": {"name": "offers.items", "modifiers": [{"stat": "General_ShieldRegenerationDelay", "base": 2}]},
  "plate": {"name": "offers.items", "modifiers": [{"stat": "General_MaxShield", "base": 20}]}}})";

// The cannon builds on the gun and deals ten times its damage at the same rate, 100 to 200 against
// 10 to 20. Tests count on it being worth more than a gun costs.
constexpr const char* Modules = R"({"asset": "CharacterModuleConfiguration", "assets": {
  "gun": {"base": "modules/weapons/rivet-gun", "guid": "test/gun", "isEnabled": false, "isInPools": false, "name": "offers.modules",
          "description": "offers.modules", "modifiers": [],
          "weapon": {"asset": "WeaponConfiguration", "roundsPerMinuteBase": 120, "damagePhysicalBase": [10, 20]}},
  "cannon": {"base": "./gun", "guid": "test/cannon", "weapon": {"asset": "WeaponConfiguration",
             "roundsPerMinuteBase": 120, "damagePhysicalBase": [100, 200], "freezeBase": 2}}}})";

ApplicationOptions WithTestPieces(ApplicationOptions options) {
    // The assignment replaces any extra content the caller passed in.
    options.Engine.ExtraContent = {{"test-items.json", Items}, {"test-modules.json", Modules}};
    return options;
}

template <class Instance>
Instance Loaded(Instance piece) {
    // A failed load is only recorded here; the piece is still returned and the test runs on.
    EXPECT_TRUE(piece.Initialize());
    return piece;
}

} // namespace

OfferFixture::OfferFixture(ApplicationOptions options) : Game(WithTestPieces(std::move(options))) {}

void OfferFixture::SetUp() {
    // As for a player who has been here before: no question about the difficulty, and no tutorial.
    ASSERT_TRUE(Game.StepUntil(PlayerManager::HasSaveData));
    SettingsManager::Store().SetInt("FirstStartDifficultySet", 1);
    SettingsManager::UseTouchUI().Change(false);
    Save().TutorialIndexMenu = Save().TutorialIndexIngame = 1000;
    ASSERT_TRUE(Game.FinishLoading());
    // Drops what loading logged, so that TearDown judges just the test itself.
    Game.Logged.Clear();
}

void OfferFixture::TearDown() {
    // A test that provokes an error on purpose has to take it out of the list before it ends.
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>());
}

ItemInstance OfferFixture::Item(std::string_view name, bool isUpgraded) {
    return Loaded(ItemInstance("test-items/" + std::string(name), isUpgraded));
}

CharacterModuleInstance OfferFixture::Module(std::string_view name, bool isUpgraded) {
    return Loaded(CharacterModuleInstance("test/" + std::string(name), isUpgraded));
}

int OfferFixture::Price(const AbstractInstance& piece) {
    return CharacterModulesManager::Instance()->GetCosts(*piece.Collectable(), false);
}

int OfferFixture::Worth(const AbstractInstance& piece) {
    return CharacterModulesManager::Instance()->GetRecycleValue(*piece.Collectable());
}

void OfferFixture::Join(int slot) {
    // Both lists hold pointers into PlayerDatas, so the player has to leave one before joining the
    // end of the other.
    std::erase(Save().InactivePlayers, &Save().PlayerDatas[slot]);
    Save().ActivePlayers.push_back(&Save().PlayerDatas[slot]);
}

void OfferFixture::Open(MapNodeType type, std::vector<CharacterModuleInstance> modules,
                        std::vector<ItemInstance> items) {
    // The node must be selected before its type can be set, and the offers must be in the save
    // before Show.
    LevelManager::Instance()->Select(0);
    LevelManager::Instance()->SelectedMapNode()->NodeType = type;
    Save().SelectionsCharacterModules = std::move(modules);
    Save().SelectionsItems = std::move(items);
    Panel().Show();
    Game.Step(15);
}

std::string OfferFixture::EntryNames(SceneObject& panel) {
    std::string names;
    for (const SceneObject* entry : WidgetObject(panel, "Entries").Children())
        names += (names.empty() ? "" : " ") + entry->Name();
    return names;
}

Vec2 OfferFixture::CenterOf(SceneObject& root, std::string_view path) {
    return Widget<UIRect>(root, path).WorldRect().Center();
}

void OfferFixture::Click(SceneObject& root, std::string_view path) {
    const Vec2 center = CenterOf(root, path);
    // The pointer arrives two frames before the press, so the widget is already hovered when the
    // click comes.
    Game.Mouse().MoveTo(center);
    Game.Step(2);
    Game.Mouse().Click(center);
    Game.Step(2);
}

} // namespace halvorn
