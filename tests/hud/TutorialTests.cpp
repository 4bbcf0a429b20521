/*
 * Plays the tutorial through simulated keys, mouse and touch in a running game, and checks which
 * hint the panel shows after each input. The fixtures compare the panel with the localized text
 * after it has gone through the same two text functions whose results are tested on their own
 * further down. Progress lives in two stored numbers, TutorialIndexIngame for the level and
 * TutorialIndexMenu for the menu, and tests set them before entering a scene to start at a chosen
 * hint. The tests without a fixture feed marked-up strings straight to the text functions or to
 * the content check. Settings and language must be chosen before the level is entered wherever its
 * first hint depends on them.
 */
#include "HudFixture.h"

#include "app/Application.h"

#include "control/CombatController.h"
#include "core/Constants.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActions.h"
#include "engine/input/PlayerInput.h"
#include "engine/platform/Platform.h"
#include "engine/text/Localization.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "hud/ParticleUIElement.h"
#include "hud/ParticleUIManager.h"
#include "hud/PauseMenuController.h"
#include "hud/ShownIcons.h"
#include "hud/TutorialController.h"
#include "hud/overlay/ModuleButtons.h"
#include "hud/tutorial/BoundKeys.h"
#include "hud/tutorial/RobotSkills.h"
#include "hud/tutorial/TutorialScript.h"
#include "levels/run/LevelManager.h"
#include "menus/MenuInput.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

#include <set>

namespace halvorn {
namespace {

// Shared steps for tests that wait for a hint by its text key and answer it with a button. A hint
// is recognised by its complete wording, so the expected text is built anew at each call, from the
// current language, bindings and build.
class TutorialTest : public HudTest {
protected:
    /// With the first player's keys and mouse buttons in its words, for what the robot can do.
    static bool Says(const std::string& key) {
        // The conditions are resolved before the key names go in, so a part for an action that the
        // robot can't perform is dropped together with its {key:…} marks and never needs a key
        // name.
        const auto canPerform = [](std::string_view action) { return CanFirstRobotPerform(action); };
        const std::string text =
            FillInBoundKeys(KeepWhatCanBePerformed(Localization::Get("tutorial." + key), canPerform), AnyPlayerInput(),
                            Constants::ControlSchemeMouseKeyboard);
        // The panel must be visible as well as hold the text, since a hidden panel may still carry
        // the words of its last hint.
        return IsShowing("Tutorial/Panel") && TextOf("Tutorial/Panel/Text") == text;
    }

    // Steps the game until the hint shows or the time is up, at 60 steps to the second: the
    // default of 5 seconds allows 300 steps. It returns at the first step that matches, so hints
    // in between may pass unnoticed. The result has to be used, as a timeout is reported by
    // nothing else.
    [[nodiscard]] bool ComesToSay(const std::string& key, float seconds = 5) {
        return Game.StepUntil([&] { return Says(key); }, ToInt(seconds * 60));
    }

    // Keeps the button down for game time, for hints that ask for more than a tap. The two steps
    // after the release let the game run with the button up before the caller looks at the panel
    // or presses the next one.
    void Hold(VirtualDevice& device, Control button, float seconds) {
        device.Press(button);
        Wait(seconds);
        device.Release(button);
        Game.Step(2);
    }
};

// Walks the level's hints in the order of their indices: move 0, fire 1, abilities 2, markers 3,
// auto-fire 4, pause 5. Each is answered with the input it asks for, except the abilities and the
// markers, which are left to run out.
TEST_F(TutorialTest, ALevelTeachesOnRealInputAndResumesAfterARestart) {
    LevelManager::Instance()->SelectedMapNode()->Select();
    ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
    ASSERT_TRUE(ComesToSay("level.move"));
    Wait(2);
    // The two presses of the same key stand on either side of the time the hint demands: 0.1
    // seconds leaves it up, 0.6 seconds completes it.
    Hold(Game.Keyboard(), Control::W, 0.1f);
    EXPECT_TRUE(Says("level.move")) << "too short a press";
    Hold(Game.Keyboard(), Control::W, 0.6f);
    ASSERT_TRUE(ComesToSay("level.fire"));
    // The start builds hold a weapon in the right hand only, and the hint names only the button that fires it.
    ASSERT_FALSE(Robot().CombatController()->ActiveHands().Left);
    const std::string fire = TextOf("Tutorial/Panel/Text");
    EXPECT_TRUE(fire.find("RMB") != std::string::npos && fire.find("LMB") == std::string::npos) << fire;
    // The wrong button is held five times as long as the right one below, so a hint that stays
    // can't be put down to too short a press.
    Hold(Game.Mouse(), Control::MouseLeft, 2.5f);
    EXPECT_TRUE(Says("level.fire")) << "the empty hand's button fires nothing";
    Hold(Game.Mouse(), Control::MouseRight, 0.5f);
    ASSERT_TRUE(ComesToSay("level.abilities"));
    EXPECT_TRUE(IsShowing("Tutorial/TopLeft") && !IsShowing("Tutorial/TopRight"));

    // The restart falls in the middle of the sequence. Coming back to the abilities shows that the
    // two hints already followed were stored, and that the one on show was not yet counted as
    // done.
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    ASSERT_TRUE(LoadingManager::InGameScene());
    ASSERT_TRUE(ComesToSay("level.abilities"));
    // No input is given from here until the middle button's tap, so the abilities and the markers
    // have to end through time alone, each within 20 seconds or 1200 steps.
    EXPECT_TRUE(ComesToSay("level.markers", 20)) << "a hint goes by itself in the end";
    ASSERT_TRUE(ComesToSay("level.auto-fire", 20));
    Wait(1);
    Game.Mouse().Tap(Control::MouseMiddle);
    ASSERT_TRUE(ComesToSay("level.pause"));
    Game.Step();
    // Escape answers the pause hint, the last one. After it the controller has to be off as well
    // as the panel gone, because a hidden panel alone could also mean a wait for another hint.
    Game.Keyboard().Tap(Control::Escape);
    Game.Step(4);
    EXPECT_FALSE(TutorialController::IsRunning() || IsShowing("Tutorial/Panel"));
}

// Follows the touch wording of the same sequence. The setting is changed before the level is
// entered, so that the very first hint already has its touch text.
TEST_F(TutorialTest, TouchHasItsOwnWordsAndSkipsWhatItCannotDo) {
    VirtualTouchscreen screen(*InputSystem::Instance());
    SettingsManager::UseTouchUI().Change(true);
    ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
    ASSERT_TRUE(ComesToSay("level.move-touch"));
    const Vec2 stick = Element(ParticleUIElementType::MoveStick).TriggerCenter();
    // The finger lands on the stick's centre and is moved 10 units to the right one step later, so
    // that the game sees a touch first and a displacement after it. It is not lifted, so the stick
    // stays pushed while the hint counts.
    screen.Begin(0, stick);
    Game.Step();
    screen.Move(0, stick + Vec2(10, 0));
    ASSERT_TRUE(ComesToSay("level.fire-touch"));
    // From firing to the markers 40 seconds are allowed, as hints in between may have to run out.
    // The pause hint then has 12 seconds to follow the markers, with no tap for an auto-fire hint
    // on the way.
    ASSERT_TRUE(ComesToSay("level.markers", 40));
    EXPECT_TRUE(ComesToSay("level.pause-touch", 12));
}

// Checks the key names twice: first through FillInBoundKeys alone with the overrides on the live
// input, then in a level's hint after the overrides have gone through the settings.
TEST_F(TutorialTest, AHintNamesTheKeysThePlayerHasBoundOnEitherDevice) {
    PlayerInput& input = *AnyPlayerInput();
    InputAction& legs = *input.FindAction(Constants::ActionMap_Gameplay, "ActionLegs");
    InputAction& move = *input.FindAction(Constants::ActionMap_Gameplay, "Move");
    // The number is the place in the action's list of bindings. For ActionLegs, 0 is the gamepad's
    // and 1 the keyboard's; for Move, 2 and 4 are two of the four direction keys.
    legs.ApplyBindingOverride(1, "<Keyboard>/g");
    legs.ApplyBindingOverride(0, "<Gamepad>/buttonEast");
    move.ApplyBindingOverride(2, "<Keyboard>/i");
    move.ApplyBindingOverride(4, "<Keyboard>/j");
    // As the settings panel stores them, for the next scene.
    for (const InputAction* action : {&move, &legs}) {
        // Slot 0 of the input settings takes Move's overrides and slot 4 those of ActionLegs. One
        // string holds all overrides of an action, so the gamepad's button and the keyboard's key
        // for ActionLegs are stored together.
        StringSetting& stored = SettingsManager::InputSettings()[action == &move ? 0 : 4];
        stored.SetUnappliedValue(action->SaveBindingOverridesAsJson());
        stored.Apply();
    }

    const auto fill = [&](std::string_view text, std::string_view scheme) {
        return FillInBoundKeys(text, &input, scheme);
    };
    EXPECT_EQ(fill("Try {key:ActionLegs} or {key:Move}.", Constants::ControlSchemeMouseKeyboard), "Try G or I J S D.");
    EXPECT_EQ(fill("{key:ActionLegs}, {key:Menu}", Constants::ControlSchemeGamepad), "B, Start");
    // An action that doesn't exist becomes a question mark, while a mark without its closing brace
    // stays in the text as written. Without any input, as in the next check, even a known action
    // gives the question mark.
    EXPECT_EQ(fill("{key:Nothing} {key:ActionLegs", Constants::ControlSchemeGamepad), "? {key:ActionLegs");
    EXPECT_EQ(FillInBoundKeys("{key:Move}", nullptr, Constants::ControlSchemeMouseKeyboard), "?");

    // Index 2 is the abilities' hint, so the level starts there without the moving and firing
    // before it.
    PlayerManager::SaveData().TutorialIndexIngame = 2;
    ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
    ASSERT_TRUE(ComesToSay("level.abilities"));
    const std::string text = TextOf("Tutorial/Panel/Text");
    EXPECT_NE(text.find("<b>G</b>"), std::string::npos) << text;
    // The old key must be gone, not merely joined by the new one. The two checks after it make
    // sure that no key mark or condition has reached the screen unresolved.
    EXPECT_EQ(text.find("Shift"), std::string::npos) << text;
    EXPECT_EQ(text.find("{key"), std::string::npos) << text;
    EXPECT_EQ(text.find("{if"), std::string::npos) << text;
    // Only the modules with an ability are named, each with its key.
    const PlayerData& build = PlayerManager::Instance()->FirstPlayer();
    // Without a module that lacks an ability, the loop below would never test that such a module
    // is left out.
    ASSERT_FALSE(FindButtonAction(build, EquipmentType::LeftArm)) << "the start build has an arm without one";
    for (const auto& [module, words, key] : {std::tuple{EquipmentType::Head, "Head", "Ctrl"},
                                             {EquipmentType::Torso, "Torso", "Space"},
                                             {EquipmentType::LeftArm, "Left arm", "Q"},
                                             {EquipmentType::RightArm, "Right arm", "E"},
                                             {EquipmentType::Backpack, "Backpack", "F"}}) {
        const bool hasAbility = FindButtonAction(build, module) != nullptr;
        // Compares two truths, so it fails both when a module with an ability is missing and when
        // one without is named. The pattern stops right after the key's name, which leaves the
        // closing tags out of the comparison.
        EXPECT_EQ(text.find(fmt::format("{}: <color=#ffb02e><b>{}", words, key)) != std::string::npos, hasAbility)
            << words << " in " << text;
    }
}

// Covers both places where a key's name appears in the chosen language: the words of a hint and
// the picture on a module's button, including a change of language while that picture is on show.
TEST_F(TutorialTest, AHintNamesTheKeysInThePlayersLanguage) {
    // Each control has a name among the texts, so every language has one.
    for (std::size_t index = 0; index < ControlCount; ++index)
        EXPECT_TRUE(Localization::Has(TextKeyOf(static_cast<Control>(index))))
            << TextKeyOf(static_cast<Control>(index));
    // Locale 1 is German and locale 0 English. The language is selected before the level is
    // entered, so the hint is written in German from the start.
    Localization::Instance()->SelectLocale(1);
    SettingsManager::UseInputUI().Change(true);
    PlayerManager::SaveData().TutorialIndexIngame = 1;
    ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
    ASSERT_TRUE(ComesToSay("level.fire"));
    const std::string fire = TextOf("Tutorial/Panel/Text");
    EXPECT_TRUE(fire.find("<b>RMT</b>") != std::string::npos && fire.find("RMB") == std::string::npos) << fire;
    // The head's button carries the picture of its key, whose cap says "Strg" here.
    Texture* head = GetInputCaptionTexture(PlayerManager::Instance()->FirstPlayer(), 0);
    EXPECT_EQ(head, ShownIconWithOutline("<Keyboard>/ctrl", "Strg"));
    ASSERT_EQ(Overlay().GetInputCaptionPicture(0, EquipmentType::Head), head);
    ASSERT_TRUE(Find(head));
    // The place is remembered because a new picture must appear where the old one was; each change
    // of language below is measured against it.
    const Vec2 place = Find(head)->Position;
    // In the pause the language changes to English, and the caption with it, which the pause's badge copies; and
    // back again.
    Game.Keyboard().Tap(Control::Escape);
    Game.Step(4);
    ASSERT_TRUE(UpdateManager::IsPaused());
    // Asks for the English picture by naming its locale while German is still selected, so both
    // pictures are known before the first switch.
    Texture* english = ShownIconWithOutline("<Keyboard>/ctrl", "Ctrl", Localization::Instance()->Locales()[0]);
    // If both languages shared one picture, the loop could not tell the shown one from the one
    // that should be gone.
    ASSERT_NE(head, english);
    // Each entry gives the language, the picture that must be on show and the one that must have
    // gone. The second entry swaps the two, which shows that the way back works as well as the way
    // there.
    for (const auto& [language, shown, gone] : {std::tuple{0, english, head}, {1, head, english}}) {
        Localization::Instance()->SelectLocale(language);
        EXPECT_EQ(Overlay().GetInputCaptionPicture(0, EquipmentType::Head), shown) << language;
        EXPECT_TRUE(Overlay().GetInputCaptionArea(0, EquipmentType::Head)) << language;
        EXPECT_FALSE(Find(gone)) << language;
        ASSERT_TRUE(Find(shown)) << language;
        EXPECT_LT(Distance(Find(shown)->Position, place), 1) << language;
    }
    Localization::Instance()->SelectLocale(0);
}

// Starts at the abilities' hint in German because its three lines need more height than the box
// has by itself. The text has to keep its size, so the box must grow.
TEST_F(TutorialTest, TheBoxGrowsWithItsLinesAndKeepsTheirSize) {
    // The abilities' hint takes three lines in German, and two in English.
    Localization::Instance()->SelectLocale(1);
    PlayerManager::SaveData().TutorialIndexIngame = 2;
    ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
    ASSERT_TRUE(ComesToSay("level.abilities"));
    const UIRect& text = Part("Tutorial/Panel/Text").GetComponent<UIText>()->GetRect();
    const UIRect& box = *Part("Tutorial/Panel").GetComponent<UIRect>();
    // Measured at the width the text really has, since the number of lines, and with it the
    // height, depends on where they wrap.
    const float needed = Part("Tutorial/Panel/Text").GetComponent<UIText>()->PreferredHeight(text.Width());
    // As much room round the lines as the English two have.
    EXPECT_GE(text.Height(), needed + 0.8f * Part("Tutorial/Panel/Text").GetComponent<UIText>()->FontSize())
        << "the lines would crowd the title";
    EXPECT_GT(box.Height(), 112) << "three lines at the text's own size need more than the box's own height";
    Localization::Instance()->SelectLocale(0);
}

TEST_F(TutorialTest, AKeyIsCalledInTheHintsWhatItsCapSays) {
    // A key of one side ("Left Ctrl") names its side besides the cap's word. German writes the page keys' arrows only
    // on their caps, as shapes that the text's font lacks.
    const std::set<std::string> drawnArrows{"keycap.Keyboard.pageUp", "keycap.Keyboard.pageDown"};
    // Goes through all controls in both languages and compares the name used in hints with the
    // word on the key's picture. The cap's word need only be contained in the name, as the name
    // may say more.
    for (const int language : {0, 1}) {
        Localization::Instance()->SelectLocale(language);
        int caps = 0;
        for (std::size_t index = 0; index < ControlCount; ++index) {
            const std::string name = TextKeyOf(static_cast<Control>(index));
            // Exchanges everything before the first dot for "keycap": a name ending in
            // ".Keyboard.pageUp" gives "keycap.Keyboard.pageUp". Each control's text key must
            // therefore contain a dot, or substr would throw.
            const std::string cap = "keycap" + name.substr(name.find('.'));
            // Controls without a text for their cap are passed over. The two page keys are left
            // out in German alone, so their English names are still compared.
            if (!Localization::Has(cap) || (language == 1 && drawnArrows.contains(cap)))
                continue;
            ++caps;
            EXPECT_NE(Localization::Get(name).find(Localization::Get(cap)), std::string::npos)
                << Localization::Get(name) << " and " << Localization::Get(cap) << " in language " << language;
        }
        // Guards against a loop that skips everything: if the cap texts were renamed, no name
        // would be compared and the test would pass without checking a thing.
        EXPECT_GE(caps, 10) << language;
    }
    Localization::Instance()->SelectLocale(0);
}

TEST(TutorialText, KeepsOnlyThePartsForWhatCanBeDone) {
    const auto canPerform = [](std::string_view action) { return action == "FireRight"; };
    // A dropped part takes its inner space with it, so " Left." vanishes whole and "Aim. Right."
    // has single spaces. A kept part loses its condition marks but not its {key:…}, which is left
    // for FillInBoundKeys. A condition that is never closed leaves the text unchanged.
    for (const auto& [text, kept] :
         {std::pair{"Aim.{if:FireLeft} Left.{/if}{if:FireRight} Right.{/if}", "Aim. Right."},
          {"{if:FireRight}{key:FireRight}{/if} and {if:Nothing}no{/if}", "{key:FireRight} and "},
          {"open {if:FireRight}ended", "open {if:FireRight}ended"},
          {"plain", "plain"}})
        EXPECT_EQ(KeepWhatCanBePerformed(text, canPerform), kept);
}

TEST(TutorialText, NamesWhatIsWrongWithItsConditionalPartsAndKeys) {
    const auto isAction = [](std::string_view name) { return name == "FireLeft" || name == "Move"; };
    // Each text but the first holds one mistake, so the message shows which rule caught it. In
    // "{if:FireLeft left{/if}" the first closing brace is the one of {/if}, so the name read runs
    // up to there and the message quotes all of it.
    for (const auto& [text, fault] :
         {std::pair{"{if:FireLeft}<b>{key:FireLeft}</b>{/if} {key:Move} {0}", ""},
          {"{if:Fire}left{/if}", "names {if:Fire}, which is no gameplay action"},
          {"{key:Mvoe}", "names {key:Mvoe}, which is no gameplay action"},
          {"{if:FireLeft}left", "has an {if:…} without its {/if}"},
          {"{if:FireLeft left{/if}", "names {if:FireLeft left{/if}, which is no gameplay action"},
          {"left {if:FireLeft", "has a {if: that is not closed"},
          {"{if:FireLeft}{if:Move}both{/if}{/if}", "has an {if:…} inside another"},
          {"left{/if}", "has a {/if} without an {if:…}"}})
        EXPECT_EQ(FaultOfHintText(text, isAction), fault) << text;
}

// Ties the check to the two functions that build the shown text: whatever the check accepts must
// come out without marks. The texts include stray braces and beginnings of marks, which are easily
// taken for real ones.
TEST(TutorialText, WhatTheCheckPassesShowsNoMarks) {
    const auto isAction = [](std::string_view name) { return name == "FireLeft"; };
    for (const std::string_view text : {"{if:FireLeft}{key:FireLeft}{/if}", "{x} {if:FireLeft}{{key:FireLeft}}{/if}",
                                        "{ {/ {if {key", "{if:FireLeft}{/if}{"}) {
        ASSERT_EQ(FaultOfHintText(text, isAction), "") << text;
        // Both answers are tried because each takes another way: false drops the conditional part,
        // true keeps it and leaves its key mark to be filled in. The missing input still has to
        // replace that mark.
        for (const bool canPerform : {false, true}) {
            const std::string shown = FillInBoundKeys(
                KeepWhatCanBePerformed(text, [&](std::string_view) { return canPerform; }), nullptr, {});
            EXPECT_TRUE(shown.find("{key:") == std::string::npos && shown.find("{if:") == std::string::npos &&
                        shown.find("{/if}") == std::string::npos)
                << text << " shows " << shown;
        }
    }
}

// Builds a small catalog with one fault in each language: the English tip.pad never closes its
// condition, and the German tip.ok asks for an action that the shipped controls don't have. The
// other language's version of each text is sound, so a check of a single language would miss one
// of them.
TEST(TutorialText, TheContentCheckRefusesABrokenConditionInAnyLanguage) {
    std::vector<ContentFile> files = ShippedContent({"input/player-controls"});
    files.insert(
        files.end(),
        {{"text/en.json", R"({"asset": "Locale", "name": "English"})"},
         {"text/de.json", R"({"asset": "Locale", "name": "Deutsch", "order": 1})"},
         {"text/en/a.json", R"({"asset": "StringTable", "tip": {"ok": "{key:Move}", "pad": "{if:FireLeft}x"}})"},
         {"text/de/a.json", R"({"asset": "StringTable", "tip": {"ok": "{if:Feuer}x{/if}", "pad": "x"}})"},
         {"screen.json", R"({"asset": "UILayout", "children": [{"name": "Panel"}]})"},
         {"tutorial.json", R"({"asset": "TutorialScript", "screen": "screen", "actions": "input/player-controls",
                     "entries": [{"text": "tip.ok", "useCustomInput": true, "textGamepad": "tip.pad", "textTouch": "tip.ok",
                                  "anchorRoot": "Panel", "trigger": {"type": "Duration"}, "untrigger": {"type": "Duration"}}]})"}});
    // The engine has to exist before the catalog is asked for its problems, and lives until the
    // end of the test.
    const TestEngine engine(files, RegisterGameContent);
    std::vector<std::string> problems = AssetCatalog::Instance()->Verify();
    // Sorted so that the comparison doesn't depend on the order in which files and languages are
    // visited. The whole list is compared: a further problem would fail the test, and so would a
    // second report of tip.ok, which the entry uses for both its text and its touch text.
    std::ranges::sort(problems);
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "content/tutorial.json: entries: the de text tip.ok names {if:Feuer}, which is no gameplay action",
                  "content/tutorial.json: entries: the en text tip.pad has an {if:…} without its {/if}"}));
}

TEST_F(TutorialTest, AStoredIndexOutsideTheHintsStartsNothing) {
    // The level has six hints, 0 to 5, so -1 lies just before the first and 6 just after the last.
    // The latter is also the value a finished sequence leaves behind.
    for (const int index : {-1, 6}) {
        PlayerManager::SaveData().TutorialIndexIngame = index;
        ASSERT_NO_FATAL_FAILURE(EnterLevel(true));
        Wait(3);
        EXPECT_FALSE(IsShowing("Tutorial/Panel")) << index;
        EXPECT_EQ(PlayerManager::SaveData().TutorialIndexIngame, index);
        EXPECT_EQ(TutorialController::IsRunning(), index < 0) << "only a finished sequence switches itself off";
        // Back to the menu, so that the next round enters the level afresh with its own index.
        LoadingManager::Instance()->LoadScene(SceneType::Menu);
        ASSERT_TRUE(Game.FinishLoading());
    }
}

/// A first start, with the question for the difficulty just answered.
class MenuTutorialTest : public TutorialTest {
protected:
    // The first start is set before loading ends, so that the menu opens with its question. No
    // hint may show until that is closed, and every test of this class begins right after the
    // closing click.
    void SetUp() override {
        Game.IsFirstStart = true;
        ASSERT_TRUE(Game.FinishLoading());
        Wait(2);
        ASSERT_FALSE(IsShowing("Tutorial/Panel"));
        Click("FirstStartPanel/Close");
    }

    // Clicks the middle of the element and waits 0.6 seconds, so that callers can check the panel
    // at once. The click goes through the real mouse, so whatever lies over the element can catch
    // it.
    void Click(std::string_view path) {
        Game.Mouse().Click(CentreOf(path));
        Wait(0.6f);
    }

    // Input counts as taken only if the event system and the input module's actions are both
    // enabled; one of them switched off is enough for false.
    static bool TakesInput() {
        return UIEventSystem::Instance()->IsEnabled() && UIInputModule::Instance()->Actions()->IsEnabled();
    }
};

// Follows the menu's six hints in order: robot 0, map 1, experience 2, start 3, shop 4, fight 5.
// All but the start and the fight are dismissed by a button, while those two are answered by doing
// what they say.
TEST_F(MenuTutorialTest, LeadsThroughTheShopToTheFirstFight) {
    EXPECT_TRUE(Says("menu.robot"));
    EXPECT_TRUE(TutorialController::Instance()->HideMapControllerHightlight());
    Click("PerksButton");
    EXPECT_EQ(AbstractPanelController::OpenCount(), 0) << "the click that dismisses a hint reaches nothing";
    EXPECT_TRUE(Says("menu.map"));
    EXPECT_FALSE(TutorialController::Instance()->HideMapControllerHightlight());
    // Space dismisses the map's hint, and the click after it the one about experience, which isn't
    // checked here. So a key and a mouse button both count as going on.
    Hold(Game.Keyboard(), Control::Space, 0.6f);
    Click("PerksButton");
    EXPECT_TRUE(Says("menu.start"));
    EXPECT_FALSE(IsShowing("Tutorial/Panel/Continue")) << "any button goes on only under a darkened hint";

    Click("Map/Row0/Node0");
    Click("Hub/Start");
    ASSERT_TRUE(ComesToSay("menu.shop"));
    Wait(0.5f);
    // The shop fills the screen, so the way on is told inside the box, above its text.
    const Rect box = Part("Tutorial/Panel").GetComponent<UIRect>()->WorldRect();
    const Rect prompt = Part("Tutorial/Panel/Continue").GetComponent<UIRect>()->WorldRect();
    ASSERT_TRUE(IsShowing("Tutorial/Panel/Continue"));
    EXPECT_TRUE(box.Contains(prompt.Min) && box.Contains(prompt.Max));
    // Upwards is the direction of growing y, so the prompt's lower edge has to be at or above the
    // text's upper edge.
    EXPECT_GE(prompt.Min.y, Part("Tutorial/Panel/Text").GetComponent<UIRect>()->WorldRect().Max.y)
        << "the prompt is drawn over the tip";
    // The same button is clicked twice: the first click goes to dismissing the hint, the second
    // closes the shop.
    Click("CloseOffers");
    Click("CloseOffers");
    EXPECT_TRUE(Says("menu.fight"));
    // The arrow points at the row to choose from, wherever the map has scrolled to.
    const Rect row = Part("Map/RowHighlight").GetComponent<UIRect>()->WorldRect();
    const Vec2 arrow = Part("Tutorial/Panel/TopRight").GetComponent<UIRect>()->WorldRect().Center();
    EXPECT_TRUE(IsShowing("Tutorial/Panel/TopRight") && arrow.y > row.Min.y && arrow.y < row.Max.y &&
                arrow.x < row.Min.x);
    // The map's node may be of another kind, so it is made a normal fight before it is chosen; the
    // checks that follow need a preview and a level to enter.
    PlayerManager::SaveData().LevelMapNodes[1].Nodes[0].NodeType = MapNodeType::Normal;
    Click("Map/Row1/Node0");
    EXPECT_FALSE(IsShowing("Tutorial/Panel")) << "the tip would cover the fight's preview";
    Click("Hub/Start");
    ASSERT_TRUE(Game.FinishLoading());
    // Six is one past the last hint, index 5, and marks the menu's sequence as finished. The level
    // counts in its own number, so it still begins with moving.
    EXPECT_EQ(PlayerManager::SaveData().TutorialIndexMenu, 6);
    EXPECT_TRUE(ComesToSay("level.move")) << "the menu's last hint must not count for the level";
}

// Goes to the shop's hint once and then lays the same screen out in two languages at three window
// sizes, six layouts in all, since card titles move with both.
TEST_F(MenuTutorialTest, TheShopsArrowKeepsOffTheCardsTitlesAndPointsAtTheScrap) {
    Click("PerksButton");
    Hold(Game.Keyboard(), Control::Space, 0.6f);
    Click("PerksButton");
    Click("Map/Row0/Node0");
    Click("Hub/Start");
    ASSERT_TRUE(ComesToSay("menu.shop"));
    for (const int language : {0, 1})
        for (const IVec2 pixels : {IVec2(1024, 768), IVec2(1280, 720), IVec2(2560, 1440)}) {
            Localization::Instance()->SelectLocale(language);
            Platform::Instance()->Resize(pixels);
            Wait(0.5f);
            const std::string where = fmt::format("{}x{} in language {}", pixels.x, pixels.y, language);
            ASSERT_TRUE(IsShowing("Tutorial/Panel/TopRight")) << where;
            const Rect arrow = Part("Tutorial/Panel/TopRight").GetComponent<UIRect>()->WorldRect();
            const Rect scrap = Part("OfferScrap").GetComponent<UIRect>()->WorldRect();
            // Compares the horizontal extents alone: the arrow may be above or below the scrap
            // counter, but some part of it must share a column with it.
            EXPECT_TRUE(arrow.Max.x > scrap.Min.x && arrow.Min.x < scrap.Max.x)
                << where << ": it points past the scrap";
            int titles = 0;
            // The shop's cards are on the scrap counter's screen.
            Part("OfferScrap")
                .GetComponent<UIRect>()
                ->Canvas()
                ->Owner()
                .ForEachComponentInChildren<UIText>([&](UIText& text) {
                    // Only visible texts named "Caption" count as card titles; the others on this
                    // screen may lie under the arrow.
                    if (text.Owner().Name() != "Caption" || !text.IsActiveAndEnabled())
                        return;
                    ++titles;
                    const Rect title = text.DrawnArea();
                    // Two rectangles overlap when they do so on both axes. The comparisons are
                    // strict, so touching edges pass: an arrow ending at x 20 beside a title
                    // starting at x 20 doesn't overlap it.
                    const bool overlaps = arrow.Min.x < title.Max.x && title.Min.x < arrow.Max.x &&
                                          arrow.Min.y < title.Max.y && title.Min.y < arrow.Max.y;
                    EXPECT_FALSE(overlaps) << where << ": on the title " << text.Text();
                });
            // Makes sure that titles were found at all, as the overlap check inside the walk can't
            // fail if it never runs.
            EXPECT_GE(titles, 4) << where;
        }
    Localization::Instance()->SelectLocale(0);
}

// Follows hints that are put off by opening the hub's menu. The stored index stays at the earliest
// hint put off while later ones go on, so after a restart the sequence begins there and leaves out
// those already followed.
TEST_F(MenuTutorialTest, TheHubsMenuPutsAHintOffUntilTheNextStart) {
    Click("PerksButton");
    ASSERT_TRUE(Says("menu.map"));
    // Under the darkening only the key opens the menu.
    Game.Keyboard().Tap(Control::Escape);
    Wait(0.6f);
    ASSERT_TRUE(IsShowing("HubMenu"));
    EXPECT_FALSE(IsShowing("Tutorial/Panel"));
    Click("HubMenu/Close");
    ASSERT_TRUE(ComesToSay("menu.experience"));
    Hold(Game.Keyboard(), Control::Space, 0.6f);
    ASSERT_TRUE(ComesToSay("menu.start"));
    EXPECT_EQ(PlayerManager::SaveData().TutorialIndexMenu, 1) << "the hint put off is kept until it goes";

    // It comes first after the next start, and the sequence goes on after the hints followed since.
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    ASSERT_TRUE(ComesToSay("menu.map"));
    Hold(Game.Keyboard(), Control::Space, 0.6f);
    ASSERT_TRUE(ComesToSay("menu.start"));
    // Index 1 has now been followed and 2 was followed before the restart, so the stored number
    // jumps from 1 to 3, the hint about starting.
    EXPECT_EQ(PlayerManager::SaveData().TutorialIndexMenu, 3);

    // Put off once more, the sequence goes on after that hint, and each hint shows once.
    Click("MenuButton");
    EXPECT_FALSE(IsShowing("Tutorial/Panel"));
    Click("HubMenu/Close");
    Wait(1);
    EXPECT_FALSE(IsShowing("Tutorial/Panel")) << "not again before the next start";
    Click("Map/Row0/Node0");
    Click("Hub/Start");
    ASSERT_TRUE(ComesToSay("menu.shop"));
    Click("CloseOffers");
    EXPECT_FALSE(Says("menu.shop"));
    // The shop's hint, index 4, has been followed, but the number can't pass 3 while the hint
    // about starting is still owed.
    EXPECT_EQ(PlayerManager::SaveData().TutorialIndexMenu, 3) << "the hint put off is kept until it goes";
    Click("CloseOffers");
    ASSERT_TRUE(ComesToSay("menu.fight"));

    // The last hint, put off too, waits for the next start of the game and not for the next scene. A click would take
    // it away, as it picks a fight.
    Game.Keyboard().Tap(Control::Escape);
    Wait(0.6f);
    ASSERT_TRUE(IsShowing("HubMenu"));
    Click("HubMenu/Close");
    // Reloading the scene is not a new start of the game, so the hints put off stay away; the
    // restart further down brings them back.
    LoadingManager::Instance()->ReloadScene();
    ASSERT_TRUE(Game.FinishLoading());
    Wait(1);
    EXPECT_FALSE(IsShowing("Tutorial/Panel"));

    // Both come back in their order, and the shop's, which was followed, does not.
    Game.Restart();
    ASSERT_TRUE(Game.FinishLoading());
    ASSERT_TRUE(ComesToSay("menu.start"));
    Click("PerksButton");
    // With the hint about starting gone, the number skips the followed shop and lands on 5, the
    // fight that was put off as well.
    EXPECT_EQ(PlayerManager::SaveData().TutorialIndexMenu, 5);
    ASSERT_TRUE(ComesToSay("menu.fight"));
}

// The stored index and the hint on show differ here: 0 is stored for the robot's hint put off,
// while the map's, index 1, is shown. The highlight has to go by the hint on show, or the row
// would stay unmarked.
TEST_F(MenuTutorialTest, TheRunMapsRowIsHighlightedOnceItsHintIsReachedThoughAnEarlierOneWasPutOff) {
    ASSERT_TRUE(Says("menu.robot"));
    Game.Keyboard().Tap(Control::Escape);
    Wait(0.6f);
    ASSERT_TRUE(IsShowing("HubMenu"));
    Click("HubMenu/Close");
    ASSERT_TRUE(ComesToSay("menu.map"));
    ASSERT_EQ(PlayerManager::SaveData().TutorialIndexMenu, 0) << "the hint put off is the stored one";
    EXPECT_FALSE(TutorialController::Instance()->HideMapControllerHightlight());
    EXPECT_TRUE(IsShowing("Map/RowHighlight"));
}

// A darkened hint switches the screens' input off, and leaving the scene must switch it on again
// even though the hint was never dismissed.
TEST_F(MenuTutorialTest, LeavingUnderADarkenedHintGivesTheScreensBack) {
    ASSERT_TRUE(Says("menu.robot"));
    ASSERT_FALSE(TakesInput());
    LoadingManager::Instance()->ReloadScene();
    // Asks for the controller anew at each step, as the reload goes on meanwhile, and stops at the
    // first step without darkening. Input is checked at that very moment, before another hint
    // could take it away again.
    ASSERT_TRUE(Game.StepUntil([] { return !TutorialController::Instance()->IsDarkening(); }));
    EXPECT_TRUE(TakesInput());
}

} // namespace
} // namespace halvorn
