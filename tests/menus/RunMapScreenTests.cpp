/*
 * Plays the hub's map screen: choosing nodes, entering shops, events and fights by mouse, finger
 * and gamepad, and pointing at the figures on the stage. The fixture enters the hub before each of
 * its tests, which then often change the save directly and rebuild the map or restart to make the
 * screen read it again. Node paths refer to the current row, so a won node moves them one level
 * on. The roll of an event's outcome is tested apart, without a hub.
 */
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/UILine.h"
#include "menus/HubFixture.h"
#include "menus/map/EventPanelController.h"
#include "menus/offers/ShopLootTreasureController.h"
#include "menus/stage/BossPortrait.h"
#include "menus/stage/EnemyHighlightManager.h"
#include "menus/stage/RotateCharacter.h"
#include "players/PlayerController.h"

namespace halvorn {
namespace {

class RunMapScreen : public HubFixture {
protected:
    void SetUp() override { Enter(); }

    static bool AreOffersOpen() { return ShopLootTreasureController::Instance()->IsVisible(); }

    // Modules come before items, each in the order of the save, so two results are equal only when
    // the same offers stand in the same order.
    static std::vector<std::string> OfferIds() {
        std::vector<std::string> ids;
        for (const auto& module : Save().SelectionsCharacterModules)
            ids.push_back(module.GUID());
        for (const auto& item : Save().SelectionsItems)
            ids.push_back(item.GUID());
        return ids;
    }
};

TEST_F(RunMapScreen, TheCurrentRowIsHighlightedFromTheStartOnceTheTutorialIsOver) {
    Save().TutorialIndexMenu = 1000;
    // The index must be written out before the restart, which reads the save back; the assertion
    // below makes sure it survived.
    Save().Save();
    Restart();
    ASSERT_EQ(Save().TutorialIndexMenu, 1000);
    EXPECT_TRUE(Part("Map/RowHighlight").IsActiveInHierarchy());
}

TEST_F(RunMapScreen, OnlyLinkedNodesCanBeChosenAndLinesShowTheWay) {
    MapController& map = *MapController::Instance();
    // The way leads past the first node of the third level.
    ASSERT_GE(Save().LevelMapNodes[2].Nodes.size(), 2u);
    // Narrows the links of the node about to be visited to node 1 of the next row. With node 0 cut
    // off, the test can tell a linked node from one that merely lies in the current row. The map
    // is rebuilt because it was made from the old links.
    Save().LevelMapNodes[1].Nodes[0].UpperLinks = {1};
    map.CreateMap();
    // Two wins, through node 0 of levels 0 and 1, make level 2 the current row.
    Win(0);
    Win(0);
    const MapNode& visited = Save().LevelMapNodes[1].Nodes[0];
    // Goes through the whole map, so that the rows already passed and those still ahead are shown
    // to be locked as well.
    for (const MapNodes& level : Save().LevelMapNodes)
        for (const MapNode& node : level.Nodes)
            EXPECT_EQ(map.NodeToggle(node.Level, node.Index)->IsInteractable(),
                      node.Level == 2 && visited.LinksTo(node.Index));
    // The first node is the default also where it cannot be chosen; the focus moves on from there.
    EXPECT_EQ(map.DefaultSelection(), map.NodeToggle(2, 0));
    EXPECT_TRUE(Part<UIRect>("Map").WorldRect().Contains(CenterOf(NodePath(0))));

    const int next = visited.UpperLinks[0];
    const Color open = map.Link(1, 0, next)->GetColor();
    // An open link has to look different from the one already taken (0 to 0) and from the one
    // passed over (0 to 1).
    EXPECT_NE(open, map.Link(0, 0, 0)->GetColor());
    EXPECT_NE(open, map.Link(0, 0, 1)->GetColor());
    Click(NodePath(next));
    EXPECT_EQ(LevelManager::SelectedNodeIndex(), next);
    EXPECT_EQ(map.DefaultSelection(), map.NodeToggle(2, next));
    EXPECT_NE(map.Link(1, 0, next)->GetColor(), open);
    // A second click on the chosen node takes the choice back: the link regains its open colour
    // and, with nothing selected, the start button locks.
    Click(NodePath(next));
    EXPECT_EQ(LevelManager::SelectedNodeIndex(), LevelManager::NoSelection);
    EXPECT_EQ(map.Link(1, 0, next)->GetColor(), open);
    EXPECT_FALSE(Part<UISelectable>("Route/Start").IsInteractable());
}

TEST_F(RunMapScreen, AGamepadAloneEntersTheShop) {
    const VirtualGamepad pad(*InputSystem::Instance());
    Game.Step();
    // The shoulder button brings the focus to the map's first node and South chooses it. Down then
    // leads to the start button, so no pointer is needed at any point.
    Tap(pad, Control::LeftShoulder);
    EXPECT_TRUE(HasFocus(NodePath(0)));
    Tap(pad, Control::ButtonSouth);
    Tap(pad, Control::DpadDown);
    EXPECT_TRUE(HasFocus("Route/Start"));
    Tap(pad, Control::ButtonSouth);
    EXPECT_TRUE(AreOffersOpen());
}

TEST_F(RunMapScreen, TheWheelScrollsTheMapOnlyWhileItTurns) {
    // The screen's sensitivity: canvas units a second at full speed.
    constexpr float Sensitivity = 800;
    const float rest = CenterOf(NodePath(0)).y;
    Game.Mouse().MoveTo(CenterOf("Map"));
    Game.Step();
    Game.Mouse().Scroll(1);
    Game.Step();
    const float moved = CenterOf(NodePath(0)).y - rest;
    // The nodes move down by speed times frame time, and only for the one frame in which the wheel
    // turned. With a frame of 0.02 seconds that would be 800 * 0.02 = 16 units.
    EXPECT_NEAR(moved, -Sensitivity * static_cast<float>(TestApplication::FrameSeconds), 0.5f);
    Game.Step(10);
    EXPECT_FLOAT_EQ(CenterOf(NodePath(0)).y, rest + moved);
}

TEST_F(RunMapScreen, AFingerScrollsTheMapAndEntersTheShopWhichARestartReopens) {
    VirtualTouchscreen screen(*InputSystem::Instance());
    const Vec2 rest = CenterOf(NodePath(0));
    const Vec2 from = CenterOf("Map");
    // The first stroke pulls the map down by 150. The second pushes up by 250, which would carry
    // it 100 past its resting place, but the map stops there, hence the expected offsets of -150
    // and 0.
    for (const float stroke : {-150.0f, 250.0f}) {
        screen.Begin(0, from);
        // Frames pass between the phases of the touch so that its beginning, movement and end are
        // seen one after another.
        Game.Step(2);
        screen.Move(0, from + Vec2(0, stroke));
        Game.Step(2);
        screen.End(0, from + Vec2(0, stroke));
        Game.Step(2);
        EXPECT_NEAR(CenterOf(NodePath(0)).y, rest.y + std::min(stroke, 0.0f), 1);
    }
    for (const std::string& widget : {NodePath(0), std::string("Route/Start")}) {
        screen.TapAt(CenterOf(widget));
        Settle();
    }
    ASSERT_TRUE(AreOffersOpen());

    // Taken before the restart, because the shop must come back with the offers from the save in
    // the same order, and reopening it must not count as a reroll.
    const auto offers = OfferIds();
    const int rolls = Save().RerollCount;
    Restart();
    EXPECT_TRUE(AreOffersOpen());
    EXPECT_EQ(OfferIds(), offers);
    EXPECT_EQ(Save().RerollCount, rolls);
}

TEST_F(RunMapScreen, StartingAFightRollsItsLootAndLoadsTheLevel) {
    FaceNode(MapNodeType::Normal);
    Click(NodePath(0));
    Click("Route/Start");
    // The loot is already in the save while the level is still loading. Until loading ends, the
    // map takes no further choice and the perks button opens no panel.
    EXPECT_FALSE(OfferIds().empty());
    EXPECT_FALSE(MapController::Instance()->NodeToggle(1, 1)->IsInteractable());
    Click("PerksButton");
    EXPECT_EQ(AbstractPanelController::OpenCount(), 0);
    ASSERT_TRUE(Game.FinishLoading());
    EXPECT_EQ(LoadingManager::GetCurrentSceneType(), SceneType::Game);
}

TEST(EventRoll, WalksTheChancesAndSparesTheEarlyLevelsAnElite) {
    const EventPanelController::ChanceTable chances{0.2f, 0.2f, 0.2f, 0, 0, 0.2f, 0, 0};
    // The running sums are 0.2, 0.4 and 0.6, then 0.8 from the sixth entry on. A roll of 0.5 lands
    // in the third entry and 0.7 in the sixth, which yields Superior at level 5 and Elite at level
    // 6. A roll of 0.9 lies beyond the last sum and falls back to Normal.
    EXPECT_EQ(EventPanelController::Roll(chances, 0.5f, 3), MapNodeType::Upgrade);
    EXPECT_EQ(EventPanelController::Roll(chances, 0.7f, 5), MapNodeType::Superior);
    EXPECT_EQ(EventPanelController::Roll(chances, 0.7f, 6), MapNodeType::Elite);
    EXPECT_EQ(EventPanelController::Roll(chances, 0.9f, 6), MapNodeType::Normal);
}

TEST_F(RunMapScreen, QuittingOnAnEventDoesNotBringBackTheOffersBeforeIt) {
    // Leaves offers in the save that must be gone as soon as the event begins, or a restart could
    // show them again.
    PlayerManager::Instance()->CreateShopList(false, true);
    FaceNode(MapNodeType::Event);
    Click(NodePath(0));
    Click("Route/Start");
    ASSERT_TRUE(IsOpen("EventPanel"));
    EXPECT_TRUE(CurrentRow()[0].WasEvent);
    EXPECT_TRUE(OfferIds().empty());

    // Whatever was rolled, the start button now names it.
    Tap(Game.Keyboard(), Control::Escape);
    EXPECT_EQ(AbstractPanelController::OpenCount(), 0);
    EXPECT_TRUE(Part(fmt::format("Captions/{}", EnumName(CurrentRow()[0].NodeType))).IsActive());

    // Replaces whatever was rolled by a type with a known outcome: after the restart a treasure
    // must open its own, freshly filled offers.
    CurrentRow()[0].NodeType = MapNodeType::Treasure;
    PlayerManager::Instance()->Save();
    Restart();
    EXPECT_TRUE(AreOffersOpen());
    EXPECT_FALSE(OfferIds().empty());
}

// Some figures stand in front of the robots, over the area that turns them.
TEST_F(RunMapScreen, PointingAtAnyFigureDimsTheOthersUntilTheNodeGoes) {
    EXPECT_TRUE(Part<BossPortrait>("Stage").IsTaken());
    EXPECT_TRUE(Part("StartRepresentation").IsActive());
    FaceNode(MapNodeType::Normal);
    Click(NodePath(0));
    EXPECT_FALSE(Part("StartRepresentation").IsActive());
    const EnemyHighlightManager& highlight = *EnemyHighlightManager::Instance();
    const auto figures = highlight.Entries();
    ASSERT_GE(figures.size(), 2u);

    for (const auto& pointedAt : figures) {
        Game.Mouse().MoveTo(pointedAt->ScreenPosition());
        Settle();
        EXPECT_EQ(highlight.Highlighted(), pointedAt.Get());
        for (const auto& figure : figures) {
            // Only the figure pointed at stays fully opaque, so each round also checks that the
            // one highlighted before has faded.
            EXPECT_EQ(figure->Alpha() == 1, figure.Get() == pointedAt.Get());
            // Every surface of these shaders fades by breaking up.
            int dissolving = 0;
            for (const Renderer* renderer : figure->Figure()->GetComponentsInChildren<Renderer>()) {
                const Material* material = renderer->SharedMaterial();
                if (material && material->HasProperty("_Dissolve")) {
                    // Dissolve runs against opacity: 0 for the figure pointed at, and 0.7 for one
                    // faded to an alpha of 0.3.
                    EXPECT_FLOAT_EQ(material->GetFloat("_Dissolve"), 1 - figure->Alpha());
                    ++dissolving;
                }
            }
            // Without this count, a figure with no dissolving material would pass the loop above
            // unchecked.
            EXPECT_GT(dissolving, 0);
        }
        EXPECT_TRUE(Part("FigurePanel/Information").IsActive());
        EXPECT_EQ(Part("BossName").IsActive(), pointedAt->BossData() != nullptr);
        EXPECT_FALSE(Part<Light>("MainLight").IsEnabled());
    }

    // Rebuilding the map while a figure is still highlighted must clear the panel and restore the
    // light, without leaving errors in the log.
    MapController::Instance()->CreateMap();
    Settle();
    EXPECT_FALSE(Part("FigurePanel/Information").IsActive());
    EXPECT_EQ(Part<Light>("MainLight").Intensity(), 1);
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

TEST_F(RunMapScreen, ADragTurnsTheRobotAndADoubleClickStartsTheDance) {
    const SceneObject& robot = PlayerManager::Instance()->FindPlayerRobot(0)->Owner();
    const Vec3 facing = robot.Forward();
    const Vec2 spot = CenterOf("PlayerSide");
    Game.Mouse().MoveTo(spot);
    Game.Mouse().Press(Control::MouseLeft);
    // The drag is spread over eleven frames, from 0 to 200 in steps of 20, so that it arrives as
    // movement and not as one jump.
    for (float x = 0; x <= 200; x += 20) {
        Game.Mouse().MoveTo(spot + Vec2(x, 0));
        Game.Step();
    }
    Game.Mouse().Release(Control::MouseLeft);
    Settle();
    // A dot product below 0.7 means the robot has turned by more than 45 degrees.
    EXPECT_LT(Dot(robot.Forward(), facing), 0.7f);

    // The second click follows three frames later on the same spot, close enough to count as a
    // double click. The dance hides the interface until a click on the other side brings it back.
    Game.Mouse().Click(spot);
    Game.Step(3);
    Click("PlayerSide");
    EXPECT_TRUE(Part<DanceFloor>("StageArea").IsDancing());
    EXPECT_FALSE(Part("Hub/Interface").IsActive());
    Click("EnemySide");
    EXPECT_TRUE(Part("Hub/Interface").IsActive());
}

} // namespace
} // namespace halvorn
