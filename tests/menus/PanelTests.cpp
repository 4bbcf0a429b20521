/*
 * Tests the rules shared by panels, and the tooltip, on a small screen of its own instead of the
 * full game. The fixture starts the engine, attaches simulated devices and instantiates the
 * layout; tests then show panels or press buttons, step frames and read back the count of open
 * panels, the focus or the opacity of the tooltip. That count and the focus are global, so they
 * reflect the screen as a whole.
 */
#include "app/Application.h"
#include "core/settings/SettingsManager.h"
#include "engine/assets/ContentTypes.h"
#include "engine/base/Clock.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/VirtualDevices.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIGroup.h"
#include "menus/panels/AbstractPanelController.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

class TestPanel : public AbstractPanelController {
public:
    explicit TestPanel(const Settings& settings) : AbstractPanelController(settings) {}

    // Searches below its own object, since all three panels contain a "Default".
    void SelectDefault() override { Widget<UISelectable>(Owner(), "Default").Select(); }
};

// Three dialogs share one body and differ in their rules. First disables Opener while it is open
// and gives it the focus on closing, Rival ignores the escape button, and Second belongs on top of
// another panel.
constexpr const char* Layout =
    R"({"asset": "UILayout", "use": "canvas", "PlayerInput": {"actions": "input/player-controls"},
  "children": [
    {"name": "Opener", "use": "button", "at": "top-left"},
    {"name": "Stat", "at": "right", "size": 40, "SimpleTooltipTrigger": {"caption": "a", "text": "b"}, "SelectableTooltipTrigger": true},
    {"use": "dialog", "children": [{"name": "Default", "use": "dropdown", "UIDropdown": {"options": ["a"]}}], "each": [
      {"name": "First", "TestPanel": {"parentSelectables": ["Opener"], "selectOnClose": "Opener"}},
      {"name": "Rival", "TestPanel": {"canCloseByEscapeButton": false}},
      {"name": "Second", "TestPanel": {"level": 2}}]},
    {"use": "screens/tooltip"}]})";

EngineOptions WithTestScreen() {
    return {.ExtraContent = {{"test-screen.json", Layout}}, .RegisterContent = [](ContentTypes& types) {
                // The layout uses the game's own components as well as TestPanel, so both must be
                // registered before it is instantiated.
                RegisterGameContent(types);
                types.AddComponent<TestPanel>("TestPanel");
            }};
}

class PanelTest : public testing::Test {
protected:
    // Runs after the members below are built, so the screen already exists and gets its first
    // frame here.
    PanelTest() {
        SettingsManager::UseTouchUI().Change(false);
        Game.Step();
    }

    TestPanel& Panel(std::string_view name) { return Widget<TestPanel>(Screen, name); }
    static SceneObject* Focus() { return UIEventSystem::Instance()->Selected(); }
    float TooltipAlpha() { return Widget<UIGroup>(Screen, "Box").Alpha(); }

    void Tap(VirtualDevice& device, Control button) {
        device.Tap(button);
        Game.Step();
    }

    // Members are built in this order. The engine comes first because the devices need its input
    // system, Store comes before the Settings that use it, and the screen comes last.
    TestEngine Game{WithTestScreen()};
    PreferenceStore Store{"settings.dat"};
    UserSettings Settings{Store};
    VirtualKeyboard Keyboard{*InputSystem::Instance()};
    VirtualMouse Mouse{*InputSystem::Instance()};
    VirtualGamepad Pad{*InputSystem::Instance()};
    SceneObject& Screen = GetAsset<ObjectTemplate>("test-screen").Instantiate();
};

TEST_F(PanelTest, PanelsOpenOnlyAtTheirLevelAndOnlyOpenOnesAreCounted) {
    // Second has level 2 and nothing is open below it, so it stays shut. Rival is refused because
    // First already holds their level, and hiding a panel that never opened must not lower the
    // count.
    Panel("Second").Show();
    Panel("First").Show();
    Panel("Rival").Show();
    Panel("Rival").Hide(false);
    EXPECT_FALSE(Panel("Second").IsVisible());
    EXPECT_EQ(AbstractPanelController::OpenCount(), 1);
    EXPECT_FALSE(Widget<UIButton>(Screen, "Opener").IsEnabled());

    Panel("First").Hide(false);
    EXPECT_EQ(AbstractPanelController::OpenCount(), 0);
    // No frame has passed since the closing, so both numbers are the same.
    EXPECT_EQ(AbstractPanelController::CloseFrame(), Clock::Frame());
    EXPECT_TRUE(Widget<UIButton>(Screen, "Opener").IsEnabled());
}

TEST_F(PanelTest, OnePressClosesOneThing) {
    VirtualGamepad swapped(*InputSystem::Instance(), GamepadFamily::Switch);
    // Opener gets the focus back when First closes. If the closing press also clicked it, First
    // would open again and the last count would be 1 instead of 0.
    Widget<UIButton>(Screen, "Opener").OnClick.Subscribe(&Panel("First"), &TestPanel::Show);
    const std::tuple<VirtualDevice*, Control, bool> cases[] = {{&Keyboard, Control::Escape, false},
                                                               {&Keyboard, Control::Escape, true},
                                                               {&Pad, Control::ButtonEast, false},
                                                               {&swapped, Control::ButtonSouth, false}};
    for (const auto& [device, button, usesTouch] : cases) {
        SettingsManager::UseTouchUI().Change(usesTouch);
        Panel("First").Show();
        Panel("Second").Show();
        Widget<UIDropdown>(Screen, "Second/Default").Open();
        Game.Step();
        // The first press closes just the list of the dropdown, so both panels remain; the next
        // takes Second, and the last takes First. On the Switch pad the south button does this.
        for (const int left : {2, 1, 0}) {
            Tap(*device, button);
            EXPECT_EQ(AbstractPanelController::OpenCount(), left) << PathOf(button) << usesTouch;
        }
    }

    Panel("Rival").Show();
    Game.Step();
    Tap(Keyboard, Control::Escape);
    EXPECT_TRUE(Panel("Rival").IsVisible());
}

TEST_F(PanelTest, OnlyAGamepadKeepsAFocus) {
    Panel("First").Show();
    // This button closes nothing and only makes the gamepad the device in use, as X does for the
    // keyboard below.
    Tap(Pad, Control::ButtonWest);
    EXPECT_EQ(Focus(), FindByPath(Screen, "First/Default"));
    Tap(Keyboard, Control::X);
    EXPECT_EQ(Focus(), nullptr);
    Tap(Pad, Control::ButtonEast);
    EXPECT_EQ(Focus(), Screen.Find("Opener"));
}

TEST_F(PanelTest, TheTooltipWaitsForARestingMouseAndStaysOnTheCanvas) {
    Platform::Instance()->Resize({2560, 1440});
    Tap(Keyboard, Control::X);
    Mouse.MoveTo(Widget<UIRect>(Screen, "Stat").WorldRect().Center());
    // One frame to take up the movement and 45 at rest leave the tooltip half faded in.
    Game.Step(1 + 45);
    EXPECT_NEAR(TooltipAlpha(), 0.5f, 0.01f);
    // Stat sits at the right edge, so an unchecked box would run off the canvas.
    EXPECT_LE(Widget<UIRect>(Screen, "Box").WorldRect().Max.x, 2560);

    // The mouse does not leave the widget; the widget vanishes under it, and the tooltip must
    // still go.
    Screen.Find("Stat")->Destroy();
    Game.Step(10);
    EXPECT_EQ(TooltipAlpha(), 0);
}

TEST_F(PanelTest, AShoulderButtonOrAFingerReachesTheTooltip) {
    Widget<UIButton>(Screen, "Opener").Select();
    Pad.Press(Control::DpadRight);
    Game.Step(2);
    // Moving the focus onto Stat brings up just the hint. The tooltip itself waits for the
    // shoulder button, and then replaces the hint.
    EXPECT_EQ(TooltipAlpha(), 0);
    EXPECT_TRUE(Screen.Find("GamepadInfo")->IsActive());
    Pad.Press(Control::LeftShoulder);
    Game.Step(30);
    EXPECT_EQ(TooltipAlpha(), 1);
    EXPECT_FALSE(Screen.Find("GamepadInfo")->IsActive());

    SettingsManager::UseTouchUI().Change(true);
    VirtualTouchscreen fingers(*InputSystem::Instance());
    const Vec2 stat = Widget<UIRect>(Screen, "Stat").WorldRect().Center();
    fingers.Begin(0, stat);
    Game.Step(3);
    EXPECT_EQ(TooltipAlpha(), 1);
    fingers.End(0, stat);
    Game.Step();
    // Lifting the finger removes the tooltip within one frame, without a slow fade.
    EXPECT_EQ(TooltipAlpha(), 0);
}

} // namespace
} // namespace halvorn
