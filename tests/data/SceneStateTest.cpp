/*
 * Follows the state that assets gather while a scene is played: sounds made ready, an override
 * texture, drawn rewards. Assets are initialised through instances or directly, and LoadingManager
 * releases them when another scene is requested. The tests therefore depend on order: request a
 * scene, initialise, then look at what is ready.
 */
#include "core/audio/AudioData.h"
#include "core/loading/LoadingManager.h"
#include "data/DataFixture.h"
#include "data/actions/ActionConfiguration.h"
#include "data/collectables/CollectableInstances.h"
#include "data/entities/EntityConfiguration.h"
#include "data/maps/BossAreaConfiguration.h"
#include "data/maps/MapConfiguration.h"
#include "data/particles/ParticleConfiguration.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// The charm and the legs share the action zap, and through it the spark and the bang, so releasing
// one user can be told apart from releasing the last.
class SceneState : public testing::Test {
protected:
    SceneState() { _loader.Initialize(); }

    /// Only asks for the scene, which is when the assets are released and the target changes.
    void Request(SceneType scene) { _loader.LoadScene(scene, false, true, 0, true); }
    bool IsReady(std::string_view sound) const { return _engine.Get<AudioData>(sound).IsInitialized(); }

    // Declared first, so that it exists before the scene object of the loader is created and
    // outlives the members below.
    DataEngine _engine{MapAssets + R"(,
        "spark": {"asset": "ParticleConfiguration"},
        "zap": {"asset": "ActionConfiguration", "triggerResults": [
            {"type": "Particle_Single", "particle": "./spark"}, {"type": "Audio_PlaySound", "sound": "./bang"}]},
        "charm": {"asset": "ItemConfiguration", "actions": ["./zap"]},
        "step": {"asset": "AudioData"},
        "legs": {"asset": "CharacterModuleConfiguration", "actions": ["./zap"],
                 "footStepSounds": {"default": "./step", "Metal": "./clank"}},
        "cow": {"asset": "EntityConfiguration", "deathSound": "./clank"},
        "pasture": {"base": "./map", "spawns": {"waveEntities": [{"entity": "./rock"}], "cowsEntities": [{"entity": "./cow"}]}})"};
    FakeGame _game;
    // Only a reference: the component belongs to the scene object it was added to.
    LoadingManager& _loader = SceneObject::Create("Managers").AddComponent<LoadingManager>();
};

TEST_F(SceneState, ASharedAssetKeepsItsStateUntilTheSceneIsLeft) {
    auto& spark = _engine.Get<ParticleConfiguration>("spark");
    CharacterModuleInstance equipped("t/legs");
    ItemInstance offer("t/charm");
    // The equipped module lets go of its assets when the loader announces the release, just as a
    // scene change requires.
    _loader.OnReleaseAssetCatalog.Subscribe(&_loader, [&] { equipped.Release(); });
    Request(SceneType::Game);
    equipped.Initialize();
    offer.Initialize();
    Texture caption;
    spark.SetOverrideTexture(&caption);

    offer.Release();
    // The second release must not count, or it would take away the hold that the equipped module
    // still has on the shared action.
    offer.Release();
    EXPECT_EQ(spark.MainTexture(), &caption);
    EXPECT_TRUE(IsReady("bang"));

    Request(SceneType::Menu);
    EXPECT_EQ(spark.MainTexture(), nullptr);
    EXPECT_FALSE(IsReady("bang"));
    // Leaving the scene resets the state of the spark, but the action's link to it has to survive
    // for the next scene.
    EXPECT_EQ(_engine.Get<ActionConfiguration>("zap").TriggerResults()[0].Config->ParticleConfiguration(), &spark);
}

TEST_F(SceneState, AModuleFirstSeenInTheMenuSoundsInTheNextLevel) {
    auto& legs = _engine.Get<CharacterModuleConfiguration>("legs");
    _game.Map = &_engine.Get<MapConfiguration>("map");

    Request(SceneType::Menu);
    // Initialising in the menu must not mark the module as done, or the call in the level would
    // skip its sounds.
    legs.InitializeAssetCatalog();
    EXPECT_FALSE(IsReady("bang") || IsReady("clank"));

    Request(SceneType::Game);
    legs.InitializeAssetCatalog();
    EXPECT_TRUE(IsReady("bang") && IsReady("clank"));
    EXPECT_FALSE(IsReady("step")) << "only the floor's own footstep is needed";
}

TEST_F(SceneState, AMapDrawsItsRewardsOnceForEachVisit) {
    auto& map = _engine.Get<MapConfiguration>("map");
    auto* area = &_engine.Get<BossAreaConfiguration>("area");
    auto* charm = &_engine.Get<ItemConfiguration>("charm");
    map.Release();

    _game.Rewards = {charm, nullptr, charm, charm, charm};
    // Of five rewards the null is dropped, leaving four with one action each. At two items per
    // choice that makes two choices.
    map.Initialize(area);
    _game.Rewards = {charm};
    // The map is still initialised, so the shorter list is ignored until a release.
    map.Initialize(area);
    EXPECT_EQ(map.NumberOfRewardChoices(), 2);
    EXPECT_EQ(map.RewardItemsActions().size(), 4u);

    map.Release();
    map.Initialize(area);
    EXPECT_EQ(map.RewardItemsActions().size(), 1u);
    // The map's own prop comes first, then the area's, each once in spite of the repeated
    // Initialize.
    EXPECT_EQ(map.Props(),
              (std::vector{&_engine.Get<EntityConfiguration>("rock"), &_engine.Get<EntityConfiguration>("pillar")}));
}

TEST_F(SceneState, TheTrophyLegBringsOutTheCows) {
    auto& pasture = _engine.Get<MapConfiguration>("pasture");
    // A null boss area is accepted.
    pasture.Initialize(nullptr);
    EXPECT_EQ(pasture.Spawns().WaveEntities()[0].EntityConfiguration()->ShortName(), "rock");

    // The run is asked whenever the wave is read, so the cows appear without another Initialize.
    _game.Run.HasTrophyLeg = true;
    EXPECT_EQ(pasture.Spawns().WaveEntities()[0].EntityConfiguration()->ShortName(), "cow");
    EXPECT_TRUE(IsReady("clank"));
}

} // namespace
} // namespace halvorn
