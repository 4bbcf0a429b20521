/*
 * Runs the real game for the HUD tests and turns what the overlay draws into data they can
 * compare. The constructor adds test content, SetUp brings the game through its menu, and
 * EnterLevel starts the level that provides the robots. After that, Seen reads the particles of
 * the overlay back as pictures and digits in screen pixels, and Find and DigitsNear search that
 * list. The helpers for scene objects look up ordinary interface parts by path instead.
 */
#include "HudFixture.h"

#include "actions/ActionManager.h"
#include "control/CameraController.h"
#include "core/settings/SettingsManager.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/UIText.h"
#include "hud/ParticleUIElement.h"
#include "hud/ParticleUIManager.h"
#include "hud/tutorial/TutorialScript.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

namespace halvorn {
namespace {

// The base "./a" passes on the fields that an entry doesn't set itself, so "b" differs from "a" in
// its icon and description alone. The actions have different icons, since a test tells them apart
// by picture. No item carries "unprepared", which lets a test add an action that the overlay has
// made no preparations for.
ApplicationOptions WithTestItems(ApplicationOptions options) {
    options.Engine.ExtraContent.push_back({"test/actions.json", R"({"asset": "ActionConfiguration", "assets": {
        "a": {"icon": "icons/abilities/war-cry", "name": "pause.title", "description": "pause.advice",
              "triggerConditions": [{"type": "Action_Cooldown_BiggerThan", "value": 100000}], "showAlwaysActive": true},
        "b": {"base": "./a", "icon": "icons/abilities/feedback", "description": "pause.resume"},
        "c": {"base": "./a", "icon": "icons/abilities/storm-crown"},
        "stacking": {"base": "./a", "icon": "icons/abilities/acid-breath", "maxStacks": 5, "showAlwaysActive": false},
        "unprepared": {"base": "./a", "icon": "sprites/overlay/menu"}}})"});
    options.Engine.ExtraContent.push_back({"test/items.json", R"({"asset": "ItemConfiguration", "assets": {
        "a": {"thumbnail": "sprites/soft-disc", "actions": ["test/actions/a"]},
        "b": {"base": "./a", "actions": ["test/actions/b"]},
        "c": {"base": "./a", "actions": ["test/actions/c"]},
        "stacking": {"base": "./a", "actions": ["test/actions/stacking"]}}})"});
    return options;
}

// Kinds holds pointers, and the search compares the Id of what they point to. An id without a
// match gives null.
const ParticleConfiguration* FindKind(const OverlaySettings::Kinds& kinds, int id) {
    const auto found = std::ranges::find(kinds, id, &ParticleConfiguration::Id);
    return found == kinds.end() ? nullptr : *found;
}

// Seen dereferences what FindKind returns, so the list has to cover the kinds that a picture
// particle can carry, including those that the overlay's settings hold in lists of their own.
OverlaySettings::Kinds AllKinds(const OverlaySettings& settings) {
    OverlaySettings::Kinds kinds = AssetCatalog::Instance()->All<ParticleConfiguration>();
    for (const auto* copies :
         {&settings.OtherActiveActionParticleConfigurations,
          &settings.OtherActiveActionInputCaptionParticleConfigurations, &settings.PassiveActionParticleConfigurations})
        kinds.insert(kinds.end(), copies->begin(), copies->end());
    return kinds;
}

} // namespace

// The extra content has to be in the options before Game is constructed from them.
HudTest::HudTest(ApplicationOptions options) : Game(WithTestItems(std::move(options))) {}

void HudTest::SetUp() {
    ASSERT_TRUE(Game.FinishLoading());
    // The largest index lies past the menu's hints, so none of them waits for input.
    PlayerManager::SaveData().TutorialIndexMenu = IntMax;
    SettingsManager::IsInvulnerable().Change(true);
    TestApplication::SelectFirstFight();
}

// With the tutorial, the saved index stays as the test has set it, so a test can choose the hint
// it starts from. A failed ASSERT leaves only this method, which is why tests wrap the call in
// ASSERT_NO_FATAL_FAILURE.
void HudTest::EnterLevel(bool withTutorial) {
    if (!withTutorial)
        PlayerManager::SaveData().TutorialIndexIngame = IntMax;
    ASSERT_TRUE(Game.EnterGame());
    Game.Step(2);
}

// Half a second passes after the press, so the caller can look at the new player's robot and icons
// at once.
VirtualGamepad HudTest::JoinPlayer() {
    VirtualGamepad pad(*InputSystem::Instance());
    Game.Step(2);
    pad.Tap(Control::Select);
    Wait(0.5f);
    return pad;
}

ParticleUIManager& HudTest::Overlay() {
    return *ParticleUIManager::Instance();
}

ParticleUIElement& HudTest::Element(ParticleUIElementType type) {
    return Overlay().TouchElements()[ToIndex(type)];
}

// The player in the slot must have a robot: call it after EnterLevel, and for slots above 0 after
// JoinPlayer.
PlayerController& HudTest::Robot(int slot) {
    return *PlayerManager::Instance()->FindPlayerRobot(slot);
}

ActionConfiguration& HudTest::TestAction(const std::string& name) {
    return GetAsset<ActionConfiguration>("test/actions/" + name);
}

// Writes to the saved player data and needs no robot, so it can equip a player who has yet to
// join. The tests call it before EnterLevel.
void HudTest::GiveItem(const std::string& name, int slot) {
    PlayerManager::SaveData().PlayerDatas[slot].Equip(ItemInstance(&GetAsset<ItemConfiguration>("test/items/" + name)));
}

// The slot returned is what RemovePassivePlayerAction takes to end this one action again.
int HudTest::GainAction(const std::string& name, int slot) {
    return ActionManager::Instance()->AddPlayerAction(TestAction(name), Robot(slot).EntityIndex(), EquipmentType::Drone,
                                                      false);
}

std::vector<SeenPart> HudTest::Seen() {
    const OverlaySettings& settings = GetAsset<OverlaySettings>("scenes/overlay");
    const OverlaySettings::Kinds kinds = AllKinds(settings);
    const OverlaySettings::Kinds& digits = settings.DigitConfigurations;
    const ParticleManager& particles = *ParticleManager::Instance();
    std::vector<SeenPart> seen;
    // Walks the whole pool of the overlay's render type. Free slots give null and faded particles
    // have no opacity; both are skipped.
    for (int slot = 0; slot < particles.Settings().MaximumParticlesPerRenderType[0]; ++slot) {
        using enum ParticleType;
        const ParticleData* particle = particles.FindParticle(ParticleRenderType::TransparentUI, slot);
        if (!particle || particle->CurrentAlpha <= 0)
            continue;
        // Positions become screen pixels with y growing upwards, and the depth is dropped.
        SeenPart part{
            .Position = Vec2(CameraController::Instance()->MainCamera().WorldToScreenPoint(particle->CurrentPosition)),
            .Alpha = particle->CurrentAlpha,
            .Scale = particle->CurrentScale};
        // A digit's value is the place of its kind in DigitConfigurations: the kind at index 7
        // reads as 7.
        if (particle->Type == UI_Digit)
            part.Digit = static_cast<int>(
                std::ranges::find(digits, particle->OverrideConfigId(), &ParticleConfiguration::Id) - digits.begin());
        else if (particle->Type == UI || particle->Type == UI_BossMarker || particle->Type == UI_ChestMarker)
            part.Picture = FindKind(kinds, particle->ConfigId)->MainTexture();
        else
            continue;
        seen.push_back(part);
    }
    return seen;
}

// Gives the first match in the order of the pool. Digits have a null Picture, so a null argument
// would match one of them.
std::optional<SeenPart> HudTest::Find(const Texture* picture) {
    const std::vector<SeenPart> seen = Seen();
    const auto found = std::ranges::find(seen, picture, &SeenPart::Picture);
    return found == seen.end() ? std::nullopt : std::optional(*found);
}

// Joins the digits by their x alone: a 4 at x = 10 and a 2 at x = 20 give "42". The radius must
// therefore be small enough to take in a single number. Nothing in reach gives an empty string.
std::string HudTest::DigitsNear(Vec2 point, float radius) {
    std::vector<SeenPart> seen = Seen();
    std::ranges::sort(seen, {}, [](const SeenPart& part) { return part.Position.x; });
    std::string digits;
    for (const SeenPart& part : seen)
        if (part.Digit >= 0 && Distance(part.Position, point) < radius)
            digits += std::to_string(part.Digit);
    return digits;
}

// Throws for a path that isn't there, so a renamed object fails the test with its path in the
// message.
SceneObject& HudTest::Part(std::string_view path) {
    SceneObject* object = FindInScene(path);
    return object ? *object : throw std::runtime_error("The scene has no " + std::string(path));
}

Vec2 HudTest::CentreOf(std::string_view path) {
    return Part(path).GetComponent<UIRect>()->WorldRect().Center();
}

// An object under an inactive parent counts as hidden, while a missing one throws.
bool HudTest::IsShowing(std::string_view path) {
    return Part(path).IsActiveInHierarchy();
}

std::string HudTest::TextOf(std::string_view path) {
    return Part(path).GetComponent<UIText>()->Text();
}

} // namespace halvorn
