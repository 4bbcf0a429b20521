/*
 * Starts a whole game for a test and offers short ways to reach its horde, records and player. A
 * test calls Enter first, since the other helpers look up instances of the running game. Slots tie
 * the helpers together: they are plain indices into the horde's entities, and Record turns one
 * into a reference that can be changed in place.
 */
#pragma once

#include "data/entities/EntityConfiguration.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/math/Random.h"
#include "horde/EntityManager.h"
#include "levels/run/LevelManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {

/// The whole game in its first level.
class LevelFixture : public testing::Test {
protected:
    // Returns void because the ASSERT macros need that. A failed one leaves this function, not the
    // test that called it.
    void Enter(ApplicationOptions options = {}) {
        _game.emplace(std::move(options));
        ASSERT_TRUE(Game().FinishLoading());
        TestApplication::SelectFirstFight();
        ASSERT_TRUE(Game().EnterGame());
    }

    TestApplication& Game() { return *_game; }
    // Once a finished game has been left there is no instance, so ask EntityManager::Instance()
    // directly then.
    static EntityManager& Horde() { return *EntityManager::Instance(); }
    static EntityInstanceData& Record(int slot) { return Horde().Entities()[slot]; }
    static PlayerController& Robot() { return *PlayerManager::Instance()->FindPlayerRobot(0); }
    static int PlayerSlot() { return Robot().EntityIndex(); }

    static int KindOf(std::string_view name) {
        const auto kinds = Horde().EntityConfigurations();
        // An unknown name gives the number of kinds, one past the last valid index.
        return static_cast<int>(std::ranges::find(kinds, name, &EntityConfiguration::AssetName) - kinds.begin());
    }

    template <class Test>
    static int Count(Test test) {
        return static_cast<int>(std::ranges::count_if(Horde().Entities().first(Horde().MaximumEntities()), test));
    }

    static int LivingEnemies() {
        return Count([](const EntityInstanceData& e) { return e._team == Team::Enemy && e.IsAlive(); });
    }

    /// An enemy that is already after the player, on free floor within a distance of them.
    static int AddEnemy(std::string_view kind, float nearest, float furthest) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const Vec2 offset = Normalized(Random::InsideUnitCircle()) * Random::Range(nearest, furthest);
            const Vec3 position = Robot().Position() + FromXZ(offset);
            if (Horde().IsBlocked(position) || !Horde().Buckets()[Horde().PositionToIndex(position)].IsWalkable())
                continue;
            // A negative slot means that nobody was added, so another spot is drawn.
            if (const int slot = Horde().AddEntity(Horde().PositionToIndex(position), KindOf(kind), Team::Enemy);
                slot >= 0) {
                Record(slot).SetState(EntityState::Approaching);
                Record(slot)._alertedTime = 0.1f;
                return slot;
            }
        }
        // FAIL would need a void function. Slot 0 lets the caller go on to an orderly failure.
        ADD_FAILURE() << "no room for an enemy";
        return 0;
    }

    static void MakePlayerInvincible() {
        // Hits still land, but each takes a tiny share of so much health.
        Horde().AddEntityValue(PlayerSlot(), EntityValueDataType::General_MaxHealth, 1e9f, 0);
    }

private:
    // Optional, so that the game is built in Enter with the test's own options.
    std::optional<TestApplication> _game;
};

} // namespace halvorn
