/*
 * Plays the game's own sounds and songs through the loader and both audio managers, and checks
 * volumes, the choice of playlist and footsteps. AudioRig builds an engine with just the audio
 * content, keeps the managers on a root that survives scene changes, and moves time on by whole
 * frames. The music tests load a scene, tell the playlist manager what happens in the fight, wait
 * past its fade and ask the mixer's players which of them still have a song.
 */
#include "core/audio/AudioContent.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/audio/FootStepSoundController.h"
#include "core/audio/PlaylistManager.h"
#include "core/loading/LoadingManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/synth/Effects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

using enum PlaylistType;

MusicPlayer& PlayerOf(PlaylistType type) {
    return AudioMixer::Instance()->Music(EnumName(type));
}

/// The loader and the two audio managers with the game's sounds and songs, in scenes that hold only a frame loop.
class AudioRig {
public:
    explicit AudioRig(AudioMode mode = AudioMode::Silent) : Game(Options(mode)) {
        for (const char* scene : {"Init", "Menu", "Game"})
            World::Instance()->RegisterScene(scene, [] { SceneObject::Create("loop").AddComponent<UpdateManager>(); });
        World::Instance()->LoadScene("Init");
        Game.Step();
        // The managers go on an object of their own that is kept, because a load takes away the
        // old scene's objects.
        SceneObject& root = SceneObject::Create("managers");
        root.KeepAcrossScenes();
        const std::array<AbstractPersistentManager*, 3> managers{
            &root.AddComponent<LoadingManager>(),
            &root.AddComponent<AudioManager>(GetAsset<AudioSettings>("scenes/audio")),
            &root.AddComponent<PlaylistManager>(GetAsset<PlaylistSettings>("scenes/playlists"))};
        for (AbstractPersistentManager* manager : managers) {
            // The instance is set before initialising, and the loader comes first, so the audio
            // managers can already reach it while they start.
            manager->SetInstance();
            manager->Initialize();
        }
    }

    void Wait(float seconds) { Game.Step(RoundToInt(seconds / static_cast<float>(TestEngine::FrameSeconds))); }

    /// Returns when the load and the music's fade are over.
    void Load(SceneType scene) {
        Game.Step();
        LoadingManager::Instance()->LoadScene(scene);
        Wait(4);
    }

    TestEngine Game;

private:
    // Static because it runs while Game, the first member, is still being built; it may not touch
    // other members.
    static EngineOptions Options(AudioMode mode) {
        std::vector<ContentFile> files = ReadContentFolder(ResourceFolder() + "/content");
        std::erase_if(files, [](const ContentFile& file) {
            return !file.Path.starts_with("sounds/") && !file.Path.starts_with("music/") &&
                   file.Path != "scenes/audio.json" && file.Path != "scenes/playlists.json";
        });
        // The folder has been read and filtered above, so the engine must not load the whole of it
        // by itself.
        return {
            .LoadsContentFolder = false, .ExtraContent = files, .RegisterContent = RegisterAudioContent, .Audio = mode};
    }

    PreferenceStore _store{"settings.dat"};
    UserSettings _settings{_store};
};

/// The playlists that have a song going.
std::vector<PlaylistType> Playing() {
    std::vector<PlaylistType> playing;
    for (const PlaylistType type : EnumValues<PlaylistType>()) {
        if (PlayerOf(type).CurrentSong())
            playing.push_back(type);
    }
    return playing;
}

TEST(GameAudio, VolumesApplyAtStartAndAtOnce) {
    AudioRig game(AudioMode::Loopback);
    // Throws away the first 0.1 seconds, so that the peak of the next 0.5 comes from sound mixed
    // at the current volumes.
    const auto listen = [&] {
        game.Game.Step();
        AudioMixer::Instance()->ReadMix(0.1f);
        return PeakOf(AudioMixer::Instance()->ReadMix(0.5f));
    };
    const auto set = [](FloatSetting& volume, float value) {
        volume.SetUnappliedValue(value);
        volume.Apply();
    };
    set(SettingsManager::VolumeMusic(), 0);
    set(SettingsManager::VolumeUI(), 0);
    game.Load(SceneType::Menu);
    // The sound does start, so the silence that follows comes from the volume and not from a
    // missing sound.
    EXPECT_TRUE(AudioMixer::Instance()->Play("ui/select/boss"));
    EXPECT_LT(listen(), 0.001f);
    set(SettingsManager::VolumeMusic(), 1);
    EXPECT_GT(listen(), 0.05f);
}

TEST(GameAudio, MusicFollowsTheFight) {
    AudioRig game;
    game.Load(SceneType::Game);
    PlaylistManager& music = *PlaylistManager::Instance();
    EXPECT_EQ(Playing(), std::vector{Idle});

    music.HandleOnCombatStarted();
    game.Wait(1.2f);
    EXPECT_EQ(Playing(), std::vector{Combat});
    music.HandleOnCombatEnded();
    // Combat music holds on after the fight: 13.8 seconds later it is still alone, and 5.2 seconds
    // on, at 19, the idle list is fading in.
    game.Wait(13.8f);
    EXPECT_EQ(Playing(), std::vector{Combat});
    game.Wait(5.2f);
    EXPECT_NEAR(PlayerOf(Idle).Volume(), 0.25f, 0.01f) << "half way through the slow fade";

    music.StartBoss();
    game.Wait(1.2f);
    EXPECT_EQ(Playing(), std::vector{Boss});
    const auto& songs = GetAsset<PlaylistSettings>("scenes/playlists")._idleSongs;
    music.StartAlarm(songs, 2, 1, true);
    game.Wait(1.2f);
    EXPECT_EQ(Playing(), std::vector{Alarm});
    // No call ends the alarm. 3.2 seconds after its start it has given way to the boss list that
    // it interrupted.
    game.Wait(2);
    EXPECT_EQ(Playing(), std::vector{Boss});
}

TEST(GameAudio, EveryLevelHasSoundAndOtherSongs) {
    AudioRig game;
    const Song* lastSong = nullptr;
    for (int level = 0; level < 2; ++level) {
        game.Load(SceneType::Game);
        EXPECT_EQ(Playing(), std::vector{Idle});
        // On the first level lastSong is null, so this only asks for some song; on the second it
        // must differ from the one noted after the reload.
        EXPECT_NE(PlayerOf(Idle).CurrentSong(), lastSong);
        EXPECT_TRUE(AudioManager::Instance()->WinSound()->PlaySound());
        PlaylistManager::Instance()->StartBoss();

        LoadingManager::Instance()->ReloadScene();
        game.Wait(4);
        EXPECT_TRUE(AudioManager::Instance()->WinSound()->PlaySound()) << "a reload must not leave the level silent";
        lastSong = PlayerOf(Idle).Songs.front().Music;

        game.Load(SceneType::Menu);
        EXPECT_EQ(Playing(), std::vector{Menu});
    }
}

TEST(GameAudio, FootStepsSwitchThemselvesOffWithoutLegsAFloorOrToes) {
    const TestEngine engine;
    AudioData wood;
    const std::array<AudioData*, 2> sounds{&wood, &wood};
    struct Case {
        const char* What;
        std::span<AudioData* const> Sounds;
        std::optional<int> FloorMaterial;
        bool HasToes;
        bool StaysEnabled;
    };
    // Each of the first four rows lacks one thing that the last row has. With two sounds the valid
    // floor indices are 0 and 1, so 2 is the first one past the end.
    const std::array cases{
        Case{"no legs configuration", {}, 0, true, false},
        Case{"no current map", sounds, std::nullopt, true, false},
        Case{"a floor past the legs' step sounds", sounds, 2, true, false},
        Case{"no toe bones", sounds, 1, false, false},
        Case{"all of them", sounds, 1, true, true},
    };
    for (const Case& robot : cases) {
        SceneObject& object = SceneObject::Create(robot.What);
        if (robot.HasToes) {
            object.CreateChild("LeftToes");
            object.CreateChild("RightToes");
        }
        auto& steps = object.AddComponent<FootStepSoundController>();
        steps.Initialize(robot.Sounds, robot.FloorMaterial);
        EXPECT_EQ(steps.IsEnabled(), robot.StaysEnabled) << robot.What;
    }
}

TEST(GameAudio, AFootStepsOnlyAfterItHasBeenLifted) {
    AudioRig game;
    game.Load(SceneType::Game);
    auto& sound = GetAsset<AudioData>("sounds/steps/wood");
    sound.InitializeAssetCatalog();
    SceneObject& robot = SceneObject::Create("robot");
    robot.CreateChild("RightToes");
    SceneObject& toe = robot.CreateChild("LeftToes");
    // Floor 1 picks the second entry; the first is null, so the wrong index could not produce the
    // expected sound.
    robot.AddComponent<FootStepSoundController>().Initialize(std::array<AudioData*, 2>{nullptr, &sound}, 1);

    const auto stepsAfterLift = [&](float height) {
        // Waits for the last step's voice to end, or the quiet case would still hear the loud one
        // before it. Then the toe is up for one frame and comes down half a unit ahead.
        game.Wait(1);
        toe.SetLocalPosition(WithY(toe.LocalPosition(), height));
        game.Game.Step();
        toe.SetLocalPosition(WithY(toe.LocalPosition() + Vec3(0, 0, 0.5f), 0));
        game.Game.Step();
        return std::ranges::any_of(AudioMixer::Instance()->FindGroup(sound.Id())->Variations,
                                   &SoundVariation::BusyVoices);
    };
    EXPECT_TRUE(stepsAfterLift(0.11f));
    // The lift that counts as a step lies between 0.054 and 0.056.
    EXPECT_FALSE(stepsAfterLift(0.054f));
    EXPECT_TRUE(stepsAfterLift(0.056f));
}

} // namespace
} // namespace halvorn
