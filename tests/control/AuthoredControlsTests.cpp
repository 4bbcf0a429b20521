/*
 * Checks the shipped input actions, icons and camera rig against what the code expects of them,
 * with an engine but no level running. The first test walks the gameplay actions in their authored
 * order and looks up the pictures of their bindings. The other two place a rig from its template,
 * change the screen size or the clock by hand, and step the engine so that the rig catches up
 * before it is measured.
 */
#include "app/Application.h"
#include "control/CameraController.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "data/InputIconsConfiguration.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

/// The game's content, without any of its scenes.
class AuthoredControlsTest : public testing::Test {
protected:
    static CameraController& AddRig() {
        return *GetAsset<ObjectTemplate>("templates/camera-rig")
                    .Instantiate({40, 0, 70}, NoRotation)
                    .GetComponent<CameraController>();
    }

    // The order of these members matters: the settings are built on the store and the store after
    // the engine, and they are destroyed in reverse.
    TestEngine _engine{EngineOptions{.RegisterContent = RegisterGameContent}};
    PreferenceStore _store{"settings.dat"};
    UserSettings _settings{_store};
};

TEST_F(AuthoredControlsTest, EveryGameplayActionHasItsSettingAndEveryBindingItsPictures) {
    InputActions actions(*InputSystem::Instance(), GetAsset<InputActionAsset>("input/player-controls"));
    const InputIconsConfiguration& icons = *InputIconsConfiguration::Instance();
    std::string order;
    for (const auto& action : actions.FindMap("Gameplay")->Actions()) {
        order += action->Name() + " ";
        for (const InputBinding& binding : action->Bindings()) {
            const std::string& path = binding.EffectivePath();
            const std::string name = binding.DisplayString();
            // An unbound action has an empty path and needs no picture; any other path needs both
            // the plain and the outlined one.
            EXPECT_TRUE(path.empty() || (icons.GetIcon(path, name) && icons.GetIconWithOutline(path, name))) << path;
        }
    }
    // Saved settings are numbered by this order.
    EXPECT_EQ(order, "Move Aim FireLeft FireRight ActionLegs ActionTorso ActionHead ActionBackpack ActionLeftArm "
                     "ActionRightArm Menu AddPlayer ToggleAutoShoot ");
    EXPECT_EQ(actions.FindMap("Gameplay")->Actions().size(), SettingsManager::InputSettings().size());
}

TEST_F(AuthoredControlsTest, TheFloorCornersAreTheScreensCornersAtEveryShape) {
    const CameraController& rig = AddRig();
    // The shapes run from very wide to upright, since a corner that fits one aspect ratio can miss
    // in another.
    for (const IVec2 size : {IVec2(1280, 720), IVec2(1024, 768), IVec2(2520, 1080), IVec2(720, 1280)}) {
        Platform::Instance()->Resize(size);
        _engine.Step();
        // Viewport coordinates start at the bottom left, so the top right corner of the floor has
        // to land on (1, 1).
        const std::pair<Vec3, Vec2> corners[] = {{rig.BottomLeftCornerOnFloor(), {0, 0}},
                                                 {rig.BottomRightCornerOnFloor(), {1, 0}},
                                                 {rig.TopLeftCornerOnFloor(), {0, 1}},
                                                 {rig.TopRightCornerOnFloor(), {1, 1}}};
        for (const auto& [onFloor, inView] : corners)
            EXPECT_LT(Distance(Vec2(rig.MainCamera().WorldToViewportPoint(onFloor)), inView), 1e-3f) << size.x;
    }
}

TEST_F(AuthoredControlsTest, TheStrongestShakeWinsFadesWithTimeAndDistanceAndSparesTheSteadyCamera) {
    CameraController& rig = AddRig();
    const Vec3 steady = rig.SteadyCamera().Owner().Position();
    SettingsManager::ScreenShakePower().Change(1);
    UpdateManager::SetTime(10);
    // The first shake has power 5 but lasts no time, so it counts for nothing. The second has
    // power 1 and lasts 4 seconds, and 30 units of distance leave 0.3 of it.
    rig.Shake(5, 0, rig.Position());
    rig.Shake(1, 4, rig.Position() + Vec3(30, 0, 0));
    EXPECT_FLOAT_EQ(rig.CurrentShakePower(), 0.3f);
    rig.Shake(1, 1, rig.Position());

    UpdateManager::SetTime(10.51f);
    _engine.Step();
    // After 0.51 of its 1 second the near shake is down to 1 - 0.51 = 0.49, which still beats the
    // distant one, by now below 0.3.
    EXPECT_NEAR(rig.CurrentShakePower(), 0.49f, 1e-4f);
    EXPECT_NE(rig.MainCamera().Owner().Position(), steady);
    EXPECT_EQ(rig.SteadyCamera().Owner().Position(), steady);

    // The longest shake began at 10 and lasted 4 seconds, so at 14 nothing is left and both
    // cameras coincide again.
    UpdateManager::SetTime(14);
    _engine.Step();
    EXPECT_EQ(rig.MainCamera().Owner().Position(), steady);
}

} // namespace
} // namespace halvorn
