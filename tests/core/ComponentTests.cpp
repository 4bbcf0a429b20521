/*
 * Tries out small scene components and helpers: tree search and copying, switches, decorations,
 * buttons, particles, timed waits, singletons and a dictionary that goes through text. Most tests
 * build an object from a JSON template through Make, step the engine so that components start and
 * move on, and then read the object's state. The frame counts passed to Step set how far time
 * moves, so they and the expected values have to change together.
 */
#include "core/CoreContent.h"
#include "core/components/ButtonHelper.h"
#include "core/components/Decorations.h"
#include "core/components/DirectedParticleEmitter.h"
#include "core/components/UIDecorations.h"
#include "core/utils/DeepClone.h"
#include "core/utils/SceneSingleton.h"
#include "core/utils/SerializableDictionary.h"
#include "core/utils/TransformUtils.h"
#include "core/utils/WaitForSecondsORUntil.h"
#include "engine/base/Clock.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISelectable.h"
#include "support/TestEngine.h"

#include <set>

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr char Templates[] = R"({"asset": "ObjectTemplate", "assets": {
    "tree": {"name": "A", "children": [{"name": "B", "layer": 2, "children": [{"name": "C", "position": [1, 2, 3]}]}, {"name": "C"}]},
    "switch": {"children": [{"name": "Lamp", "components": [{"component": "Light"}]}, {"name": "Switch", "components": [
        {"component": "ActivateOn", "activateOnEnable": ["", "Lamp"]},
        {"component": "DeactivateOn", "deactivateOnDisable": ["Lamp"], "deactivateBehaviourOnStart": [{"object": "Lamp"}]}]}]},
    "prop": {"children": [{"name": "X"}, {"name": "Y"}, {"name": "Gone", "components": [{"component": "RandomDestroyer", "chance": 1}]},
        {"name": "Leaning", "components": [{"component": "RandomRotation", "randomX": [30, 30], "randomY": [10, 20]}]}],
        "components": [{"component": "RandomActivator", "gameObjects": ["X", "Y"]}, {"component": "SimpleRotation", "speedY": 90},
            {"component": "Light"}, {"component": "FlickeringLight", "useClipping": true, "minIntensity": 2, "maxIntensity": 3, "speed": 9}]},
    "button": {"children": [{"name": "Icon", "scale": 2, "components": [{"component": "UIImage", "color": [0.5, 0, 0]}]}],
        "components": [{"component": "UIImage"}, {"component": "UISelectable"}, {"component": "UISheeter", "orign": "Icon", "grid": 2},
            {"component": "ButtonHelper", "scalers": ["Icon"], "useMultipleGraphics": true, "getGraphicsInChildren": true, "useHSVDarkening": true}]},
    "rainbow": {"components": [{"component": "UIImage"}, {"component": "RainbowColor", "speed": 0.5, "brighness": 0.5}]},
    "stars": {"children": [{"name": "Goal", "components": [{"component": "UIRect"}]}],
        "components": [{"component": "ParticleEffect"}, {"component": "DirectedParticleEmitter"}]}}})";

class Components : public testing::Test {
protected:
    static SceneObject& Make(const std::string& name) { return GetAsset<ObjectTemplate>("t/" + name).Instantiate(); }

    TestEngine _engine{{{"t.json", Templates}}, RegisterCoreContent};
};

TEST_F(Components, TreesAreSearchedDepthFirstAndCopiedByName) {
    SceneObject& root = Make("tree");
    // The deep search goes down the first branch before it looks at the next sibling, so it meets
    // the C under B first. The shallow one looks at direct children alone and finds the other C.
    SceneObject& deep = *TransformUtils::Find(root, "C", true);
    EXPECT_EQ(TransformUtils::HierarchyString(deep), "A -> B -> C");
    EXPECT_EQ(TransformUtils::Find(root, "C", false), root.Children()[1]);
    EXPECT_EQ(TransformUtils::Find(root, "A", true), nullptr);

    // Bit 2 of the mask shields objects on layer 2: B keeps its layer, but the walk still goes on
    // to its child C, which becomes 5.
    TransformUtils::SetLayer(root, 5, true, 1 << 2);
    EXPECT_EQ(std::pair(deep.Parent()->Layer(), deep.Layer()), std::pair(2, 5));

    // Clears the position first, so that the copy from a fresh tree has something to bring back.
    TransformUtils::ResetLocally(deep);
    TransformUtils::CopyValuesRecursive(root, Make("tree"));
    EXPECT_EQ(deep.LocalPosition(), Vec3(1, 2, 3));

    TransformUtils::DeleteChildren(root, 1);
    _engine.Step();
    EXPECT_EQ(root.Children().size(), 1u);
    EXPECT_FALSE(TransformUtils::IsValidToCopy(root, Make("tree"), 0, 9));
}

TEST_F(Components, LifeCycleSwitchesRepeatAndSkipGaps) {
    SceneObject& root = Make("switch");
    SceneObject& lamp = *root.Find("Lamp");
    _engine.Step();
    EXPECT_FALSE(lamp.Components()[0]->IsEnabled());
    // Starts with false because the lamp is still active; the second false shows that the switch
    // works more than once.
    for (const bool isOn : {false, true, false}) {
        root.Find("Switch")->SetActive(isOn);
        EXPECT_EQ(lamp.IsActive(), isOn);
    }
}

TEST_F(Components, DecorationsVaryTurnAndFlicker) {
    SceneObject& prop = Make("prop");
    std::set<float> intensities;
    for (int frame = 0; frame < 60; ++frame) {
        _engine.Step();
        // A set keeps each distinct value once, so 60 frames of clipped flicker must leave just
        // the two limits.
        intensities.insert(prop.GetComponent<FlickeringLight>()->LightIntensity());
    }
    EXPECT_EQ(intensities, (std::set{2.f, 3.f}));
    // 60 frames make one second, in which a speed of 90 turns the prop by 90 degrees.
    EXPECT_NEAR(Yaw(prop.Forward()), 90, 0.1);
    EXPECT_NE(prop.Find("X")->IsActive(), prop.Find("Y")->IsActive());
    EXPECT_EQ(prop.Find("Gone"), nullptr);

    const Vec3 leaning = prop.Find("Leaning")->LocalRotation() * Axis::Forward;
    // A pitch of 30 degrees tips the forward axis down by sin 30 = 0.5, while its yaw stays within
    // the random range of 10 to 20.
    EXPECT_NEAR(leaning.y, -0.5f, 1e-5);
    EXPECT_GE(Yaw(leaning), 10 - 1e-3);
    EXPECT_LE(Yaw(leaning), 20 + 1e-3);
}

TEST_F(Components, ARainbowTurnsThroughTheHuesAtItsOwnBrightness) {
    const auto& image = *Make("rainbow").GetComponent<UIImage>();
    _engine.Step();
    const Vec3 first = image.GetColor().ToHsv();
    _engine.Step(30);
    const Vec3 later = image.GetColor().ToHsv();
    // Hue runs from 0 to 1 and starts again, so Repeat keeps the difference positive when the
    // colour passes the end. At 60 frames a second, 30 frames at speed 0.5 make a quarter turn.
    EXPECT_NEAR(Repeat(later.x - first.x, 1), 30 * Clock::Delta() * 0.5f, 1e-3);
    EXPECT_NEAR(later.y, 1, 1e-5);
    EXPECT_NEAR(later.z, 0.5f, 1e-5);
    EXPECT_EQ(image.GetColor().a, 1);
}

TEST_F(Components, APressedButtonShrinksAndDarkensUntilThePointerLeaves) {
    SceneObject& button = Make("button");
    button.GetComponent<UISelectable>()->StateColors().Pressed = Color(0.8f, 0.8f, 0.8f);
    auto& icon = Widget<UIImage>(button, "Icon");
    auto& helper = *button.GetComponent<ButtonHelper>();
    _engine.Step();

    helper.OnPointerDown({});
    EXPECT_FLOAT_EQ(icon.Owner().LocalScale().x, 1.9f);
    // Darkening takes the missing 0.2 of the pressed grey (1 - 0.8) off the colour's value: 0.5
    // becomes 0.3, where multiplying would give 0.4.
    EXPECT_NEAR(icon.GetColor().r, 0.3f, 1e-5);
    helper.OnPointerExit({});
    EXPECT_EQ(icon.Owner().LocalScale().x, 2);
    EXPECT_NEAR(icon.GetColor().r, 0.5f, 1e-5);

    button.GetComponent<UISheeter>()->CreateGrid();
    EXPECT_EQ(button.Children().size(), 4u);
    EXPECT_EQ(icon.FillAmount(), 0.5f);
}

TEST_F(Components, EveryDirectedParticleReachesItsTarget) {
    SceneObject& stars = Make("stars");
    auto& goal = Widget<UIRect>(stars, "Goal");
    goal.SetAnchoredPosition({100, 600});
    auto& emitter = *stars.GetComponent<DirectedParticleEmitter>();
    std::string heard;
    emitter.OnEmissionFinishedEvent.Subscribe(&emitter, [&] { heard += "sent "; });
    emitter.OnNoHonorStarsLeft.Subscribe(&emitter, [&] { heard += "arrived"; });

    const RoutineHandle flight =
        StartRoutine(&emitter, emitter.AnimateEmissionFromTransform(3, stars.GetComponent<UIRect>(), goal, 10));
    _engine.Step(180);
    // One string holds both events, so it proves their order and that neither came twice.
    EXPECT_EQ(heard, "sent arrived");
    EXPECT_FALSE(flight.IsRunning());
}

TEST_F(Components, AWaitEndsByTimeOrCondition) {
    Object owner;
    bool isDone = false;
    const RoutineHandle byTime = StartRoutine(&owner, WaitForSecondsORUntil(0.5f, [] { return false; }));
    const RoutineHandle byCondition = StartRoutine(&owner, WaitForSecondsORUntil(9, [&] { return isDone; }));
    // 20 frames are a third of a second, short of 0.5; 40 frames pass it. The other wait has nine
    // seconds, so here only its condition can end it.
    _engine.Step(20);
    EXPECT_TRUE(byTime.IsRunning() && byCondition.IsRunning());
    isDone = true;
    _engine.Step(20);
    EXPECT_FALSE(byTime.IsRunning() || byCondition.IsRunning());
}

struct Lone : SceneSingleton<Lone> {
    static constexpr char TypeName[] = "Lone";
};

TEST_F(Components, ASceneSingletonComplainsFromTheEleventhMissAndFindsASleeper) {
    // The first ten misses are silent, so twelve leave two errors.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Lone::Instance(), nullptr);
    EXPECT_EQ(_engine.Logged.Errors.size(), 2u);
    SceneObject& object = SceneObject::Create("Asleep");
    // Put to sleep before the component is added, so the lookup has to find an inactive object.
    object.SetActive(false);
    Lone* lone = &object.AddComponent<Lone>();
    EXPECT_EQ(Lone::Instance(), lone);
}

TEST(SerializableDictionary, KeepsItsOrderThroughTextAndStopsAtBrokenLists) {
    using Dictionary = SerializableDictionary<int, std::string>;
    Dictionary dictionary;
    dictionary.Add(3, "a");
    dictionary.Add(1, "b");
    EXPECT_THROW(dictionary.Add(1, "c"), std::invalid_argument);
    // The refused duplicate changes nothing, and the copy keeps the order of insertion, not that
    // of the keys.
    EXPECT_EQ(ExtensionMethods::DeepClone(dictionary).Keys(), (std::vector{3, 1}));

    Dictionary read;
    // Lists of unequal length give no entries at all, while a repeated key keeps the pair read
    // before it.
    RecordText::Read(R"({"keys": [1, 2], "values": ["a"]})", read);
    EXPECT_EQ(read.Count(), 0);
    RecordText::Read(R"({"keys": [1, 1], "values": ["a", "b"]})", read);
    EXPECT_EQ(read.Values(), std::vector<std::string>{"a"});
}

} // namespace
} // namespace halvorn
