/*
 * Plays levels through a virtual keyboard, gamepads and a touchscreen, and checks what the overlay
 * then shows and what the robots do. Settings, items and the tutorial index are put in place
 * before EnterLevel, and a few frames pass after an input or a resize before anything is read. The
 * layout tests work out in pixels what the icons cover (HalfSide, Icons, AddFirstPlayersButtons)
 * and hold markers, counters, panels and hints against that, at several shapes of screen and
 * interface scales. TouchTest switches touch on, LargeIconsTest adds key pictures and the frame
 * counter, and TipTest builds on the latter with a tutorial hint.
 */
#include "HudFixture.h"

#include "control/CameraController.h"
#include "control/CombatController.h"
#include "control/PlayerInputController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/actions/ActionConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"
#include "engine/storage/Folders.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "hud/ParticleUIElement.h"
#include "hud/ParticleUIManager.h"
#include "hud/overlay/GuideMarker.h"
#include "hud/overlay/ModuleButtons.h"
#include "hud/overlay/OverlaySettings.h"
#include "hud/pause/SkillTooltipController.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"

#include <fstream>
#include <iterator>

namespace halvorn {
namespace {

using enum ParticleUIElementType;

// Find compares addresses, so the pointer to the loaded asset itself is what identifies a picture.
const Sprite* Picture(const std::string& name) {
    return &GetAsset<Sprite>("sprites/overlay/" + name);
}

/// Where a stack count stands from the middle of its icon, at 1280 x 720.
Vec2 StackCountOffset() {
    // At a UI scale of 1, one unit of the offset is 0.0006 * 720 = 0.432 pixels. The height is
    // fixed here, so the result holds only until a test resizes the screen.
    return GetAsset<OverlaySettings>("scenes/overlay").StacksOffset * SettingsManager::UIScaling().Value() * 0.0006f *
           720.f;
}

// The module must have an action, since the result of the search is dereferenced.
const Sprite* ButtonIcon(EquipmentType module, int slot = 0) {
    return FindButtonAction(PlayerManager::SaveData().PlayerDatas[slot], module)->Icon();
}

// Plays with touch controls. Fingers are numbered by the test and stay on the screen until
// Screen.End, so a new touch needs a number that isn't in use.
class TouchTest : public HudTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HudTest::SetUp());
        SettingsManager::UseTouchUI().Change(true);
        // Under Autoaim a drag on the aim stick stays at StartTouch, as a test below expects, so
        // the tests that shoot by dragging need another difficulty.
        SettingsManager::Difficulty().Change(DifficultyType::Normal);
    }

    // The middle of the area that reacts to a finger, in screen pixels, which is also the unit of
    // the touchscreen.
    static Vec2 At(ParticleUIElementType type) { return Element(type).TriggerCenter(); }

    // Puts a finger down and moves it by an offset, with a frame in between so that the touch
    // begins at the first point and not at the last. The finger is still down on return, which
    // lets several drags overlap.
    void Drag(int finger, Vec2 from, Vec2 by) {
        Screen.Begin(finger, from);
        Game.Step();
        Screen.Move(finger, from + by);
        Game.Step(2);
    }

    // A member of the derived class, so it is constructed after Game, whose input system it
    // attaches to, and destroyed before it.
    VirtualTouchscreen Screen{*InputSystem::Instance()};
};

// Two fingers work two sticks at once, and letting go returns both to rest.
TEST_F(TouchTest, OneFingerMovesWhileAnotherFires) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const Vec3 start = Robot().Position();
    // Off the stick's centre on purpose: this shows that the knob's travel is measured from where
    // the finger came down.
    const Vec2 thumb = At(MoveStick) + Vec2(30, 20);
    // The finger goes 400 pixels to the right, while the knob is expected to stop at the stick's
    // drag range from the thumb.
    Drag(0, thumb, {400, 0});
    Drag(1, At(AimStick), {0, 80});
    Wait(0.4f);
    EXPECT_GT(Robot().Position().x, start.x + 0.5f);
    EXPECT_TRUE(Robot().CombatController()->IsShootingRight());
    const Vec2 rim = thumb + Vec2(Element(MoveStick).DragRangeInScreenSize(), 0);
    EXPECT_LT(Distance(Find(Picture("move-knob"))->Position, rim), 1);

    // Where the fingers are lifted doesn't matter for the checks that follow.
    Screen.End(0, thumb);
    Screen.End(1, thumb);
    Game.Step(3);
    // After release the knob goes back to the centre of the stick itself, not to the point where
    // the thumb first touched.
    EXPECT_LT(Distance(Find(Picture("move-knob"))->Position, At(MoveStick)), 1);
    EXPECT_FALSE(Robot().CombatController()->IsShootingRight());
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

// A finger picks its control at the moment it touches the screen. Sliding onto a stick later,
// touching a control that isn't shown, or touching one that is already held must not move
// anything.
TEST_F(TouchTest, AFingerChoosesOnceAndOnlyAmongControlsThatAreThere) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const Vec2 nowhere(640, 600);
    // The offset is the way from the empty spot to the stick, so the finger ends exactly on the
    // stick without having begun there.
    Drag(0, nowhere, At(MoveStick) - nowhere);
    EXPECT_TRUE(Element(MoveStick).IsRested());

    // The player has one weapon and no backpack.
    Screen.Begin(1, At(AimLeftStick));
    Screen.Begin(2, At(ActionBackpack));
    Game.Step(2);
    EXPECT_TRUE(Element(AimLeftStick).IsRested());
    EXPECT_TRUE(Element(ActionBackpack).IsRested());

    // Finger 3 takes the stick and keeps still. Finger 4 begins on the same stick and moves 50
    // pixels; had it taken over, the state would have left StartTouch.
    Screen.Begin(3, At(MoveStick));
    Drag(4, At(MoveStick), {50, 0});
    EXPECT_EQ(Element(MoveStick).State(), ParticleUITouchState::StartTouch) << "the second finger must not drag it";
}

// Switching touch off must end what the fingers were doing without acting on it, and a difficulty
// changed in the meantime must count once touch is back.
TEST_F(TouchTest, SwitchingTouchOffLetsGoAndSwitchingItOnAppliesAutoaim) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    Drag(0, At(AimStick), {80, 0});
    // A finger rests on the menu button when touch goes away. Were that taken for a tap, the game
    // would pause, which is checked below.
    Screen.Begin(1, At(MenuButton));
    Game.Step();
    SettingsManager::UseTouchUI().Change(false);
    Game.Step(4);
    EXPECT_FALSE(Robot().CombatController()->IsShootingRight());
    EXPECT_FALSE(UpdateManager::IsPaused());
    // The controls are gone from the overlay along with their touches.
    EXPECT_FALSE(Find(Picture("move-knob")));

    SettingsManager::Difficulty().Change(DifficultyType::Autoaim);
    SettingsManager::UseTouchUI().Change(true);
    // A new finger, since 0 and 1 have never been lifted. Under Autoaim the stick keeps to
    // StartTouch although the finger has moved 80 pixels.
    Drag(2, At(AimStick), {80, 0});
    EXPECT_EQ(Element(AimStick).State(), ParticleUITouchState::StartTouch);
}

// Measures the gap between the controls shown and the module buttons of players two to four, on
// three shapes of screen.
TEST_F(TouchTest, TheOtherPlayersIconsKeepClearOfTheControlsFromFourToThreeToPhones) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    std::vector<VirtualGamepad> pads;
    for (int joining = 0; joining < 3; ++joining)
        pads.push_back(JoinPlayer());
    ASSERT_EQ(PlayerManager::Instance()->ActivePlayers().size(), 4);

    for (const IVec2 pixels : {IVec2(1024, 768), IVec2(1280, 720), IVec2(2340, 1080)}) {
        Platform::Instance()->Resize(pixels);
        Game.Step(2);
        const Vec2 size(pixels);
        // A picture fills about 0.6 of its square on the overlay's plane, which is 3.25 high; a background is drawn a
        // sixth smaller than its scale.
        const auto radius = [&](float scale) { return 0.3f * scale * size.y / 3.25f; };
        // With a scale of 1 on a screen 720 high, the radius is 0.3 * 720 / 3.25, about 66 pixels.
        const float iconRadius = radius(GetAsset<OverlaySettings>("scenes/overlay").NotouchElements[0].ForegroundScale);
        for (int control = 0; control < TouchElementCount; ++control) {
            const ParticleUIElement& touch = Element(static_cast<ParticleUIElementType>(control));
            // Controls that aren't shown, such as the stick for a weapon the player doesn't have,
            // leave their place free.
            if (!touch.IsShown())
                continue;
            const OverlayElementSettings& look = touch.Look();
            // The larger of picture and background decides how much room a control takes. One
            // without a background counts with its picture alone.
            const float background = look.BackgroundParticleConfiguration ? look.BackgroundScale * 5 / 6 : 0;
            const float clearance = radius(std::max(look.ForegroundScale, background)) + iconRadius;
            // Slot 0 is left out because the first player's buttons are the touch controls
            // themselves.
            for (int slot = 1; slot < 4; ++slot) {
                for (const EquipmentType module : ButtonModules) {
                    // The overlay gives positions as fractions of the screen, so they have to be
                    // multiplied by its size to compare with TriggerCenter.
                    const Vec2 icon = Overlay().GetActiveUIElementPosition(slot, module) * size;
                    EXPECT_GT(Distance(icon, touch.TriggerCenter()), clearance)
                        << pixels.x << "x" << pixels.y << ": player " << slot + 1 << "'s " << EnumName(module) << " on "
                        << EnumName(touch.Type());
                }
            }
        }
    }
}

// Goes into the pause and back by touch alone, and shoots afterwards to show that the sticks react
// again.
TEST_F(TouchTest, TheMenuButtonPausesAndATapResumes) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    Screen.TapAt(At(MenuButton));
    Wait(0.3f);
    ASSERT_TRUE(UpdateManager::IsPaused());
    Screen.TapAt(CentreOf("Skills1/Legs"));
    Game.Step(6);
    EXPECT_TRUE(IsShowing("Skills1/Legs/Tooltip"));
    // A tap on another skill has to close the box of the one before, so that one box is open at a
    // time.
    Screen.TapAt(CentreOf("Skills1/Head"));
    Game.Step(6);
    EXPECT_TRUE(IsShowing("Skills1/Head/Tooltip") && !IsShowing("Skills1/Legs/Tooltip"));
    Screen.TapAt(CentreOf("PauseMenu/Resume"));
    Game.Step(6);
    EXPECT_FALSE(UpdateManager::IsPaused());
    Drag(0, At(AimStick), {80, 0});
    EXPECT_TRUE(Robot().CombatController()->IsShootingRight());
}

// Follows the button of the legs through a cooldown, a camera shake, a resize and a change of
// scale. Its opacity tells ready from cooling down: above 3 when ready, between 2 and 3 while it
// counts.
TEST_F(HudTest, AButtonCountsDownStaysStillAndFollowsTheScreen) {
    // The key pictures have to be switched on for the outline of the E key to show.
    SettingsManager::UseInputUI().Change(true);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const Sprite* icon = ButtonIcon(EquipmentType::Legs);
    const Vec2 place = Find(icon)->Position;
    EXPECT_TRUE(Find(&GetAsset<Sprite>("icons/input/key-e-outline")));
    EXPECT_FLOAT_EQ(Find(Picture("empty-plate"))->Alpha, 1) << "solid, so that the level does not show through";
    EXPECT_EQ(DigitsNear(place, 20), "");

    Game.Keyboard().Tap(Control::LeftShift);
    // The number doesn't appear in the same frame as the key press, so the test waits for it, for
    // 120 frames at most.
    ASSERT_TRUE(Game.StepUntil([&] { return !DigitsNear(place, 20).empty(); }, 120));
    // The overlay's particles stand in the world and are seen through the main camera. They have
    // to move along with a shaking camera for the icon to stay within a tenth of a pixel.
    CameraController::Instance()->Shake(3, 1, UpdateManager::Time());
    Wait(0.2f);
    EXPECT_LT(Distance(Find(icon)->Position, place), 0.1f);
    EXPECT_NEAR(Find(icon)->Alpha, 2.5f, 0.5f);
    // The digits vanish when the cooldown ends, and the icon then returns to its full opacity.
    ASSERT_TRUE(Game.StepUntil([&] { return DigitsNear(place, 20).empty(); }));
    Game.Step(2);
    EXPECT_GT(Find(icon)->Alpha, 3);

    Platform::Instance()->Resize({2560, 1440});
    Game.Step(2);
    // The screen is twice as wide and high as before, so the place in pixels doubles too.
    EXPECT_LT(Distance(Find(icon)->Position, 2.f * place), 0.5f);
    // Half the interface scale on a screen of double size cancels out: 2 * 1/2 = 1, which brings
    // the button's x back to where it began.
    SettingsManager::UIScaling().Change(SettingsManager::UIScaling() / 2);
    Game.Step(2);
    EXPECT_NEAR(Find(icon)->Position.x, place.x, 0.5f);
    EXPECT_FALSE(Game.Logged.Contains("Action index is negative"));
}

// Checks how a corner of passive icons fills and empties: stacks share one icon with a count, and
// icons behind a removed one move up.
TEST_F(HudTest, ACornerClosesItsGapsAndKeepsAnIconUntilTheLastStackEnds) {
    for (const char* name : {"a", "b", "c"})
        GiveItem(name);
    // The item belongs to the fourth player, who never joins here. Still, the first player's
    // corner must be able to show its action.
    GiveItem("stacking", 3);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const int entity = Robot().EntityIndex();
    const Sprite* stacking = TestAction("stacking").Icon();

    // The slots are kept because stacks are removed one by one, by slot.
    const int firstStack = GainAction("stacking");
    const int secondStack = GainAction("stacking");
    const int secondB = GainAction("b");
    Game.Step(2);
    const Vec2 stackPlace = Find(stacking)->Position;
    // Two stacks make a single icon, with the count written beside it.
    EXPECT_EQ(std::ranges::count(Seen(), stacking, &SeenPart::Picture), 1);
    EXPECT_EQ(DigitsNear(stackPlace + StackCountOffset(), 6), "2");
    const int stackIndex = Overlay().FindPassiveUIElement(0, TestAction("stacking"));
    // The item already brings one "b" into the corner. The one gained by hand is looked up with 1
    // and stands directly behind the stacks.
    EXPECT_EQ(Overlay().FindPassiveUIElement(0, TestAction("b"), 1), stackIndex + 1);

    // One of two stacks ends, so the icon has to stay; it goes with the removal of the other.
    Overlay().RemovePassivePlayerAction(secondStack, entity);
    Game.Step(2);
    EXPECT_TRUE(Find(stacking));
    Overlay().RemovePassivePlayerAction(firstStack, entity);
    Game.Step(2);
    EXPECT_FALSE(Find(stacking));
    // The index that belonged to the stacks now belongs to the icon behind them, at the same place
    // on the screen.
    EXPECT_LT(Distance(Overlay().GetPassiveUIElementPosition(0, stackIndex) * Vec2(1280, 720), stackPlace), 0.5f);
    Overlay().RemovePassivePlayerAction(secondB, entity);
    // A position of zero means that the corner has no icon at this index. The marker test below
    // relies on this to find the end of a corner.
    EXPECT_EQ(Overlay().GetPassiveUIElementPosition(0, stackIndex), Vec2(0));

    // No player wears an item with this action. The overlay must refuse it with an exception
    // instead of showing nothing.
    EXPECT_THROW(Overlay().AddPassivePlayerAction(TestAction("unprepared"), secondB, entity), std::logic_error);
}

/// The overlay's digits made half clear, so that what writes their opacity shows.
class ClearDigitsTest : public HudTest {
protected:
    // WithClearDigits is static because it runs before the base class, and with it the fixture,
    // exists.
    ClearDigitsTest() : HudTest(WithClearDigits()) {}

    // Takes the game's own particle file, edits its text and hands it in under the same path, so
    // that the edited kinds are the ones the game uses.
    static ApplicationOptions WithClearDigits() {
        std::ifstream file(ResourceFolder() + "/content/particles/overlay.json");
        std::string text{std::istreambuf_iterator<char>(file), {}};
        const std::string digit = R"("type": "UI_Digit",)";
        // The search looks for this exact text, spaces included. The new field goes in behind the
        // match, so going on from at + 1 can't find the same entry again.
        for (size_t at = text.find(digit); at != std::string::npos; at = text.find(digit, at + 1))
            text.insert(at + digit.size(), R"( "alphaRange": 0.5,)");
        ApplicationOptions options;
        options.Engine.ExtraContent.push_back({"particles/overlay.json", text});
        return options;
    }
};

// Stack counts take their opacity from their particle kind, here 0.5, while the scrap counter sets
// its digits to 1. With digits that are solid by default, the two could not be told apart.
TEST_F(ClearDigitsTest, StackCountsKeepTheirOwnOpacityWhereOtherNumbersAreWritten) {
    GiveItem("stacking");
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    GainAction("stacking");
    GainAction("stacking");
    // Scrap brings up the counter, which supplies the other digits to compare with.
    PlayerManager::Instance()->AddScrap(1);
    Game.Step(2);
    const Vec2 stackPlace = Find(TestAction("stacking").Icon())->Position + StackCountOffset();
    std::vector<float> stackAlphas, otherAlphas;
    // Digits within 6 pixels of the stack count's place belong to it, and the rest to other
    // numbers. Two stacks make one digit, a "2".
    for (const SeenPart& part : Seen())
        if (part.Digit >= 0)
            (Distance(part.Position, stackPlace) < 6 ? stackAlphas : otherAlphas).push_back(part.Alpha);
    ASSERT_EQ(stackAlphas.size(), 1u);
    EXPECT_FLOAT_EQ(stackAlphas[0], 0.5f);
    ASSERT_FALSE(otherAlphas.empty()) << "the scrap counter";
    for (const float alpha : otherAlphas)
        EXPECT_FLOAT_EQ(alpha, 1);
}

// Follows the scrap counter from hidden to shown to faded, and across a change of the screen's
// shape.
TEST_F(HudTest, ScrapShowsItsTotalAndFades) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    // Beside the second player's row, which at 4:3 leaves no room above or below it.
    const Vec2 counter(800, 660);
    EXPECT_EQ(DigitsNear(counter, 60), "");
    // Adds the difference, so the total is 1005 whatever the player starts with. Its zeros also
    // show that inner zeros are written.
    PlayerManager::Instance()->AddScrap(1005 - PlayerManager::Instance()->Scrap());
    Game.Step(2);
    EXPECT_EQ(DigitsNear(counter, 60), "1005");
    // The thousands stand apart from the lower group, whose digits are evenly spaced.
    std::vector<float> places;
    // Collects the x of the four digits to measure the gaps between them.
    for (const SeenPart& part : Seen())
        if (part.Digit >= 0 && Distance(part.Position, counter) < 60)
            places.push_back(part.Position.x);
    std::ranges::sort(places);
    ASSERT_EQ(places.size(), 4u);
    // Sorted, the places belong to 1, 0, 0 and 5. The gaps within "005" must match to half a
    // pixel, and the gap behind the 1 must be more than 2 pixels wider.
    EXPECT_NEAR(places[2] - places[1], places[3] - places[2], 0.5f);
    EXPECT_GT(places[1] - places[0], places[3] - places[2] + 2);
    Platform::Instance()->Resize({1024, 768});
    Game.Step(2);
    // The counter has moved with the new shape of the screen, so it is looked for around another
    // point.
    EXPECT_EQ(DigitsNear({600, 720}, 60), "1005") << "whole, below the top of a 4:3 screen";
    // The counter must be gone 3.1 seconds later, when no more scrap has come in.
    Wait(3.1f);
    EXPECT_EQ(DigitsNear({600, 720}, 60), "");
}

// Takes a second player through joining, using an ability and leaving, and checks that their part
// of the overlay comes and goes with them.
TEST_F(HudTest, AJoiningPlayerGetsABannerARowAndACornerUntilTheyLeave) {
    // Equipped before the player joins, so that their corner has an icon from the start.
    GiveItem("a", 1);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    // Counts the pictures in the strip where the second player's row lies at 1280 x 720. Digits
    // have no Picture and don't count, so a running cooldown can't change the result.
    const auto partsAtTopRight = [] {
        return std::ranges::count_if(Seen(), [](const SeenPart& part) {
            return part.Picture && part.Position.x > 900 && part.Position.y > 640 && part.Position.y < 690;
        });
    };
    VirtualGamepad pad = JoinPlayer();
    EXPECT_EQ(TextOf("Banners/Joined/Text"), "Player 2 joined");
    EXPECT_TRUE(IsShowing("Banners/Joined"));
    EXPECT_GE(partsAtTopRight(), ModuleButtonCount);
    // The passive icon of the second player belongs in the corner at the right.
    EXPECT_GT(Find(TestAction("a").Icon())->Position.x, 1100);
    // The new player's controller must have found an action for the right arm, not just have been
    // created.
    EXPECT_GE(dynamic_cast<PlayerInputController*>(Robot(1).InputController())->RightActionIndex(), 0);

    const Vec2 legs = Overlay().GetActiveUIElementPosition(1, EquipmentType::Legs) * Vec2(1280, 720);
    // The press goes to the second gamepad, and the countdown must appear on the second player's
    // button for the legs.
    pad.Tap(Control::ButtonSouth);
    EXPECT_TRUE(Game.StepUntil([&] { return !DigitsNear(legs, 20).empty(); }, 120));

    // The button that joins also leaves when pressed again.
    pad.Tap(Control::Select);
    Wait(0.3f);
    EXPECT_EQ(TextOf("Banners/Left/Text"), "Player 2 left");
    EXPECT_LT(partsAtTopRight(), 3) << "only the two markers may pass there";
    EXPECT_FALSE(Find(TestAction("a").Icon()));
    // Both banners have to go by themselves.
    Wait(2);
    EXPECT_FALSE(IsShowing("Banners/Joined") || IsShowing("Banners/Left"));
}

// The button pictures of a gamepad must show for a player who joins in the middle of a level, and
// again when the same player leaves and returns.
TEST_F(HudTest, APlayerWhoJoinsDuringALevelSeesTheirButtonsAlsoAfterComingBack) {
    SettingsManager::UseInputUI().Change(true);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const Sprite& south = GetAsset<Sprite>("icons/input/pad-south-outline");
    // The first player uses the keyboard, so no gamepad button is shown before someone joins with
    // one.
    EXPECT_FALSE(Find(&south));
    VirtualGamepad pad = JoinPlayer();
    const Vec2 legs = Overlay().GetActiveUIElementPosition(1, EquipmentType::Legs) * Vec2(1280, 720);
    std::optional<SeenPart> key = Find(&south);
    ASSERT_TRUE(key);
    // The picture stands beside the button for the legs, not on it, which is why 60 pixels are
    // allowed.
    EXPECT_LT(Distance(key->Position, legs), 60);

    Wait(1);
    pad.Tap(Control::Select);
    Wait(0.5f);
    ASSERT_EQ(TextOf("Banners/Left/Text"), "Player 2 left");
    EXPECT_FALSE(Find(&south));
    Wait(1);
    pad.Tap(Control::Select);
    Wait(0.5f);
    // Searched anew, because the earlier result is a copy from before the player left.
    key = Find(&south);
    ASSERT_TRUE(key) << "back in the same level";
    EXPECT_LT(Distance(key->Position, legs), 60);
    // A button picture that is drawn without its texture would leave this message in the log.
    EXPECT_FALSE(Game.Logged.Contains("missing the main texture"));
}

// The marker shows the way to the gate when that lies off the screen, and belongs close to the
// border.
TEST_F(HudTest, TheGateMarkerStandsNearTheEdgeOfTheScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    ASSERT_TRUE(Game.StepUntil([] { return Find(Picture("gate-marker")).has_value(); }, 600));
    // Turns the position into a distance from the centre, 0 in the middle and 1 at the border. A
    // marker at (1184, 360) gives 1184 / 640 - 1 = 0.85 across and 0 up. The larger value is the
    // one that counts, and it may lie between 0.7 and 1.
    const Vec2 fromCentre = glm::abs(Find(Picture("gate-marker"))->Position / Vec2(640, 360) - 1.f);
    EXPECT_NEAR(std::max(fromCentre.x, fromCentre.y), 0.85f, 0.15f);
}

/// What a picture of the overlay covers, worked out from its authored size: it fills its square on a plane 3.25 high, 5
/// in front of the camera, and looks so much smaller the further behind that plane it lies.
float HalfSide(float scale, Vec2 screen, float depth = 0) {
    // With both scales at 1 on a screen 720 high, half a side is 0.5 * 720 / 3.25, about 111
    // pixels. At a depth of 2 it shrinks by 5/7 to about 79, and at -1, in front of the plane, it
    // grows by 5/4 to about 138.
    return 0.5f * SettingsManager::UIScaling() * scale * screen.y / 3.25f * 5 / (5 + depth);
}

// Clamping gives the point of the area that is nearest. For an area from 0 to 10 on both axes,
// (13, 14) is clamped to (10, 10), 5 away. A point inside gives 0.
float DistanceTo(const Rect& area, Vec2 point) {
    return Distance(point, glm::clamp(point, area.Min, area.Max));
}

// Overlaps of up to the tolerance don't count, so areas that merely touch stay apart in spite of
// rounding. An area that ends at 100 and one that begins at 99.6 don't intersect, as 99.6 is not
// below 99.5.
bool Intersect(const Rect& one, const Rect& other, float tolerance = 0.5f) {
    return one.Min.x < other.Max.x - tolerance && other.Min.x < one.Max.x - tolerance &&
           one.Min.y < other.Max.y - tolerance && other.Min.y < one.Max.y - tolerance;
}

/// Round icons, and the square key pictures beside the first player's buttons, in screen pixels.
struct Icons {
    // Centre and radius of each icon.
    std::vector<std::pair<Vec2, float>> Discs;
    std::vector<Rect> Keys;

    /// Whether a circle keeps off every icon.
    ::testing::AssertionResult Clear(Vec2 centre, float radius) const {
        // Two circles are apart when their centres are at least the sum of the radii away; half a
        // pixel is allowed for rounding.
        for (const auto& [icon, iconRadius] : Discs)
            if (Distance(centre, icon) < radius + iconRadius - 0.5f)
                return ::testing::AssertionFailure() << "on the icon at " << icon.x << "," << icon.y;
        // A key is square, so the nearest point of its area is measured instead of its centre.
        for (const Rect& key : Keys)
            if (DistanceTo(key, centre) < radius - 0.5f)
                return ::testing::AssertionFailure()
                       << "on the key picture at " << key.Center().x << "," << key.Center().y;
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult Clear(const Rect& area) const {
        // The same test the other way round: the area must not reach into the icon's circle.
        for (const auto& [icon, iconRadius] : Discs)
            if (DistanceTo(area, icon) < iconRadius - 0.5f)
                return ::testing::AssertionFailure() << "on the icon at " << icon.x << "," << icon.y;
        for (const Rect& key : Keys)
            if (Intersect(area, key))
                return ::testing::AssertionFailure()
                       << "on the key picture at " << key.Center().x << "," << key.Center().y;
        return ::testing::AssertionSuccess();
    }
};

/// The first player's module buttons without touch, with the key picture of each that has an action.
void AddFirstPlayersButtons(Icons& icons, Vec2 size) {
    const OverlaySettings& settings = GetAsset<OverlaySettings>("scenes/overlay");
    // The pixels for one unit of the caption's offset, which grow with the interface scale and the
    // height of the screen.
    const float digitUnit = SettingsManager::UIScaling() * 0.0006f * size.y;
    for (const EquipmentType module : ButtonModules) {
        const Vec2 at = ParticleUIManager::Instance()->GetActiveUIElementPosition(0, module) * size;
        icons.Discs.emplace_back(at, HalfSide(settings.NotouchElements[0].ForegroundScale, size));
        // A module without an action has a button but no key picture, and without the setting
        // there are no key pictures at all.
        if (SettingsManager::UseInputUI() && FindButtonAction(PlayerManager::SaveData().PlayerDatas[0], module)) {
            const Vec2 key = at + digitUnit * settings.InputCaptionOffset;
            // The key pictures lie 1 in front of the plane and so look a quarter larger than their
            // scale.
            const float half = HalfSide(settings.InputCaptionScale, size, -1);
            icons.Keys.push_back({key - half, key + half});
        }
    }
}

/// Markers lie within a band along the border, pulled in a little from where the way leaves the floor.
void ExpectMarkersClear(const Icons& icons, Vec2 size, const std::string& where) {
    // The gate's marker lies 2 behind the plane, and the chest's a little further.
    const float markerRadius =
        HalfSide(GetAsset<OverlaySettings>("scenes/overlay").BossMarker.ForegroundScale, size, 2);
    // These are the areas the overlay itself reports for markers to avoid. The result is then
    // checked against icons, which this test has worked out on its own, so an area that the
    // overlay left out would show up.
    const std::span<const Rect> areas = ParticleUIManager::Instance()->IconAndCounterAreas();
    // One pass with markers that touch the border and one with markers pulled in by 8 % of the
    // height.
    for (const float inset : {markerRadius, 0.08f * size.y}) {
        // 65 points along each of the four sides, both corners included.
        for (float along = 0; along <= 1; along += 1.f / 64) {
            for (const Vec2 wanted : {Vec2(along * size.x, inset), Vec2(along * size.x, size.y - inset),
                                      Vec2(inset, along * size.y), Vec2(size.x - inset, along * size.y)}) {
                const Vec2 marker = KeepMarkerClear(wanted, markerRadius, areas, size, 0);
                // Stepping aside must not push a marker off the screen: its whole circle has to
                // fit, give or take half a pixel.
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(marker, Vec2(markerRadius - 0.5f))) &&
                            glm::all(glm::lessThanEqual(marker, size - markerRadius + 0.5f)))
                    << where << ": from " << wanted.x << "," << wanted.y << " to " << marker.x << "," << marker.y;
                EXPECT_TRUE(icons.Clear(marker, markerRadius))
                    << where << ": from " << wanted.x << "," << wanted.y << " to " << marker.x << "," << marker.y;
            }
        }
    }
}

// Reads the interface scale at the time of the call, so it belongs after the change of the
// setting.
std::string NameOf(IVec2 pixels) {
    return std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " at a scale of " +
           std::to_string(SettingsManager::UIScaling());
}

// Width to height is about 1.33, 1.78 and 2.37.
constexpr IVec2 ScreensFromFourToThreeToUltrawide[] = {{1024, 768}, {1280, 720}, {2560, 1080}};

// Fills the screen with four players' rows and corners, and then tries marker positions all along
// the border, with and without touch.
TEST_F(HudTest, AMarkerAtTheEdgeKeepsOffEveryRowAndCornerFromFourToThreeToUltrawide) {
    // All four players are equipped before the level starts, although three of them join later.
    for (int slot = 0; slot < 4; ++slot)
        for (const char* name : {"a", "b", "c"})
            GiveItem(name, slot);
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    std::vector<VirtualGamepad> pads;
    for (int joining = 0; joining < 3; ++joining)
        pads.push_back(JoinPlayer());
    ASSERT_EQ(PlayerManager::Instance()->ActivePlayers().size(), 4);
    // Full corners: two columns of icons, one of them cut short.
    for (int slot = 0; slot < 4; ++slot)
        for (const char* name : {"a", "b", "c"})
            GainAction(name, slot);
    const OverlaySettings& settings = GetAsset<OverlaySettings>("scenes/overlay");

    for (const bool isTouch : {false, true}) {
        SettingsManager::UseTouchUI().Change(isTouch);
        for (const IVec2 pixels : ScreensFromFourToThreeToUltrawide) {
            Platform::Instance()->Resize(pixels);
            Game.Step(2);
            const Vec2 size(pixels);
            Icons icons;
            for (int control = 0; control < TouchElementCount; ++control) {
                const ParticleUIElement& touch = Element(static_cast<ParticleUIElementType>(control));
                const OverlayElementSettings& look = touch.Look();
                // A background lies 1 behind the plane, so it is drawn at 5/6 of its scale.
                const float background =
                    look.BackgroundParticleConfiguration ? HalfSide(look.BackgroundScale, size, 1) : 0;
                if (touch.IsShown())
                    icons.Discs.emplace_back(touch.TriggerCenter(),
                                             std::max(HalfSide(look.ForegroundScale, size), background));
            }
            // With touch, the first player's buttons are the controls.
            if (!isTouch)
                AddFirstPlayersButtons(icons, size);
            for (int slot = 0; slot < 4; ++slot) {
                // The first player's buttons are left to the code above, since it depends on touch
                // whether they exist.
                for (const EquipmentType module : ButtonModules)
                    if (slot > 0)
                        icons.Discs.emplace_back(Overlay().GetActiveUIElementPosition(slot, module) * size,
                                                 HalfSide(settings.NotouchElements[0].ForegroundScale, size));
                // A corner has no count to ask for; the first position of zero marks its end.
                for (int index = 0; Overlay().GetPassiveUIElementPosition(slot, index) != Vec2(0); ++index)
                    icons.Discs.emplace_back(Overlay().GetPassiveUIElementPosition(slot, index) * size,
                                             HalfSide(settings.PassiveActionScale, size));
            }
            // Four players with 6 buttons each, and four corners of 3 worn and 3 gained icons: 48
            // at least. This keeps the test from passing because icons were missed. With touch,
            // the controls stand in for the first player's buttons.
            ASSERT_GE(icons.Discs.size(), 4 * 6 + 4 * 6);
            ExpectMarkersClear(icons, size, NameOf(pixels) + (isTouch ? " with touch" : ""));
        }
    }
}

// Switches on the key pictures and the frame counter, so that the overlay needs the most room, and
// offers a loop over interface scales and shapes of screen. The derived tests check what has to
// fit in between.
class LargeIconsTest : public HudTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(HudTest::SetUp());
        SettingsManager::UseInputUI().Change(true);
        SettingsManager::ShowFPS().Change(true);
    }

    /// The screen pixels of the segments of the first robot's bars where they are drawn: each above its place by its
    /// kind's offset, in its own heights.
    static std::vector<Rect> FirstRobotsBars(const Camera& camera) {
        const ParticleManager& particles = *ParticleManager::Instance();
        const ParticleSettings& settings = particles.Settings();
        const Vec3 up = camera.Owner().Up();
        const Vec3 right = camera.Owner().Right();
        std::vector<Rect> bars;
        for (int slot = 0; slot < settings.MaximumParticlesPerRenderType[0]; ++slot) {
            // Skips free slots, faded particles, those of other entities, and segments without
            // width, which cover nothing.
            const ParticleData* segment = particles.FindParticle(ParticleRenderType::TransparentUI, slot);
            // A robot's entity is named by -1 less its number.
            if (!segment || segment->CurrentAlpha <= 0 || segment->ParentEntityDataIndex != -1 ||
                segment->CurrentScale.x <= 0)
                continue;
            // Health and ammunition have kinds of their own with different offsets. Particles of
            // other types give null and are left out.
            const ParticleConfiguration* kind =
                segment->Type == ParticleType::HealthBar       ? settings.HealthBarEnemyParticleConfiguration
                : segment->Type == ParticleType::AmmunitionBar ? settings.AmmunitionBarParticleConfiguration
                                                               : nullptr;
            if (!kind)
                continue;
            // An offset of 2 on a segment 0.1 high raises it by 0.2.
            const Vec3 centre = segment->CurrentPosition + up * (kind->Offset().y * segment->CurrentScale.y);
            const Vec3 half = right * (segment->CurrentScale.x / 2) + up * (segment->CurrentScale.y / 2);
            // Two opposite corners, taken along the camera's own axes, are enough for a rectangle
            // that faces the camera. Taking the minimum and maximum puts them in order.
            const Vec2 low(camera.WorldToScreenPoint(centre - half));
            const Vec2 high(camera.WorldToScreenPoint(centre + half));
            bars.push_back({glm::min(low, high), glm::max(low, high)});
        }
        return bars;
    }

    /// Every interface scale that the settings offer a step of, at every shape of screen.
    template <class Check>
    void AtEverySizeAndShape(Check check) {
        // Four scales on three screens make twelve calls of the check. An ASSERT that fails inside
        // the check ends only that call, and the loop goes on.
        for (const float scaling : {0.4f, 0.6f, 1.f, 1.4f}) {
            SettingsManager::UIScaling().Change(scaling);
            for (const IVec2 pixels : ScreensFromFourToThreeToUltrawide) {
                Platform::Instance()->Resize(pixels);
                // The overlay needs these frames to move its icons before their positions are
                // read.
                Game.Step(2);
                Icons icons;
                AddFirstPlayersButtons(icons, Vec2(pixels));
                check(icons, Vec2(pixels), NameOf(pixels));
            }
        }
    }
};

// Holds the markers, the scrap counter and the frame counter against the first player's buttons
// and keys, and the two counters against each other.
TEST_F(LargeIconsTest, MarkersAndCountersKeepOffTheButtonsAndTheirKeysAndOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    // Four digits and a picture, which stay up for a while.
    PlayerManager::Instance()->AddScrap(1005 - PlayerManager::Instance()->Scrap());
    const Sprite* scrap = Picture("scrap");
    const float frameDigitScale = GetAsset<OverlaySettings>("scenes/overlay").Fps.DigitScale;
    AtEverySizeAndShape([&](const Icons& icons, Vec2 size, const std::string& where) {
        ASSERT_EQ(icons.Keys.size(), 4) << "the start builds have four abilities";
        ExpectMarkersClear(icons, size, where);

        // Nothing else has a number at the start of a level, and the frame counter's digits are the smallest. Digits
        // lie 1 in front of the plane.
        std::vector<Rect> frames, scraps;
        for (const SeenPart& part : Seen())
            if (part.Digit >= 0 || part.Picture == scrap) {
                // The particle's scale already contains the interface scale, so HalfSide, which
                // multiplies by it, would count it twice.
                const Vec2 half = 0.5f * part.Scale * size.y / 3.25f * (part.Digit >= 0 ? 5.f / 4 : 1);
                // Size is what tells the two counters apart: digits no larger than the frame
                // counter's, with 1 % to spare for rounding, are taken as frames.
                const bool isFrames = part.Scale.y < SettingsManager::UIScaling() * frameDigitScale * 1.01f;
                (isFrames ? frames : scraps).push_back({part.Position - half, part.Position + half});
            }
        EXPECT_EQ(frames.size(), 2) << where;
        // The four digits of 1005 and the scrap picture. The exact number shows that no part was
        // lost or sorted into the wrong counter.
        EXPECT_EQ(scraps.size(), 4 + 1) << where << ": digits and a picture";
        for (const std::vector<Rect>* counter : {&frames, &scraps})
            for (const Rect& area : *counter) {
                // The whole of a part has to be on the screen, not just its centre.
                EXPECT_TRUE(area.Min.x >= 0 && area.Min.y >= 0 && area.Max.x <= size.x && area.Max.y <= size.y)
                    << where << ": a counter's part at " << area.Center().x << "," << area.Center().y;
                EXPECT_TRUE(icons.Clear(area)) << where << ": a counter's part";
            }
        for (const Rect& frame : frames)
            for (const Rect& part : scraps)
                EXPECT_FALSE(Intersect(frame, part))
                    << where << ": the counters meet at " << frame.Center().x << "," << frame.Center().y;
    });
}

// The counter's area is reported while the counter is visible and withdrawn when it has faded, so
// that markers don't avoid an empty place.
TEST_F(LargeIconsTest, AFadedScrapCounterTakesNoRoomFromTheMarkers) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    // At 4:3 the large buttons push the scrap counter below their row, where the markers would otherwise step round it.
    SettingsManager::UIScaling().Change(1.4f);
    Platform::Instance()->Resize({1024, 768});
    // Any scrap counter from the start of the level has faded by then, which makes the number of
    // areas below a baseline.
    Wait(3.1f);
    const size_t faded = ParticleUIManager::Instance()->IconAndCounterAreas().size();
    PlayerManager::Instance()->AddScrap(5);
    Game.Step(2);
    // The counter adds one area for all of its parts together.
    EXPECT_EQ(ParticleUIManager::Instance()->IconAndCounterAreas().size(), faded + 1);
    Wait(3.1f);
    EXPECT_EQ(ParticleUIManager::Instance()->IconAndCounterAreas().size(), faded);
}

// The pause panel has to fit between the rows of buttons, also at the largest interface scale.
TEST_F(LargeIconsTest, ThePausePanelLeavesTheButtonsInSightAndStaysOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    for (const float scaling : {1.f, 1.4f}) {
        SettingsManager::UIScaling().Change(scaling);
        for (const IVec2 pixels : ScreensFromFourToThreeToUltrawide) {
            Platform::Instance()->Resize(pixels);
            Game.Step(2);
            Game.Keyboard().Tap(Control::Escape);
            // Until the panel has come to rest.
            Game.Step(30);
            ASSERT_TRUE(UpdateManager::IsPaused());
            Icons icons;
            AddFirstPlayersButtons(icons, Vec2(pixels));
            // Read after the panel has come to rest, as its area would still be changing while it
            // moves in.
            const Rect panel = Part("PauseMenu/PausePanel").GetComponent<UIRect>()->WorldRect();
            EXPECT_TRUE(panel.Min.y >= 0 && panel.Max.y <= static_cast<float>(pixels.y)) << NameOf(pixels);
            EXPECT_TRUE(icons.Clear(panel)) << NameOf(pixels);
            // Closes the pause again, so that the next size begins in a running level and the next
            // press of Escape opens the panel.
            Game.Keyboard().Tap(Control::Escape);
            Game.Step(2);
            ASSERT_FALSE(UpdateManager::IsPaused());
        }
    }
}

// In the pause, the skill buttons of the scene take the place of the overlay's. Their keys must
// lie where the overlay has them, show the same picture, and not be covered by a neighbour's icon.
TEST_F(LargeIconsTest, InThePauseEveryKeyIsWholeAboveTheButtons) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    // The names serve both as the names of the scene's objects and as text for ParseEnum, so they
    // have to match both.
    const std::array<const char*, 6> modules{"Head", "RightArm", "Torso", "LeftArm", "Legs", "Backpack"};
    // Opening and closing a button's box leaves the order in which the buttons are drawn.
    for (const char* opened : {"", "Torso"})
        for (const float scaling : {1.f, 1.4f})
            for (const IVec2 pixels : ScreensFromFourToThreeToUltrawide) {
                SettingsManager::UIScaling().Change(scaling);
                Platform::Instance()->Resize(pixels);
                Game.Step(2);
                Game.Keyboard().Tap(Control::Escape);
                Game.Step(30);
                ASSERT_TRUE(UpdateManager::IsPaused());
                // The empty string stands for the round in which no box is opened.
                if (*opened) {
                    auto& button = *Part(std::string("Skills1/") + opened).GetComponent<SkillTooltipController>();
                    // Shown and hidden at once: what matters is whether the order of the buttons
                    // is the same afterwards.
                    button.ShowTooltip();
                    button.HideTooltip();
                    Game.Step(1);
                }
                const std::string where = NameOf(pixels) + (*opened ? " after a box opened" : "");
                int keys = 0;
                // Drawn in the order of the set.
                const std::span<SceneObject* const> buttons = Part("Skills1").Children();
                for (std::size_t index = 0; index < buttons.size(); ++index) {
                    const auto found = std::ranges::find(modules, buttons[index]->Name());
                    // The set has other children too, and a button without an action shows no key.
                    // Both are passed over.
                    if (found == modules.end() || !IsShowing(std::string("Skills1/") + *found + "/Key"))
                        continue;
                    ++keys;
                    const EquipmentType module = ParseEnum<EquipmentType>(*found).value();
                    // The overlay's own picture of the same key, which the one in the scene has to
                    // match in place and height to a pixel.
                    const std::optional<Rect> twin = Overlay().GetInputCaptionArea(0, module);
                    ASSERT_TRUE(twin) << where << ": " << *found;
                    const auto& key = *Part(std::string("Skills1/") + *found + "/Key").GetComponent<UIImage>();
                    const Rect area = key.GetRect().WorldRect();
                    EXPECT_NEAR(Distance(area.Center(), twin->Center()), 0, 1) << where << ": " << *found;
                    EXPECT_NEAR(area.Size().y, twin->Size().y, 1) << where << ": " << *found;
                    EXPECT_EQ(key.GetSprite(), Overlay().GetInputCaptionPicture(0, module)) << where;
                    // Children that come later are drawn on top, so only those can hide this key.
                    for (std::size_t later = index + 1; later < buttons.size(); ++later) {
                        const SceneObject* icon = buttons[later]->FindChild("SkillIcon");
                        const bool covers =
                            icon && icon->IsActive() && Intersect(icon->GetComponent<UIRect>()->WorldRect(), area);
                        EXPECT_FALSE(covers)
                            << where << ": the key of " << *found << " under " << buttons[later]->Name();
                    }
                }
                // Without this count the test would pass if no key were found at all.
                EXPECT_EQ(keys, 4) << where << ": the start builds have four abilities";
                Game.Keyboard().Tap(Control::Escape);
                Game.Step(2);
            }
}

// The interface scale changes while the game is paused. The markers must be placed anew around the
// larger panel, and after the pause around the robot and its bars.
TEST_F(LargeIconsTest, AfterASizeChangeInThePauseAMarkerKeepsOffThePanelAndOnResumingOffTheRobot) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel());
    const OverlaySettings& settings = GetAsset<OverlaySettings>("scenes/overlay");
    const Texture* gatePicture = settings.BossMarker.ForegroundParticleConfiguration->MainTexture();
    const Texture* chestPicture = settings.ChestMarker.ForegroundParticleConfiguration->MainTexture();
    const Camera& camera = CameraController::Instance()->MainCamera();
    for (const IVec2 pixels : ScreensFromFourToThreeToUltrawide) {
        // Every screen starts again from a scale of 1, so that the change to 1.4 really happens
        // during the pause.
        SettingsManager::UIScaling().Change(1);
        Platform::Instance()->Resize(pixels);
        Wait(0.5f);
        Game.Keyboard().Tap(Control::Escape);
        Game.Step(30);
        ASSERT_TRUE(UpdateManager::IsPaused());
        SettingsManager::UIScaling().Change(1.4f);
        // These frames pass in the pause, in which the panel and the markers must still follow the
        // new scale.
        Game.Step(30);
        const Vec2 size(pixels);
        // The gate's marker lies 2 behind the plane and so looks smaller than its scale.
        const float radius = HalfSide(settings.BossMarker.ForegroundScale, size, 2);
        // The square around a marker, which is a little stricter than its round picture.
        const auto cover = [&](Vec2 centre) { return Rect{centre - radius, centre + radius}; };
        // Wherever the way leaves the screen, the marker is placed clear of what it must not lie on.
        const auto expectClear = [&](const std::string& where, auto isClear) {
            // First the marker as it is drawn, which shows that the overlay has placed it again
            // since the change.
            const std::optional<SeenPart> gate = Find(gatePicture);
            ASSERT_TRUE(gate) << where << ": the gate lies off the screen at the start";
            EXPECT_TRUE(isClear(cover(gate->Position))) << where << ": the gate's marker";
            // Then the areas the overlay avoids for this marker, tried with positions along the
            // whole border, since the gate's real direction tests only one of them.
            const std::span<const Rect> areas = Overlay().MarkerAreas(BossMarker);
            for (float along = 0; along <= 1; along += 1.f / 64)
                for (const Vec2 wanted : {Vec2(along * size.x, size.y - radius), Vec2(along * size.x, radius),
                                          Vec2(radius, along * size.y), Vec2(size.x - radius, along * size.y)}) {
                    const Vec2 placed = KeepMarkerClear(wanted, radius, areas, size, 0);
                    EXPECT_TRUE(isClear(cover(placed)))
                        << where << ": from " << wanted.x << "," << wanted.y << " to " << placed.x << "," << placed.y;
                }
        };
        const Rect panel = Part("PauseMenu/PausePanel").GetComponent<UIRect>()->WorldRect();
        expectClear(NameOf(pixels) + " in the pause", [&](const Rect& marker) { return !Intersect(marker, panel); });
        // The chest's marker, placed again with the gate's, steps aside from where the gate's lies now.
        const std::optional<SeenPart> gate = Find(gatePicture);
        const std::optional<SeenPart> chest = Find(chestPicture);
        ASSERT_TRUE(gate && chest) << NameOf(pixels) << ": both lie off the screen at the start";
        // The chest's marker lies further back than the gate's, so it is worked out with a depth
        // of its own.
        const float chestRadius = HalfSide(settings.ChestMarker.ForegroundScale, size, 2.5f);
        const Rect chestArea{chest->Position - chestRadius, chest->Position + chestRadius};
        EXPECT_FALSE(Intersect(chestArea, cover(gate->Position)) || Intersect(chestArea, panel))
            << NameOf(pixels) << " in the pause: the chest's marker at " << chest->Position.x << ","
            << chest->Position.y << ", the gate's at " << gate->Position.x << "," << gate->Position.y;

        Game.Keyboard().Tap(Control::Escape);
        Wait(0.5f);
        ASSERT_FALSE(UpdateManager::IsPaused());
        // The panel is gone by now. In its place the markers must keep off the feet of the robot
        // and the bars above it.
        const std::vector<Rect> bars = FirstRobotsBars(camera);
        // At least one segment of health and one of ammunition are expected; an empty list would
        // make the check below pass for nothing.
        ASSERT_GE(bars.size(), 2);
        const Vec2 feet(camera.WorldToScreenPoint(Robot().Position()));
        expectClear(NameOf(pixels) + " on resuming", [&](const Rect& marker) {
            return !marker.Contains(feet) &&
                   std::ranges::none_of(bars, [&](const Rect& bar) { return Intersect(marker, bar); });
        });
    }
}

/// The number of a hint of a level.
class TipTest : public LargeIconsTest, public testing::WithParamInterface<int> {
protected:
    // The room a hint takes: its panel, widened by the arrows that are showing. For a hint without
    // arrows it is the panel alone.
    static Rect TipArea() {
        Rect box = Part("Tutorial/Panel").GetComponent<UIRect>()->WorldRect();
        for (const char* arrow : {"Tutorial/TopLeft", "Tutorial/TopRight"})
            if (IsShowing(arrow)) {
                const Rect reach = Part(arrow).GetComponent<UIRect>()->WorldRect();
                // The smallest rectangle around both. It also takes in the corners between panel
                // and arrow, which makes the checks a little stricter.
                box = {glm::min(box.Min, reach.Min), glm::max(box.Max, reach.Max)};
            }
        return box;
    }
};

// Runs for the hints with index 0 to 3 and checks their place at each scale and shape of screen.
TEST_P(TipTest, KeepsOffTheButtonsAndTheirKeysAndTheRobotAndOnTheScreen) {
    // Set before the level starts; EnterLevel(true) leaves the index alone.
    PlayerManager::SaveData().TutorialIndexIngame = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
    ASSERT_TRUE(Game.StepUntil([] { return IsShowing("Tutorial/Panel"); }, 180));
    const float barHeight = ParticleManager::Instance()->Settings().PlayerHealthBarOffset;
    AtEverySizeAndShape([&](const Icons& icons, Vec2 size, const std::string& where) {
        const Rect box = TipArea();
        EXPECT_TRUE(box.Min.x >= 0 && box.Min.y >= 0 && box.Max.x <= size.x && box.Max.y <= size.y) << where;
        EXPECT_TRUE(icons.Clear(box)) << where;
        // The hint speaks to the first player, who should see their robot and the bars above it.
        const Camera& camera = CameraController::Instance()->MainCamera();
        // Nine points from the feet up to the height of the bars, an eighth apart. The extra 1 %
        // keeps rounding in the sum from dropping the last one.
        for (float height = 0; height <= barHeight * 1.01f; height += barHeight / 8)
            EXPECT_FALSE(box.Contains(Vec2(camera.WorldToScreenPoint(Robot().Position() + Axis::Up * height))))
                << where << ": on the robot, " << height << " above its feet";
        // The bars are wider than the line of points above, so they are checked as areas of their
        // own.
        const std::vector<Rect> bars = FirstRobotsBars(camera);
        EXPECT_GE(bars.size(), 2) << where << ": health and ammunition";
        for (const Rect& bar : bars)
            EXPECT_FALSE(Intersect(box, bar)) << where << ": on a bar at " << bar.Center().x << "," << bar.Center().y;
    });
    // A hint that has gone would leave the checks above measuring a panel nobody sees, so it must
    // still be there at the end.
    EXPECT_TRUE(IsShowing("Tutorial/Panel")) << "the hint went by itself during the test";
}

// A plain test on a fixture with a parameter. It has none itself, so it sets the index and must
// not call GetParam.
TEST_F(TipTest, MarkersKeepApartAndOffTheTip) {
    PlayerManager::SaveData().TutorialIndexIngame = 0;
    ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
    ASSERT_TRUE(Game.StepUntil([] { return IsShowing("Tutorial/Panel"); }, 180));
    const OverlaySettings& settings = GetAsset<OverlaySettings>("scenes/overlay");
    AtEverySizeAndShape([&](const Icons&, Vec2 size, const std::string& where) {
        // The chest's marker follows the gate's a frame late, and the gate's settles after the screen changes.
        Wait(0.5f);
        // The chest's marker lies a little further behind the plane, and looks a little smaller.
        const float radius = HalfSide(settings.BossMarker.ForegroundScale, size, 2);
        // Worked out with a depth of 2.5, against 2 for the gate's marker.
        const float chestRadius = HalfSide(settings.ChestMarker.ForegroundScale, size, 2.5f);
        const auto cover = [](Vec2 centre, float half) { return Rect{centre - half, centre + half}; };
        const Rect tip = TipArea();
        // The gate's marker must be there, as the tip and the chest's marker are both compared
        // with it.
        const std::optional<SeenPart> gate = Find(settings.BossMarker.ForegroundParticleConfiguration->MainTexture());
        ASSERT_TRUE(gate) << where << ": the gate lies off the screen at the start";
        const Rect gateArea = cover(gate->Position, radius);
        EXPECT_FALSE(Intersect(gateArea, tip)) << where << ": the gate's marker under the tip";
        // The chest's marker is checked if it is showing; the positions tried below cover it in
        // either case.
        if (const std::optional<SeenPart> chest =
                Find(settings.ChestMarker.ForegroundParticleConfiguration->MainTexture())) {
            EXPECT_FALSE(Intersect(cover(chest->Position, chestRadius), gateArea))
                << where << ": the markers at " << chest->Position.x << "," << chest->Position.y << " and "
                << gate->Position.x << "," << gate->Position.y;
        }

        // Wherever the way to a chest leaves the screen, its marker steps aside from the tip and the gate's marker.
        const std::span<const Rect> areas = Overlay().MarkerAreas(ChestMarker);
        for (float along = 0; along <= 1; along += 1.f / 64)
            for (const Vec2 wanted : {Vec2(along * size.x, radius), Vec2(along * size.x, size.y - radius),
                                      Vec2(radius, along * size.y), Vec2(size.x - radius, along * size.y)}) {
                // The areas hold the tip and the gate's marker as they are now, so a chest's
                // marker placed with them has to miss both, wherever it was meant to go.
                const Rect chest = cover(KeepMarkerClear(wanted, chestRadius, areas, size, 0), chestRadius);
                EXPECT_FALSE(Intersect(chest, tip) || Intersect(chest, gateArea))
                    << where << ": from " << wanted.x << "," << wanted.y << " to " << chest.Center().x << ","
                    << chest.Center().y;
            }
    });
}

// The hints that a level shows from its start: the first stands above the player, the third points at the buttons.
INSTANTIATE_TEST_SUITE_P(FromTheStartOfALevel, TipTest, testing::Range(0, 4));

} // namespace
} // namespace halvorn
