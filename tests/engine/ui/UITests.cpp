/*
 * Drives screens built from JSON strings with a simulated mouse, a finger or direct input, and
 * checks the rectangles, focus and events that result. Load comes first in each fixture test: it
 * starts the engine, attaches the devices, creates the screen and runs a step. The helpers then
 * find widgets by name, act on them and step the engine. Callbacks append to Heard, so its text
 * shows which events came and in what order.
 */
#include "engine/graphics/Batch2D.h"
#include "engine/input/VirtualDevices.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/LetteredPictures.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDropdown.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIToggle.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// The loop style contains itself, which does no harm until a layout uses it, as
// NamesTheWidgetInEachFault does.
constexpr const char* Theme = R"({"asset": "UITheme", "$gap": 10, "styles": {
    "button": {"size": [100, 40], "UIButton": true},
    "list": {"UIScrollView": true, "clip": true,
             "children": [{"name": "Content", "at": "top-edge", "column": 0, "slot": true}]},
    "loop": {"children": [{"use": "loop"}]}}})";

std::vector<ContentFile> ContentWith(std::string_view children) {
    // fmt turns the doubled braces into single ones; braces inside children stay as they are,
    // since arguments are not parsed.
    return {{"theme.json", Theme},
            {"screen.json", fmt::format(R"({{"asset": "UILayout", "UICanvas": true, "children": [{}]}})", children)}};
}

class UITest : public testing::Test {
protected:
    void Load(std::string_view children) {
        Game.emplace(ContentWith(children));
        // The devices are built on the InputSystem instance, so the engine has to be started
        // before them.
        Mouse.emplace(*InputSystem::Instance());
        Fingers.emplace(*InputSystem::Instance());
        Screen = &GetAsset<ObjectTemplate>("screen").Instantiate();
        Game->Step();
    }

    template <class T>
    T& Get(std::string_view path) {
        return Widget<T>(*Screen, path);
    }

    Rect Area(std::string_view path) { return Get<UIRect>(path).WorldRect(); }
    std::string Focus() const { return Events().Selected() ? Events().Selected()->Name() : ""; }
    static UIEventSystem& Events() { return *UIEventSystem::Instance(); }

    // Clicks a place, not a widget: whatever lies on top at the centre of path is hit.
    void Click(std::string_view path) {
        Mouse->Click(Area(path).Center());
        Game->Step(2);
    }

    // Steps after each stage, so that press, move and release fall into separate frames.
    void Swipe(Vec2 from, Vec2 to) {
        Fingers->Begin(0, from);
        Game->Step();
        Fingers->Move(0, to);
        Game->Step();
        Fingers->End(0, to);
        Game->Step();
    }

    void Send(const UIInput& input) {
        Events().Process(input);
        Game->Step();
    }

    // The callback keeps path as a view, so its text must outlive the subscription; the callers
    // pass literals.
    void Record(std::string_view path) {
        Get<UIButton>(path).OnClick.Subscribe(Screen, [this, path] { Heard += fmt::format("{} ", path); });
    }

    std::optional<TestEngine> Game;
    std::optional<VirtualMouse> Mouse;
    std::optional<VirtualTouchscreen> Fingers;
    SceneObject* Screen = nullptr;
    std::string Heard;
};

TEST_F(UITest, GroupsPlaceFitAndFollowTheScreen) {
    Load(R"({"name": "Bar", "at": "top-edge", "inset": 20, "row": "$gap", "pad": 5, "children": [
                {"name": "A", "size": [100, 40]}, {"name": "Gone", "size": 500, "active": false},
                {"name": "B", "grow": 1}, {"name": "C", "grow": 3, "h": 20}]},
            {"name": "Grid", "at": "bottom-left", "grid": 10, "columns": 2,
             "children": [{"name": "Cell", "repeat": 3, "size": 30}]})");
    // The screen is 1280 by 720. Of the bar's inner 1230, A takes 100 and two gaps take 20, as the
    // inactive child claims neither room nor gap. The remaining 1110 is split 1 to 3, so B gets
    // 277.5 and C 832.5.
    EXPECT_EQ(Area("Bar"), (Rect{{20, 650}, {1260, 700}}));
    EXPECT_EQ(Area("B"), (Rect{{135, 655}, {412.5f, 695}}));
    EXPECT_EQ(Area("C"), (Rect{{422.5f, 665}, {1255, 685}}));
    EXPECT_EQ(Area("Cell2"), (Rect{{0, 0}, {30, 30}}));

    // No step runs before the rebuild, which must already leave out the destroyed cell: one row of
    // 30 + 10 + 30 remains.
    Get<UIRect>("Cell2").Owner().Destroy();
    Get<UIRect>("Grid").RebuildLayout();
    EXPECT_EQ(Area("Grid"), (Rect{{0, 0}, {70, 30}}));

    Platform::Instance()->Resize({640, 480});
    Game->Step();
    // The scale follows the width: 640 of 1280 halves the inset to 10 and the bar's height to 25.
    // Anchored positions stay unscaled, so pixel (100, 50) becomes (200, 100).
    EXPECT_EQ(Area("Bar"), (Rect{{10, 445}, {630, 470}}));
    Get<UIRect>("Grid").SetWorldPosition({100, 50});
    EXPECT_EQ(Get<UIRect>("Grid").AnchoredPosition(), Vec2(200, 100));
}

TEST_F(UITest, WrappedTextPushesItsNeighboursDownAndIsClippedByMasks) {
    Load(R"({"at": "top-left", "w": 120, "column": 0, "clip": true,
             "children": [{"name": "Text", "raw": "one"}, {"name": "Below", "h": 10}]})");
    // One line's height, taken while the text is short; the longer text needs two lines within
    // 120.
    const float line = Get<UIRect>("Text").Height();
    Get<UIText>("Text").SetText("one two three four five six");
    Game->Step();
    EXPECT_NEAR(Area("Below").Max.y, 720 - 2 * line, 0.01f);

    Batch2D batch;
    UISystem::Instance()->Draw(batch);
    ASSERT_EQ(batch.Runs().size(), 1u);
    EXPECT_EQ(batch.Runs()[0].Clip->Max.x, 120);
}

TEST(UILayoutTest, NamesTheWidgetInEachFault) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "colour": "#fff"}]})", "screen/A/B: colour: unknown field"},
        {R"({"name": "A", "use": "buton"})", "screen/A: use: no style or layout is called 'buton'"},
        {R"({"name": "A", "w": "$wide"})", "screen/A: no value is called '$wide'"},
        {R"({"name": "A", "image": "nowhere"})", "no asset is called 'nowhere'"},
        {R"({"use": "loop"})", "a style contains itself"},
    };
    for (const auto& [node, problem] : cases) {
        try {
            // Building the engine is enough to raise the error; no layout has to be instantiated.
            const TestEngine engine(ContentWith(node));
            ADD_FAILURE() << node;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string_view(error.what()).find(problem), std::string_view::npos) << error.what();
        }
    }
}

TEST_F(UITest, OnlyTheTopmostInteractableButtonIsClicked) {
    // All three buttons share one spot, later ones on top, and Ghost lets the pointer through.
    Load(R"({"use": "button", "each": [{"name": "Under"}, {"name": "Over"},
                                       {"name": "Ghost", "UIGroup": {"blocksPointer": false}}]})");
    for (const char* name : {"Under", "Over", "Ghost"})
        Record(name);
    Click("Under");
    // None of the next three attempts may count: a disabled Over still covers Under, a finger that
    // lets go elsewhere makes no click, and a disabled event system passes nothing on.
    Get<UIButton>("Over").SetInteractable(false);
    Click("Under");
    Get<UIButton>("Over").Owner().SetActive(false);
    Swipe(Area("Under").Center(), {5, 5});
    Events().SetEnabled(false);
    Click("Under");
    EXPECT_EQ(Heard, "Over ");

    Events().SetEnabled(true);
    // Destroys the screen from within its own click; focus and hover must let go of the dead
    // widgets. Screen must not be used after this click.
    Get<UIButton>("Under").OnClick.Subscribe(Screen, [this] { Screen->Destroy(); });
    Click("Under");
    EXPECT_EQ(Heard, "Over Under ");
    EXPECT_EQ(Focus(), "");
    EXPECT_FALSE(Events().IsPointerOverUI());
}

TEST_F(UITest, AStrokeScrollsTheListAndLeavesItsControlsAlone) {
    Load(R"({"name": "List", "use": "list", "size": [100, 120], "children": [
            {"name": "Slider", "h": 40, "UISlider": true}, {"name": "Row", "use": "button", "repeat": 9}]})");
    Record("Row0");
    const Vec2 slider = Area("Slider").Center();
    // The slider is 100 wide and the finger goes 25 to the right of its middle, so the value is
    // 0.5 + 0.25.
    Swipe(slider, slider + Vec2(25, 0));
    EXPECT_FLOAT_EQ(Get<UISlider>("Slider").Value(), 0.75f);
    EXPECT_EQ(Events().HitTest(Area("Row5").Center()), nullptr);

    // Two strokes of 15 scroll by at least 30, though they begin on a slider and a button, which
    // must neither move nor click.
    Swipe(slider, slider + Vec2(0, 15));
    Swipe(Area("Row0").Center(), Area("Row0").Center() + Vec2(0, 15));
    EXPECT_GE(Get<UIScrollView>("List").Offset(), 30);
    EXPECT_FLOAT_EQ(Get<UISlider>("Slider").Value(), 0.75f);
    EXPECT_EQ(Heard, "");
}

TEST_F(UITest, FocusRunsThroughAListAndStaysInsideAModalPanel) {
    Load(R"({"name": "Behind", "use": "button", "at": "left"},
            {"UIInputBlocker": true, "column": 0, "align": "Center", "children": [
                {"name": "List", "use": "list", "size": [100, 120], "children": [{"name": "Row", "use": "button", "repeat": 8}]},
                {"name": "Apply", "use": "button"}]})");
    Record("Behind");
    Get<UIButton>("Behind").Select();
    // Behind was selected by code, yet the modal panel keeps Submit from it.
    Send({.Submit = true});
    EXPECT_EQ(Heard, "");

    Get<UIButton>("Row1").SetInteractable(false);
    Get<UIButton>("Row0").Select();
    // Nothing lies to the left, so focus stays on Row0. Moving down skips the disabled Row1,
    // reaches Row7 on the sixth move and Apply on the seventh, and stays there. The list shows
    // three rows of 40 at a time, so it has to scroll along with the focus.
    Send({.Navigate = {-1, 0}});
    std::string visited = Focus();
    for (int move = 0; move < 8; ++move) {
        Send({.Navigate = {0, -1}});
        visited += " " + Focus();
        EXPECT_TRUE(Focus() == "Apply" || Area("List").Contains(Area(Focus()).Center())) << Focus();
    }
    EXPECT_EQ(visited, "Row0 Row2 Row3 Row4 Row5 Row6 Row7 Apply Apply");
}

TEST_F(UITest, InAGroupTheToggleThatGoesOffReportsFirst) {
    Load(R"({"row": 0, "UIToggleGroup": true, "children": [
            {"name": "A", "size": 50, "UIToggle": {"isOn": true}}, {"name": "B", "size": 50, "UIToggle": true}]})");
    for (const char* name : {"A", "B"})
        Get<UIToggle>(name).OnValueChanged.Subscribe(Screen,
                                                     [=, this](bool on) { Heard += fmt::format("{}{:d} ", name, on); });
    Click("B");
    // B is already on, and in a group a click on it neither turns it off nor reports. Setting A
    // silently then turns B off without a report too.
    Click("B");
    Get<UIToggle>("A").SetIsOnWithoutNotify(true);
    EXPECT_EQ(Heard, "A0 B1 ");
    EXPECT_FALSE(Get<UIToggle>("B").IsOn());
}

TEST_F(UITest, ADropdownOpensOnScreenPicksAndCancels) {
    Load(R"({"name": "Drop", "at": "bottom", "size": [200, 40], "UIDropdown": {"options": ["a", "b", "c"],
        "list": {"asset": "UILayout", "UIInputBlocker": true, "UIButton": {"navigable": false},
                 "children": [{"name": "List", "use": "list", "size": 300}]},
        "item": {"asset": "UILayout", "use": "button", "children": [{"name": "Label", "raw": ""}, {"name": "Chosen"}]}}})");
    auto& dropdown = Get<UIDropdown>("Drop");
    Click("Drop");
    // The dropdown sits on the bottom edge, so the list opens above it. It takes the dropdown's
    // width of 200 and, with three options of 40, is 120 high instead of the 300 in its layout.
    EXPECT_EQ(Area("List"), (Rect{{540, 40}, {740, 160}}));
    Click("Option2");
    EXPECT_EQ(dropdown.Value(), 2);

    dropdown.Select();
    // The list opens with focus on the chosen Option2, so one move up lands on Option1. Cancel
    // gives focus back to the dropdown and keeps the value.
    Send({.Submit = true});
    Send({.Navigate = {0, 1}});
    EXPECT_EQ(Focus(), "Option1");
    Send({.Cancel = true});
    EXPECT_FALSE(dropdown.IsOpen());
    EXPECT_EQ(Focus(), "Drop");
    EXPECT_EQ(dropdown.Value(), 2);
}

TEST(LetteredPictures, WriteEachWordOnceInItsRoomMeasuredFromTheTop) {
    TestEngine game;
    LetteredPictures& pictures = UISystem::Instance()->Lettered();
    const Texture blank(Image({40, 20}));
    // The room is 20 by 10 from the top left; in the doubled picture it spans x 0 to 40 and, from
    // the bottom, y 20 to 40.
    const LetteringStyle topLeft{{0, 0, 20, 10}, {0, 0, 0}, {}};
    Texture& strg = pictures.Get(blank, "Strg", topLeft);
    ASSERT_EQ(strg.Size(), IVec2(80, 40)) << "twice the natural size";
    // In pixels from the bottom left, the room is the upper half of the left half.
    Rect ink{Vec2(strg.Size()), Vec2(0)};
    for (int y = 0; y < strg.Height(); ++y)
        for (int x = 0; x < strg.Size().x; ++x)
            if (strg.Pixels().Get(x, y).a > 0)
                ink = {glm::min(ink.Min, Vec2(x, y)), glm::max(ink.Max, Vec2(x + 1, y + 1))};
    EXPECT_TRUE(ink.Min.x >= 0 && ink.Max.x <= 41 && ink.Min.y >= 19 && ink.Max.y <= 40)
        << ink.Min.x << " " << ink.Min.y << " " << ink.Max.x << " " << ink.Max.y;
    EXPECT_GT(ink.Size().x, 20) << "the word fills its room";
    // The same picture, word and style give back the same texture object, and another word gets
    // its own.
    EXPECT_EQ(&pictures.Get(blank, "Strg", topLeft), &strg);
    EXPECT_NE(&pictures.Get(blank, "Ctrl", topLeft), &strg);
}

} // namespace
} // namespace halvorn
