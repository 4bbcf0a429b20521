/*
 * Loads the application and brings a run to its first fight without entering it, so that a test
 * can still change the builds. The accessors look their objects up anew on each call; Robot() and
 * Self() dereference the robot unchecked, so it must exist.
 */
#pragma once

#include "horde/EntityManager.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {

/// The real game with the first fight of a run selected. A test prepares its builds, then calls `Game.EnterGame()`.
class FirstFight : public testing::Test {
protected:
    explicit FirstFight(ApplicationOptions options = {}) : Game(std::move(options)) {}

    void SetUp() override {
        ASSERT_TRUE(Game.FinishLoading());
        PlayerManager::SaveData().TutorialIndexIngame = IntMax;
        TestApplication::SelectFirstFight();
    }

    static PlayerData& Build() { return PlayerManager::Instance()->FirstPlayer(); }
    static PlayerController& Robot() { return *PlayerManager::Instance()->FindPlayerRobot(0); }
    static EntityManager& Horde() { return *EntityManager::Instance(); }
    static EntityInstanceData& Self() { return Horde().Entities()[Robot().EntityIndex()]; }

    /// Summons die too.
    static void KillEnemies() {
        // Stops before the players' records, which lie behind the horde's, and spares the neutral
        // friendly team.
        for (int index = 0; index < Horde().MaximumEntities(); ++index)
            if (Horde().Entities()[index].IsFilled() && Horde().Entities()[index]._team != Team::NeutralFriendly)
                Horde().KillEntity(index);
    }

    TestApplication Game;
};

} // namespace halvorn
