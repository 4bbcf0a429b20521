/*
 * Works the settings panel as a player reaches it from the hub's menu. Edits stay pending in the
 * panel until Apply hands them to SettingsManager, while Cancel and Escape drop them. A new key
 * differs in that it acts on the player's input at once, so dropping it means restoring the old
 * binding. The fixture clicks its way into the panel before each of its tests; the last test needs
 * no hub and checks a bare rebind component.
 */
#include "core/settings/SettingsManager.h"
#include "data/InputIconsConfiguration.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Control.h"
#include "engine/input/PlayerInput.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "hud/PauseMenuController.h"
#include "hud/ShownIcons.h"
#include "menus/HubFixture.h"
#include "menus/MenuInput.h"
#include "menus/settings/RebindActionUI.h"
#include "menus/settings/SettingsManagerUI.h"

namespace halvorn {
namespace {

// Place of the torso action among the input settings. An empty string there means that the default
// key holds.
constexpr int TorsoAction = 5;

class SettingsPanel : public HubFixture {
protected:
    void SetUp() override {
        Enter();
        Click("MenuButton");
        Click("OpenSettings");
    }

    static bool CanApply() { return Part<UISelectable>("SettingsPanel/Apply").IsInteractable(); }

    // Reads the path in force, with any override applied. The index counts a composite's parts
    // too: in Move, up, down and left sit at 2, 3 and 4. The default input is looked up anew on
    // each call, so it is also the right one after a restart.
    static std::string PathOf(std::string_view action, int binding, PlayerInput* input = AnyPlayerInput()) {
        return input->FindAction("Gameplay", action)->Bindings()[binding].EffectivePath();
    }

    // Leaves the new key pending; the caller decides whether it is applied or dropped.
    void RebindTorsoToX() {
        Click("Tabs/ControlsPage");
        Click("ActionTorso/Binding1");
        Tap(Game.Keyboard(), Control::X);
    }
};

TEST_F(SettingsPanel, ApplyIsOfferedOnlyWhileSomethingDiffers) {
    EXPECT_FALSE(CanApply());
    auto& scaling = Part<UISlider>("UIScaling");
    // The slider takes its ends from the setting itself, so the two ranges cannot drift apart
    // unnoticed.
    EXPECT_EQ(FloatRange(scaling.MinValue(), scaling.MaxValue()), SettingsManager::UIScaling().Range());
    auto& shake = Part<UISlider>("ScreenShakePower");
    shake.SetValue(0.754f);
    EXPECT_TRUE(CanApply());
    EXPECT_EQ(Part<UIText>("ScreenShakePower/Value").Text(), "75");
    // A difference of 0.003 is too small to count as an edit, so going back to almost the old
    // value withdraws the offer to apply.
    shake.SetValue(SettingsManager::ScreenShakePower().Value() + 0.003f);
    EXPECT_FALSE(CanApply());

    Click("SettingsPanel/Difficulty/Hard");
    Part<UIDropdown>("LanguageIndex").SetValue(1);
    // The click has changed only the panel so far; the setting follows with Apply.
    EXPECT_EQ(SettingsManager::Difficulty().Value(), DifficultyType::Normal);
    Click("SettingsPanel/Apply");
    EXPECT_EQ(SettingsManager::Difficulty().Value(), DifficultyType::Hard);
    EXPECT_EQ(Part<UIDropdown>("VSyncSetting").Options().front(), "Aus");
    EXPECT_EQ(AbstractPanelController::OpenCount(), 1);
}

TEST_F(SettingsPanel, KeysAreNamedInTheChosenLanguage) {
    // The keys whose caps carry a word, as their pictures write it in English and in German.
    const std::pair<std::string_view, std::array<std::string_view, 2>> caps[] = {
        {"ctrl", {"Ctrl", "Strg"}}, {"delete", {"Del", "Entf"}},      {"end", {"End", "Ende"}},
        {"escape", {"Esc", "Esc"}}, {"pageDown", {"PgDn", "Bild ↓"}}, {"insert", {"Ins", "Einfg"}}};
    const InputIconsConfiguration& icons = *InputIconsConfiguration::Instance();
    // The language index also picks the word in the table, 0 for English and 1 for German. The
    // control's display name is asked for on each call, since it changes with the language.
    const auto expectCaps = [&](int language) {
        for (const auto& [name, words] : caps) {
            const std::string path = fmt::format("<Keyboard>/{}", name);
            EXPECT_EQ(icons.CapLettering(path, DisplayNameOf(*FindControl(path))), std::string(words[language]));
        }
    };
    // A plain letter key carries no word, so there is no lettering to give.
    EXPECT_EQ(icons.CapLettering("<Keyboard>/q", "Q"), std::nullopt);
    Click("Tabs/ControlsPage");
    // These references are read again after the language has changed, so the rows must be
    // refreshed in place and not replaced.
    const auto& torso = Part<UIText>("ActionTorso/Binding1/Slot0/Key");
    const auto& fire = Part<UIText>("FireRight/Binding1/Slot0/Key");
    const auto& head = Part<UIImage>("ActionHead/Binding1/Slot0/Icon");
    EXPECT_EQ(torso.Text() + " " + fire.Text(), "Space RMB");
    expectCaps(0);
    const Texture* english = head.GetSprite();
    EXPECT_EQ(english, ShownIcon("<Keyboard>/ctrl", "Ctrl"));
    Click("Tabs/GamePage");
    Part<UIDropdown>("LanguageIndex").SetValue(1);
    Click("SettingsPanel/Apply");
    Click("Tabs/ControlsPage");
    EXPECT_EQ(torso.Text() + " " + fire.Text(), "Leertaste RMT");
    expectCaps(1);
    EXPECT_TRUE(head.GetSprite() && head.GetSprite() != english) << "the cap says Strg";
    EXPECT_EQ(head.GetSprite(), ShownIcon("<Keyboard>/leftCtrl", "Strg links")) << "one picture for one word";
}

TEST_F(SettingsPanel, EveryOtherCloseDiscardsEditsAndBindings) {
    // One round leaves by Cancel and the other by Escape, and both must undo a toggle as well as a
    // key.
    for (const bool byButton : {true, false}) {
        Click("Tabs/GamePage");
        Click("IsInvulnerable");
        RebindTorsoToX();
        EXPECT_EQ(PathOf("ActionTorso", 1), "<Keyboard>/x");
        byButton ? Click("SettingsPanel/Cancel") : Tap(Game.Keyboard(), Control::Escape);
        EXPECT_EQ(AbstractPanelController::OpenCount(), 1);

        // Applying everything after the panel has closed would bring out any edit that was merely
        // hidden and not dropped.
        SettingsManager::ApplyAll();
        EXPECT_FALSE(SettingsManager::IsInvulnerable());
        EXPECT_EQ(SettingsManager::InputSettings()[TorsoAction].Value(), "");
        EXPECT_EQ(PathOf("ActionTorso", 1), "<Keyboard>/space");
        // Each round expects an open panel; SetUp provided it only for the first.
        Click("OpenSettings");
    }
}

TEST_F(SettingsPanel, BloodGovernsItsNeighboursAlsoAfterAReset) {
    Click("Tabs/DisplayPage");
    Part<UIToggle>("UseBlood").SetIsOn(false);
    EXPECT_FALSE(Part<UISelectable>("UseGore").IsInteractable());
    EXPECT_FALSE(Part<UISelectable>("BloodColor").IsInteractable());
    // The reset switches blood on again without a click on its toggle, and the dependent settings
    // still have to follow.
    Click("Defaults");
    EXPECT_TRUE(Part<UISelectable>("UseGore").IsInteractable());
    EXPECT_TRUE(Part<UISelectable>("BloodColor").IsInteractable());
    EXPECT_FALSE(Part("ScreenTintPower").IsActive());

    EXPECT_TRUE(Part<UISelectable>("UseTouchUI").IsInteractable());
    // The touch option can be changed only while a mouse is plugged in. The frames that follow let
    // the panel notice the loss.
    Game.Mouse().Unplug();
    Game.Step(2);
    EXPECT_FALSE(Part<UISelectable>("UseTouchUI").IsInteractable());
}

TEST_F(SettingsPanel, ACompositeIsReboundPartByPartUntilEscape) {
    Click("Tabs/ControlsPage");
    Click("Move/Binding1");
    // The parts are asked for one after another. Up takes I, Down takes K, and Escape at Left ends
    // the whole sequence: the keys already given stay, Left keeps A, and the panel beneath the
    // overlay must not close on that same Escape.
    for (const auto& [word, key] : {std::pair{"Up", Control::I}, {"Down", Control::K}, {"Left", Control::Escape}}) {
        EXPECT_NE(Part<UIText>("RebindText").Text().find(word), std::string::npos);
        Tap(Game.Keyboard(), key);
    }
    EXPECT_FALSE(Part("RebindOverlay").IsActive());
    ASSERT_TRUE(IsOpen("SettingsPanel"));
    EXPECT_EQ(PathOf("Move", 3), "<Keyboard>/k");
    EXPECT_EQ(PathOf("Move", 4), "<Keyboard>/a");
    EXPECT_TRUE(CanApply());
    Click("Move/Reset");
    EXPECT_EQ(PathOf("Move", 3), "<Keyboard>/s");
    EXPECT_FALSE(CanApply());
}

TEST_F(SettingsPanel, AnAppliedKeyHoldsAfterARestartAndInALevel) {
    RebindTorsoToX();
    Click("SettingsPanel/Apply");
    // One unreadable entry must not keep the others from loading: the torso key still arrives, and
    // Move keeps its default.
    SettingsManager::InputSettings()[0].Change("{damaged");
    Restart();
    EXPECT_EQ(PathOf("ActionTorso", 1), "<Keyboard>/x");
    EXPECT_EQ(PathOf("Move", 2), "<Keyboard>/w");

    FaceNode(MapNodeType::Normal);
    LevelManager::Instance()->Select(0);
    ASSERT_TRUE(Game.EnterGame());
    // In a level the robot is steered by its active player's own input, which has to receive the
    // stored key as well.
    EXPECT_EQ(PathOf("ActionTorso", 1, InputOfActivePlayer(0)), "<Keyboard>/x");
    Tap(Game.Keyboard(), Control::Escape);
    SettingsManagerUI::Instance()->Show();
    // Compares the panel with the settings once more. A key that was already applied must not show
    // up as a pending edit.
    SettingsManagerUI::Instance()->UpdateDirty();
    Settle();
    EXPECT_FALSE(CanApply());
    Click("Tabs/ControlsPage");
    Tap(Game.Keyboard(), Control::Escape);
    EXPECT_EQ(AbstractPanelController::OpenCount(), 1);
    // Closing the settings inside a level must leave the player's Menu action working.
    EXPECT_TRUE(InputOfActivePlayer(0)->FindAction("Gameplay", "Menu")->IsEnabled());
}

TEST(RebindButton, IsEnabledAndDisabledWithoutTextsOrInput) {
    World world;
    SceneObject& button = SceneObject::Create("Rebind");
    button.AddComponent<UIButton>();
    const auto& rebind = button.AddComponent<RebindActionUI>();
    // Switching the object off and on runs both handlers while no text, action or input is
    // assigned; neither may depend on them.
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_TRUE(rebind.IsActiveAndEnabled());
    EXPECT_EQ(rebind.GetControlPath(), "");
}

} // namespace
} // namespace halvorn
