#pragma once

#include "control/InGameInterface.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {

class ActionConfiguration;
class ParticleUIElement;
class ParticleUIManager;
class PlayerController;
class SceneObject;
class Texture;

/// One visible particle of the overlay.
struct SeenPart {
    /// Null for a digit.
    const Texture* Picture = nullptr;
    int Digit = -1;
    Vec2 Position{};
    float Alpha = 0;
    /// Units of the overlay's plane.
    Vec2 Scale{};
};

/// The game in its menu, about to fight the first level of a run with a player who cannot be hurt. The content also
/// has the items "test/items/{a,b,c,stacking}", each with the passive action of that name in "test/actions".
class HudTest : public testing::Test {
protected:
    explicit HudTest(ApplicationOptions options = {});

    void SetUp() override;
    /// The tutorial stays out of the way unless it is asked for.
    void EnterLevel(bool withTutorial = false);
    void Wait(float seconds) { Game.Step(ToInt(seconds / static_cast<float>(TestApplication::FrameSeconds))); }
    /// The join button of a new gamepad.
    VirtualGamepad JoinPlayer();

    static ParticleUIManager& Overlay();
    static ParticleUIElement& Element(ParticleUIElementType type);
    static PlayerController& Robot(int slot = 0);
    static ActionConfiguration& TestAction(const std::string& name);
    static void GiveItem(const std::string& name, int slot = 0);
    /// Adds the action as a chest would, and gives its slot.
    static int GainAction(const std::string& name, int slot = 0);

    static std::vector<SeenPart> Seen();
    static std::optional<SeenPart> Find(const Texture* picture);
    /// The digits within so many pixels of a point, from left to right.
    static std::string DigitsNear(Vec2 point, float radius);

    /// The object at a path anywhere in the scene.
    static SceneObject& Part(std::string_view path);
    static Vec2 CentreOf(std::string_view path);
    static bool IsShowing(std::string_view path);
    static std::string TextOf(std::string_view path);

    TestApplication Game;
};

} // namespace halvorn
