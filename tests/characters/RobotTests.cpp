/*
 * Runs the whole game without a player and checks how robots are put together, posed, baked into a
 * level, followed by drones and given engine sounds. Most tests dress the first player's build
 * with Wear and then call Rebuild or EnterLevel, which make the robot from it; after that they
 * step the game by frames and look at the scene. The build and the robot are separate, so a change
 * to the one shows on the other only after a rebuild. Within a level the character factory works
 * through a queue over several frames, and a test has to wait for it.
 */
#include "characters/CharacterBaker.h"
#include "characters/CharacterFactory.h"
#include "characters/DroneController.h"
#include "characters/ModularCharacterController.h"
#include "characters/assembly/ModuleCheck.h"
#include "characters/assembly/ModuleLibrary.h"
#include "characters/catalogue/CharacterModuleShowCaseSwitcher.h"
#include "characters/extensions/EngineVoice.h"
#include "characters/extensions/Vehicles.h"
#include "control/AnimationController.h"
#include "control/CameraController.h"
#include "control/MovementController.h"
#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundGroup.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/VirtualDevices.h"
#include "engine/math/Random.h"
#include "engine/models/Model.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"
#include "horde/EntityManager.h"
#include "hud/TutorialController.h"
#include "levels/floor/MapGenerator.h"
#include "levels/run/LevelManager.h"
#include "players/BossController.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <ranges>
#include <set>

namespace halvorn {
namespace {

using enum EquipmentType;

// Goes by the enabled label, so the test modules below that set isEnabled to false are not picked.
// Otherwise the torso without seams could land in a random mix and spoil it.
std::vector<CharacterModuleConfiguration*> ModulesFor(EquipmentType slot) {
    return AssetCatalog::Instance()->WithLabels<CharacterModuleConfiguration>(
        {CharacterModuleConfiguration::EnabledLabel, EnumName(ModuleTypeOf(slot))});
}

ApplicationOptions WithTestModules() {
    ApplicationOptions options;
    // Loaded as t.json, so its assets are named "t/" and their key. The two pads are boxes at the
    // places of the hands, mirrored in x, to tell the sides apart. "closed-chest" is a plain box
    // with no open edge to weld to, and "broken" and "dud" carry the faults that the content check
    // has to list.
    options.Engine.ExtraContent = {{"t.json", R"({"asset": "CharacterModuleConfiguration", "assets": {
        "right-pad": {"asset": "Model", "rig": "models/rigs/robot", "shapes": ["on RightHand", "box .1 at .88 1.36 0 iron"]},
        "left-pad": {"asset": "Model", "rig": "models/rigs/robot", "shapes": ["on LeftHand", "box .1 at -.88 1.36 0 iron"]},
        "padded-fist": {"base": "modules/weapons/blaster-fist", "isEnabled": false, "isInPools": false,
            "extensionsSkinned": [{"model": "./right-pad"}, {"model": "./left-pad"}]},
        "dud": {"base": "modules/weapons/rivet-gun", "isEnabled": false, "isInPools": false, "actions": ["actions/passives/deflector"],
            "weapon": {"asset": "WeaponConfiguration", "base": "weapons/guns/grinder", "ammunitionCost": 100}},
        "closed-chest": {"asset": "Model", "rig": "models/rigs/robot", "shapes": ["on Chest", "box .4 at 0 1.2 0 iron"]},
        "seamless": {"base": "modules/torsos/ranger", "isEnabled": false, "isInPools": false, "component": {"model": "./closed-chest"}},
        "broken": {"hitSphereBoneName": "Elbow", "component": {"model": "models/robots/ranger/right-arm", "slots": [{"type": "Wheel_2", "rootBone": "Tail"}]},
            "extensionsSimple": {"Wheel_1": {"runtimeScript": "JetTurbineController"}}}}})"}};
    return options;
}

struct Robots : testing::Test {
    TestApplication Game{WithTestModules()};

    void SetUp() override { ASSERT_TRUE(Game.FinishLoading()); }

    // Puts the tutorial past its last step and picks the fight before the game is entered, as both
    // are read on the way in. What was worn before this call is what the robot in the level is
    // built from.
    bool EnterLevel() {
        PlayerManager::SaveData().TutorialIndexIngame = IntMax;
        TestApplication::SelectFirstFight();
        return Game.EnterGame();
    }

    static PlayerData& Player() { return PlayerManager::Instance()->FirstPlayer(); }
    // Looked up at each call, because a rebuild makes a new robot. A reference taken before
    // Rebuild or EnterLevel must not be used after it.
    static PlayerController& Robot() { return *Player().CurrentInstance(); }
    static ModularCharacterController& Character() { return *Robot().ModularCharacterController(); }

    /// Changes the build without rebuilding the robot.
    static void Wear(EquipmentType slot, std::string guid) {
        // An empty id clears the slot. The result of Initialize is not looked at, so a test may
        // also put on something that does not fit.
        Player().Equipment()[ToIndex(slot)] = CharacterModuleInstance(std::move(guid));
        Player().Equipment()[ToIndex(slot)].Initialize();
    }
    static void Rebuild() { PlayerManager::Instance()->CreatePlayerInstance(Player()); }

    // Parts bear the id of their model, so a count of 0 or 1 tells whether a model was used at
    // all.
    static int CountParts(std::string_view name) {
        return static_cast<int>(std::ranges::count(Character().GetModularObjects(), name, &SceneObject::Name));
    }

    /// The widest gap at any seam of the body as it is posed now, but at those of the joints left out.
    static float WidestSeam(std::set<CharacterModuleType> leftOut = {}) {
        const auto part = [](EquipmentType slot) { return Character().Configuration(slot)->ModuleComponent(); };
        const auto hand = [](EquipmentType slot) { return Character().Configuration(slot)->HandModuleComponent(); };
        // In the order in which the baker is handed them.
        const std::array modules{part(Head),     part(LeftArm),  hand(LeftArm), part(Legs),
                                 part(RightArm), hand(RightArm), part(Torso)};
        // Each joint collects the edge vertices of the two modules that meet there, one module's
        // loop after the other's.
        PerBodyModule<std::vector<Vec3>> seams;
        for (size_t i = 0; i < modules.size(); ++i) {
            // The mesh as the bones bend it at this moment, not as it was modelled, since a seam
            // may gape only in a pose. The modules must stand in the same order as the modular
            // objects, or a topology is read against the wrong mesh.
            const Mesh posed = Character().GetModularObjects()[i]->GetComponent<MeshRenderer>()->PosedMesh();
            const ModuleTopology& topology = ModuleLibrary::Instance()->Prepare(*modules[i], {}).Topology;
            for (size_t joint = 0; joint < seams.size(); ++joint)
                for (const Vertice& vertex : topology.ModuleEdgeLoop()[joint].Vertices)
                    seams[joint].push_back(posed.Positions[vertex.EngineIds.back()]);
        }
        float widest = 0;
        // The first half of a joint's list is one side and the second half the other, matched by
        // position: with loops of 12 vertices, entry 0 is compared with entry 12. This holds only
        // if both modules gave loops of equal length. A joint that is left out gets an empty
        // range.
        for (size_t joint = 0; joint < seams.size(); ++joint)
            for (const auto& sides = seams[joint];
                 size_t i : std::views::iota(0u, leftOut.contains(CharacterModuleType(joint)) ? 0 : sides.size() / 2))
                widest = std::max(widest, Distance(sides[i], sides[i + sides.size() / 2]));
        return widest;
    }
};

TEST_F(Robots, AnyMixOfModulesStaysSeamlessWhileItDances) {
    // A weapon may take the place of a hand, as the blaster fist does, and WidestSeam counts on
    // both hands being there.
    Wear(LeftWeapon, "");
    Wear(RightWeapon, "");
    for (int mix = 0; mix < 25; ++mix) {
        for (const EquipmentType slot : {Head, Torso, LeftArm, RightArm, Legs}) {
            const auto modules = ModulesFor(slot);
            Wear(slot, modules[Random::Index(modules.size())]->GUID());
        }
        Rebuild();
        // Here, outside a level, the robot is complete as soon as Rebuild returns, so it can be
        // posed without waiting.
        ASSERT_FALSE(CharacterFactory::Instance()->IsRunning());
        CharacterFactory::Instance()->Dance(&Character());
        // Moves the animation alone 0.7 on into the dance, which bends the joints without running
        // the game.
        Robot().Animator()->Step(0.7f);
        // The build is printed on failure, as the mix is random and could not be told otherwise.
        EXPECT_LT(WidestSeam(), 1e-3f) << Player().ToString();
        Game.Step();
    }
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>());
}

TEST_F(Robots, OnlyAHitSphereOfNoKindIsAnError) {
    using Sphere = CharacterModuleHitSphereTypes;
    // The empty backpack is the case in question: a known kind with nothing worn gives null
    // quietly, while 6 is no kind at all and is logged.
    ASSERT_EQ(Character().Configuration(Backpack), nullptr);
    EXPECT_EQ(Character().GetConfigurationForCharacterModuleType(Sphere::Legs), Character().Configuration(Legs));
    EXPECT_EQ(Character().GetConfigurationForCharacterModuleType(Sphere::Backpack), nullptr);
    EXPECT_TRUE(Game.Logged.Errors.empty());
    EXPECT_EQ(Character().GetConfigurationForCharacterModuleType(static_cast<Sphere>(6)), nullptr);
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{"Unabled to find configuration for CharacterModuleType 6"});
}

TEST_F(Robots, AWeaponSitsInTheHandOrReplacesIt) {
    Wear(Torso, "modules/torsos/bulwark");
    // The fist is a hand itself, so its left model replaces the left hand. The module lists pads
    // for both sides, and the one for the right must be dropped.
    Wear(LeftWeapon, "t/padded-fist");
    Wear(RightWeapon, "modules/weapons/rivet-gun");
    Rebuild();
    EXPECT_EQ(CountParts("models/weapons/blaster-fist/left"), 1);
    EXPECT_EQ(CountParts("models/weapons/blaster-fist/right"), 0);
    EXPECT_EQ(CountParts("t/right-pad"), 0);
    // The box was modelled at the left hand, so its centre falls on that bone if the pad was
    // skinned to the right rig.
    const Vec3 pad = Robot().Owner().Find("t/left-pad")->GetComponent<MeshRenderer>()->WorldBounds().Center();
    EXPECT_LT(Distance(pad, Robot().Owner().Find("LeftHand")->Position()), 1e-3f);
    // The fist has no object of its own in the hand, hence no centre; the gun hangs from the
    // hand's bone and has one.
    EXPECT_EQ(Character().EquipmentCenter(LeftWeapon), nullptr);
    EXPECT_EQ(Character().EquipmentCenter(RightWeapon)->Parent()->Name(), "RightHand");
    EXPECT_TRUE(Robot().AnimationController()->UseHandIKLeft());
    EXPECT_FALSE(Robot().AnimationController()->UseHandIKRight());
}

// Head and torso are needed for a body and get a replacement, while a drone can be missing and its
// slot stays empty. The three slots log three errors, and the robot still comes up.
TEST_F(Robots, AModuleOfTheWrongKindIsReplacedOrLeftOut) {
    Wear(Head, "modules/weapons/rivet-gun");
    Wear(Torso, "");
    Wear(Drone, "modules/weapons/rivet-gun");
    Rebuild();
    EXPECT_EQ(Game.Logged.Errors.size(), 3u);
    EXPECT_TRUE(Robot().IsEnabled());
    EXPECT_EQ(Character().Configuration(Head)->CharacterModuleType(), CharacterModuleType::Head);
    EXPECT_EQ(Character().Configuration(Drone), nullptr);
}

TEST_F(Robots, ADanceEndsWhereItBegan) {
    // Held to compare afterwards: the first Dance swaps the controller and the second call, on a
    // robot that is dancing, puts this one back.
    const AnimatorController* idle = Robot().Animator()->Controller();
    const Vec3 place = Robot().Position();
    CharacterFactory::Instance()->Dance(&Character());
    Game.Step(40);
    EXPECT_NE(Robot().Animator()->Controller(), idle);
    CharacterFactory::Instance()->Dance(&Character());
    EXPECT_EQ(Robot().Animator()->Controller(), idle);
    // Compared on the ground plane, so a difference in height does not count.
    EXPECT_EQ(XZ(Robot().Position()), XZ(place));
}

TEST_F(Robots, TheShowcaseWearsEveryHeadAndEndsWithTheFirst) {
    // With the other slots ignored just the head changes, and an interval of 0 moves on without a
    // pause.
    CharacterModuleShowCaseSwitcher::Settings settings{
        .Interval = 0, .IgnoreTypes = {Torso, LeftArm, RightArm, LeftWeapon, RightWeapon, Legs, Backpack, Drone}};
    auto& showcase = SceneObject::Create("Showcase").AddComponent<CharacterModuleShowCaseSwitcher>(settings);
    const std::string first = Player().Equipment(Head).GUID();
    std::set<std::string> shown;
    showcase.Run();
    // The comma notes the head worn at this frame before asking whether the show still runs. The
    // set takes repeats, so its size is the number of different heads seen.
    EXPECT_TRUE(Game.StepUntil([&] { return shown.insert(Player().Equipment(Head).GUID()), !showcase.IsRunning(); }));
    EXPECT_EQ(shown.size(), ModulesFor(Head).size());
    EXPECT_EQ(Player().Equipment(Head).GUID(), first);
}

/// The menu as a developer starts it, with the debug buttons.
struct DeveloperMenu : testing::Test {
    static ApplicationOptions AsDeveloper() {
        ApplicationOptions options;
        options.Developer = true;
        return options;
    }

    TestApplication Game{AsDeveloper()};

    void SetUp() override {
        ASSERT_TRUE(Game.FinishLoading());
        // Its hints would take the clicks.
        TutorialController::Instance()->Owner().SetActive(false);
    }

    // The button is searched for under each root of the scene, and a missing one throws, so that a
    // test fails with a reason and not on a null.
    static SceneObject& Showcase() {
        for (SceneObject* root : World::Instance()->Roots())
            if (SceneObject* found = FindByPath(*root, "DebugButtons/Showcase"))
                return *found;
        throw std::runtime_error("no showcase button");
    }
    void Click() {
        // Goes through the virtual mouse at the middle of the button, so whatever lies on top of
        // it would get the click. Two frames let the input reach the showcase before a test looks.
        Game.Mouse().Click(Showcase().GetComponent<UIRect>()->WorldRect().Center());
        Game.Step(2);
    }
};

TEST_F(DeveloperMenu, TheShowcaseButtonParadesModulesOnTheRobotAndLeavesTheBuildAsItWas) {
    const auto& showcase = *Showcase().GetComponent<CharacterModuleShowCaseSwitcher>();
    PlayerData& player = PlayerManager::Instance()->FirstPlayer();
    // A copy of the ids in all slots, empty ones included, so that two moments can be compared as
    // a whole.
    const auto ids = [&] {
        std::vector<std::string> worn;
        std::ranges::transform(player.Equipment(), std::back_inserter(worn), &CharacterModuleInstance::GUID);
        return worn;
    };
    const std::vector<std::string> atStart = ids();
    // Putting a module back is not the same as clearing a slot, and without an empty slot at the
    // start the second would go untested.
    ASSERT_TRUE(std::ranges::count(atStart, "") > 0) << "an empty slot must be emptied again";

    Click();
    ASSERT_TRUE(showcase.IsRunning());
    EXPECT_TRUE(Game.StepUntil([&] { return player.Equipment(Head).GUID() != atStart[ToIndex(Head)]; }, 60));
    EXPECT_TRUE(Game.StepUntil(
        [&] {
            // Fetched again at each check, because the showcase has the robot rebuilt. The build
            // changes first and the robot follows, so the ids agree only once the factory is done.
            const ModularCharacterController& robot = *player.CurrentInstance()->ModularCharacterController();
            return !CharacterFactory::Instance()->IsRunning() && robot.Configuration(Head) &&
                   robot.Configuration(Head)->GUID() == player.Equipment(Head).GUID();
        },
        60))
        << "the robot wears what the build does";

    EXPECT_TRUE(Game.StepUntil([&] { return !showcase.IsRunning(); }));
    EXPECT_EQ(ids(), atStart);

    // The second click stops the show midway. The build then stays as it is at that moment, unlike
    // after a full round, and must not change in the frames that follow.
    Click();
    Game.Step(30);
    Click();
    EXPECT_FALSE(showcase.IsRunning());
    const std::vector<std::string> halfWay = ids();
    EXPECT_NE(halfWay, atStart);
    Game.Step(30);
    EXPECT_EQ(ids(), halfWay);
    EXPECT_EQ(Game.Logged.Errors, std::vector<std::string>{});
}

TEST_F(Robots, ATorsoWithoutSeamsStaysInPlaceAndTheRestOfTheRobotIsStillWelded) {
    Wear(Torso, "t/seamless");
    Rebuild();
    ASSERT_TRUE(Game.StepUntil([] { return !CharacterFactory::Instance()->IsRunning(); }, 10));
    EXPECT_TRUE(Robot().IsEnabled());
    EXPECT_EQ(Character().Configuration(Torso)->GUID(), "t/seamless");
    // Four, one for each joint of the torso: legs, head and both arms. The hands join the arms and
    // are not touched by it.
    EXPECT_EQ(std::ranges::count(Game.Logged.Errors, "No suitable loop found!"), 4);
    using enum CharacterModuleType;
    // The torso gives no vertices for these four joints, so their lists hold one side only and
    // halving them would compare a loop with itself. What is left are the wrists.
    EXPECT_LT(WidestSeam({Legs, Head, LeftArm, RightArm}), 0.01f) << "the hands";
    // The torso is the last of the body modules that the baker is handed.
    const auto& torso = *Character().GetModularObjects()[6]->GetComponent<MeshRenderer>();
    // A torso that was dragged along by a failed weld would end up away from its bone.
    EXPECT_LT(Distance(torso.WorldBounds().Center(), Robot().Owner().Find("rig")->Find("Chest")->Position()), 0.3f);
}

TEST_F(Robots, TheContentCheckNamesWhatWouldNotBuild) {
    // The lists are compared whole, so the order of the checks counts as well. "broken" has the
    // model of a right arm but no weapon slot, a slot on the bone Tail, an extension for Wheel_1
    // while it has just Wheel_2, a jet without particles, and a hit sphere on Elbow.
    EXPECT_EQ(FindModuleFaults(GetAsset<CharacterModuleConfiguration>("t/broken")),
              (std::vector<std::string>{"the arm needs a RightHand with the slot RightHand_Weapon",
                                        "the slot Wheel_2 hangs from the unknown bone Tail",
                                        "it lists an extension for Wheel_1, but has no such slot",
                                        "a jet needs two kinds of particle",
                                        "its hit sphere hangs from the unknown bone Elbow"}));
    // The dud's shot costs 100, which its magazine cannot pay for with one shot to spare, and its
    // added action is a passive one that no button starts.
    EXPECT_EQ(
        FindModuleFaults(GetAsset<CharacterModuleConfiguration>("t/dud")),
        (std::vector<std::string>{"a shot must cost less than a magazine",
                                  "actions/passives/deflector has no button, so its actionUsageType must be empty"}));
}

TEST_F(Robots, InALevelEachIsOneMeshAtItsPlace) {
    ASSERT_TRUE(EnterLevel());
    const auto renderers = Robot().Owner().GetComponentsInChildren<MeshRenderer>();
    // In a level the parts are baked into one mesh. Their renderers remain but are switched off,
    // so a second enabled one would draw the robot twice.
    EXPECT_EQ(std::ranges::count(renderers, true, &Component::IsEnabled), 1);
    // The baked renderer is the last among the children, and it is known by the baker's own
    // material.
    EXPECT_EQ(renderers.back()->SharedMaterial(), Robot().CharacterBaker()->ResultMaterial().get());
    EXPECT_LT(Distance(XZ(Robot().Position()), XZ(MapGenerator::Instance()->StartPosition())), 1);

    ASSERT_TRUE(PlayerManager::Instance()->FindBossRobot(0));
    const BossController& boss = *PlayerManager::Instance()->FindBossRobot(0);
    // The scale is set on the robot's root, and the place is still met on the ground to within 1.
    EXPECT_EQ(boss.Owner().LocalScale(), Vec3(2));
    EXPECT_LT(Distance(XZ(boss.Position()), XZ(MapGenerator::Instance()->GetBossPosition(0))), 1);
}

TEST_F(Robots, OneThatIsDestroyedInTheQueueDoesNotHoldUpTheNext) {
    ASSERT_TRUE(EnterLevel());
    // Each rebuild takes away the robot before it, which may still be waiting in the queue. The
    // factory has to pass over those and finish the last one.
    for (int again = 0; again < 3; ++again)
        Rebuild();
    EXPECT_TRUE(CharacterFactory::Instance()->IsRunning());
    // Few frames on purpose: a queue that waited for a robot that is gone would still be running.
    Game.Step(4);
    EXPECT_FALSE(CharacterFactory::Instance()->IsRunning());
    EXPECT_TRUE(Robot().IsEnabled());
}

/// Two pads more, plugged in from the start.
struct RobotsWithPads : Robots {
    // The base is built first, so the input system exists by now, and SetUp runs later, so the
    // pads are plugged in while the game loads. They are also removed before the game is.
    std::array<VirtualGamepad, 2> Pads{VirtualGamepad(*InputSystem::Instance()),
                                       VirtualGamepad(*InputSystem::Instance())};
};

TEST_F(RobotsWithPads, AJoiningPlayerLandsBesideTheOthersOrAtTheStartWhenAllAroundIsBlocked) {
    ASSERT_TRUE(EnterLevel());
    EntityManager& horde = *EntityManager::Instance();
    // Taps a button on the pad and waits until the new robot is enabled and the factory is idle,
    // then gives its place on the ground.
    const auto join = [&](VirtualGamepad& pad, int slot) {
        // Joins closer together than this are taken for one.
        Game.Step(40);
        pad.Tap(Control::Select);
        EXPECT_TRUE(Game.StepUntil(
            [&] {
                const PlayerController* robot = PlayerManager::Instance()->FindPlayerRobot(slot);
                return robot && robot->IsEnabled() && !CharacterFactory::Instance()->IsRunning();
            },
            60));
        Game.Step(2);
        return XZ(PlayerManager::Instance()->FindPlayerRobot(slot)->Position());
    };

    // The spot is worked out from the camera now, but join lets 40 more frames pass before the
    // tap, so the camera has to have come to rest.
    Game.Step(60);
    const Vec3 nearest = CameraController::Instance()->Position() + Vec3(-1, 0, -1);
    // On a blocked spot the robot would rightly land elsewhere, and the check below would say
    // nothing.
    ASSERT_FALSE(horde.IsBlocked(nearest));
    EXPECT_LT(Distance(join(Pads[0], 1), XZ(nearest)), 0.2f);

    // With every bucket blocked no place around the others can be found, which leaves the start of
    // the map.
    for (EntityBucket& bucket : horde.Buckets())
        bucket._bucketState = BucketWalkableType::Blocked;
    EXPECT_LT(Distance(join(Pads[1], 2), XZ(MapGenerator::Instance()->StartPosition())), 0.2f);
}

TEST_F(Robots, DronesKeepApartBurstWithTheirRobotAndReturn) {
    Wear(Drone, "modules/drones/scout");
    // Both the module and this item go into the build before the level is entered, and two drones
    // are expected from them.
    Player().Items()[0] = ItemInstance("9290036c6286b994ab750d4c279bba54");
    ASSERT_TRUE(EnterLevel());
    Game.Step(120);
    ASSERT_EQ(Robot().Drones().size(), 2u);
    // The same drone is watched to the end: it is switched off and on again, not made anew.
    const DroneController& drone = *Robot().Drones()[0];
    EXPECT_GT(Distance(drone.Position(), Robot().Drones()[1]->Position()), 0.3f);
    EXPECT_GT(drone.Position().y, 1.8f);

    // One Kill may not be the end of the robot, so it is repeated in each frame in which the robot
    // is found alive.
    for (int frame = 0; frame < 90; ++frame, Game.Step())
        if (!Robot().IsDead())
            Robot().Kill();
    // Switched off and lying near the ground, below 0.2, from a height of more than 1.8 before.
    EXPECT_FALSE(drone.IsEnabled());
    EXPECT_LT(drone.Position().y, 0.2f);
    Robot().Revive();
    Game.Step(90);
    EXPECT_TRUE(drone.IsEnabled());
    EXPECT_GT(drone.Position().y, 1.5f);
}

TEST_F(Robots, ADroneHoversJustAboveItsRobotsHeadHoweverBigTheRobotIs) {
    // The steps of EnterLevel are written out here, because the boss exists once the fight is
    // picked and must get its drone before the game is entered.
    PlayerManager::SaveData().TutorialIndexIngame = IntMax;
    TestApplication::SelectFirstFight();
    ASSERT_TRUE(PlayerManager::Instance()->FirstBoss());
    CharacterModuleInstance& drone = PlayerManager::Instance()->FirstBoss()->Equipment()[ToIndex(Drone)];
    drone = CharacterModuleInstance("modules/drones/scout");
    ASSERT_TRUE(drone.Initialize());
    ASSERT_TRUE(Game.EnterGame());
    BossController& boss = *PlayerManager::Instance()->FindBossRobot(0);
    // At a scale of 1 a height that ignores the size of the robot would pass as well.
    ASSERT_GT(boss.Owner().LocalScale().y, 1);
    ASSERT_FALSE(boss.Drones().empty());
    // A boss drives its drones once it is in the fight and in view.
    Robot().MovementController()->Teleport(WithY(boss.Position(), 0) + Vec3(3, 0, 0));
    boss.SetActive();
    EntityManager::Instance()->ActivateBosses();
    Game.Step(60);
    // The head was measured as the drone started; it bobs since, as the boss walks and aims.
    const float head = boss.ModularCharacterController()->EquipmentCenter(Head)->Position().y;
    // The drone may be from 0.1 to 0.7 above the head, which leaves room for the bobbing and still
    // rules out a drone below it.
    for (const auto& each : boss.Drones())
        EXPECT_NEAR(each->Position().y, head + 0.4f, 0.3f);
}

TEST_F(Robots, ATankTurnsWithItsWayAndItsWheelsRollForwards) {
    Wear(Legs, "modules/legs/bulwark");
    ASSERT_TRUE(EnterLevel());
    EXPECT_EQ(Robot().AnimationController()->MovementSpeedModifier(), 0);
    Game.Keyboard().Press(Control::D);
    Game.Step(10);
    const SceneObject& hull = Robot().Owner().GetComponentInChildren<TankBaseController>()->Owner();
    // D drives to the right, so the hull should face that way to within 5 degrees.
    EXPECT_LT(Angle(hull.Forward(), Axis::Right), 5);

    const auto wheels = Robot().Owner().GetComponentsInChildren<TankWheelController>();
    for (const TankWheelController* wheel : {wheels.front(), wheels.back()}) {
        const Quat before = wheel->Owner().Rotation();
        Game.Step();
        // The turn made in this one frame, applied to the point that was on top. Rolling forwards
        // carries it to the right, so x is positive; a wheel that turned backwards would give a
        // negative x, and one that stood still 0.
        const Vec3 top = wheel->Owner().Rotation() * Inverse(before) * Axis::Up;
        EXPECT_GT(top.x, 0.05f);
    }
}

TEST_F(Robots, ATanksEngineRisesWithItsSpeedAndFallsBackWhenItStops) {
    Wear(Legs, "modules/legs/bulwark");
    ASSERT_TRUE(EnterLevel());
    EntityManager& horde = *EntityManager::Instance();
    // Clears the level, so that no entity gets in the tank's way and slows it while the pitch is
    // measured.
    for (int slot = 0; slot < horde.MaximumEntities(); ++slot)
        if (horde.Entities()[slot].IsFilled())
            horde.KillEntity(slot);
    const FloatRange pitch = GetAsset<AudioData>("sounds/engines/tank").Pitch();
    const EngineVoice& engine = Robot().Owner().GetComponentInChildren<TankBaseController>()->Engine();
    Game.Step(30);
    EXPECT_NEAR(engine.Pitch(), pitch.min, 0.01f) << "standing";

    Game.Keyboard().Press(Control::W);
    // Long enough to reach full speed, where the pitch has to stand at the upper end of the
    // sound's range.
    Game.Step(180);
    EXPECT_NEAR(engine.Pitch(), pitch.max, 0.01f) << "at full speed";
    Game.Keyboard().Release(Control::W);
    std::vector<float> falling;
    // The first sample is taken at the release, before a frame has passed, and the others 60
    // frames apart: falling[3] comes after 180 frames and the last after 540.
    for (int second = 0; second < 10; ++second, Game.Step(60))
        falling.push_back(engine.Pitch());
    // Equal neighbours pass, so the pitch may rest at either end but must not rise in between.
    EXPECT_TRUE(std::ranges::is_sorted(falling, std::greater{}));
    EXPECT_LT(falling[3], pitch.max);
    EXPECT_NEAR(falling.back(), pitch.min, 0.01f) << "standing again";

    // A paused game must hold the engine's sound too, though nothing has stopped the robot itself.
    UpdateManager::Instance()->SetPaused(true);
    Game.Step(2);
    EXPECT_TRUE(engine.IsPaused());
}

TEST_F(Robots, AWheelsEngineIsHeardInALevelAndAfterItIsReloaded) {
    // Bought in the hub, after the menu's load has made the engine sound's group, which the level's load takes away.
    Wear(Legs, "modules/legs/alchemist");
    // Makes the robot with its wheel before the level is entered, so that the sound has been
    // initialised once by the time the load takes its group away.
    Rebuild();
    Game.Step();
    ASSERT_TRUE(EnterLevel());
    const AudioData& sound = GetAsset<AudioData>("sounds/engines/wheel");
    // Looks the group up by id at each call, since a load replaces the groups. A missing group
    // counts as silence, as does one in which no variation has a busy voice.
    const auto isHeard = [&] {
        Game.Step(10);
        const SoundGroup* group = AudioMixer::Instance()->FindGroup(sound.Id());
        return group && std::ranges::any_of(group->Variations, &SoundVariation::BusyVoices);
    };
    EXPECT_TRUE(isHeard());
    // Loads the same level again, and the loading must be finished before the new robot's sound
    // can be asked for.
    LoadingManager::Instance()->ReloadScene();
    ASSERT_TRUE(Game.FinishLoading());
    EXPECT_TRUE(isHeard()) << "the reload keeps the sound initialised, and must register it again";
}

} // namespace
} // namespace halvorn
