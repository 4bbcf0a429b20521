#pragma once

#include <gtest/gtest.h>

#include "actions/ActionManager.h"
#include "actions/Combatants.h"
#include "players/PlayerController.h"
#include "support/TestApplication.h"

#include <functional>
#include <optional>

namespace halvorn {

/// A level of the real game with the test's own actions, and with no enemies but those that the test adds. Whatever
/// error is still in the log at the end fails the test.
class ActionLevel : public testing::Test {
protected:
    /// `assets` are the entries of the bundle "t". Each action there may have the base "./once", which fires its
    /// trigger results and is gone.
    void Enter(const std::string& assets = {}, ApplicationOptions options = {});
    void TearDown() override;

    static ActionManager& Actions() { return *ActionManager::Instance(); }
    /// One of the test's, or of the game's when the name has a slash.
    static ActionConfiguration& Action(const std::string& name);
    static int Player(int slot = 0) { return Combatants::EntityIndexOf(slot); }
    static PlayerController& Robot(int slot = 0);
    static int Stacks(const std::string& action, int entityIndex);

    /// One with 1000 health and no other stats, which stays where it is put: this far from the first player.
    static int AddDummy(Vec3 offset, int kind = 0);
    static std::vector<int> Summons();

    /// Gives the action, and steps until its trigger results have been applied.
    void Fire(const std::string& action, int entityIndex, bool isUpgraded = false);
    /// Puts the action on the first player's legs button in place of all their own, and gives its slot.
    int Equip(const std::string& action);
    void PressLegs();
    void Wait(float seconds);

    std::optional<TestApplication> Game;
    /// Changes the first player's build before the level builds the robot.
    std::function<void(PlayerData&)> Dress;
};

} // namespace halvorn
