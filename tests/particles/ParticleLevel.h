/*
 * Starts a real game for each test and brings it to a quiet fight. The test weapon is added to the
 * options before the game is built. `SetUp` then finishes loading, registers the particle kinds
 * and the weapon while the players are created, enters the fight and removes the enemies. The
 * static helpers reach the managers through their singletons, so they work only while a game is
 * running.
 */
#pragma once

#include "core/loading/LoadingManager.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "horde/EntityManager.h"
#include "levels/run/LevelManager.h"
#include "particles/ParticleManager.h"
#include "players/PlayerController.h"
#include "players/PlayerManager.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

namespace halvorn {

/// The first fight of the real game with its enemies removed. Every kind is registered, and one weapon that deals 20.
class ParticleLevel : public testing::Test {
protected:
    explicit ParticleLevel(ApplicationOptions options = {}) : Game(WithWeapon(std::move(options))) {}

    void SetUp() override {
        ASSERT_TRUE(Game.FinishLoading());
        PlayerManager::SaveData().TutorialIndexIngame = IntMax;
        TestApplication::SelectFirstFight();
        // The subscription is tied to this object, which therefore has to live until `EnterGame`
        // has raised the event. Subscribing after that call would register nothing.
        Object listener;
        LoadingManager::Instance()->OnPlayerCreation.Subscribe(&listener, [this] {
            for (ParticleConfiguration* kind : AssetCatalog::Instance()->All<ParticleConfiguration>())
                if (kind->AssetName().starts_with("particles/") && kind->MainTexture())
                    Particles().RegisterParticleConfiguration(*kind);
            Weapon = Horde().RegisterWeaponConfiguration(GetAsset<WeaponConfiguration>("test-weapon"), 1);
        });
        ASSERT_TRUE(Game.EnterGame());
        for (int slot = 0; slot < Horde().MaximumEntities(); ++slot)
            if (Horde().Entities()[slot]._team == Team::Enemy)
                Horde().KillEntity(slot);
        Game.Step(2);
    }

    static ParticleManager& Particles() { return *ParticleManager::Instance(); }
    static EntityManager& Horde() { return *EntityManager::Instance(); }
    static PlayerController& Player(int slot = 0) { return *PlayerManager::Instance()->FindPlayerRobot(slot); }
    static ParticleConfiguration& Kind(const std::string& name) {
        return GetAsset<ParticleConfiguration>("particles/" + name);
    }

    /// A sturdy enemy that stands frozen at an offset from the first player.
    static EntityInstanceData& AddEnemy(Vec3 offset) {
        const auto kinds = Horde().EntityConfigurations();
        // The position in the list serves as the kind's index, so the level must have registered
        // this enemy. Otherwise the search would give an index one past the last.
        const auto kind = std::ranges::find(kinds, &GetAsset<EntityConfiguration>("enemies/stoker")) - kinds.begin();
        // The enemy is placed by bucket, so it may stand a little off the exact offset.
        const int bucket = Horde().PositionToIndex(Player().Position() + offset);
        EntityInstanceData& enemy = Horde().Entities()[Horde().AddEntity(bucket, static_cast<int>(kind), Team::Enemy)];
        enemy.SetState(EntityState::Idle);
        enemy._freezeEndTime = FloatMax;
        return enemy;
    }

    /// The living particles of a kind.
    static std::vector<ParticleData> Living(const std::string& name) {
        // Goes through every slot of the kind's render type and keeps the matching ones. The
        // result holds copies, so ask again after each step.
        std::vector<ParticleData> living;
        const ParticleConfiguration& kind = Kind(name);
        for (int i = 0; i < Particles().Settings().MaximumParticlesPerRenderType[ToIndex(kind.RenderType())]; ++i)
            if (const auto* particle = Particles().FindParticle(kind.RenderType(), i);
                particle && particle->ConfigId == kind.Id())
                living.push_back(*particle);
        return living;
    }

    TestApplication Game;
    int Weapon = -1;

private:
    // Static because it runs before `Game` exists: the constructor passes its result on to build
    // the game.
    static ApplicationOptions WithWeapon(ApplicationOptions options) {
        options.Engine.ExtraContent.push_back({"test-weapon.json", R"({"asset": "WeaponConfiguration",
            "roundsPerMinuteBase": 400, "damagePhysicalBase": 20, "explosionRangeBase": 2.5, "knockbackBase": 1})"});
        return options;
    }
};

} // namespace halvorn
