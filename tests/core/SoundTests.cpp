/*
 * Traces a sound from its content entry to a voice in the mixer. Initialising a sound resolves its
 * clips and id and registers a group in the mixer; the audio manager then applies the groups, as
 * at the end of a load, and users add voices to them. The fixture provides an engine, a small
 * catalogue and an audio manager for this, while the library tests run over the shipped content.
 * Most checks read the weights of a group, which stand for the voices of each clip.
 */
#include "app/Application.h"
#include "core/audio/AudioContent.h"
#include "core/audio/AudioData.h"
#include "core/audio/AudioManager.h"
#include "core/audio/PlayUISound.h"
#include "core/loading/LoadingManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/synth/Effects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UIButton.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <numeric>

namespace halvorn {
namespace {

// The file is loaded as s.json, so its entries are named "s/beep" and so on, and "./" refers to a
// neighbour in the same file. An entry with a base takes over what it does not state: "lasting" is
// "shot" with an id of its own, which keeps the two in separate groups.
constexpr char Sounds[] = R"({"asset": "AudioData", "assets": {
    "beep": {"asset": "SoundRecipe", "layers": [{"pitch": 440, "decay": 0.998}]},
    "beeps": {"base": "./beep", "variations": 3},
    "three": {"references": ["./beeps"], "maxVoices": 4},
    "shot": {"references": ["./beep"], "voices": 4, "volume": 0.8, "pitch": [2, 2]},
    "lasting": {"base": "./shot", "id": "s/shot", "isPersistent": true},
    "broken": {"references": ["./beep", null]},
    "named-broken": {"base": "./broken", "id": "s/cracked"},
    "metal_hit_03": {"asset": "SoundRecipe", "base": "./beep"},
    "hit": {"references": ["./metal_hit_03"]},
    "zap": {"references": [{"asset": "SoundRecipe", "variations": 2, "layers": [{"pitch": 880, "decay": 0.998}]}],
            "voices": 2},
    "settings": {"asset": "AudioSettings", "maxDistances": [9, 9, 9, 9]}}})";

class Sound : public testing::Test {
protected:
    Sound() { SceneObject::Create("audio").AddComponent<AudioManager>(_settings).Initialize(); }

    /// As a load does it: the sound is initialised, and then the load's sounds are applied.
    static AudioData& Initialized(const std::string& name) {
        auto& sound = GetAsset<AudioData>("s/" + name);
        // This registers the group, but a group with a single clip stays silent until the sounds
        // are applied.
        sound.InitializeAssetCatalog();
        AudioManager::Instance()->ApplySounds();
        return sound;
    }

    static std::vector<int> Weights(const AudioData& sound) {
        std::vector<int> weights;
        // The group must exist, as the result of the search is used unchecked. Call this only
        // after the sound has been registered.
        for (const SoundVariation& variation : AudioMixer::Instance()->FindGroup(sound.Id())->Variations)
            weights.push_back(variation.Weight);
        return weights;
    }

    // The engine must come before the settings, which are fetched from its catalogue. Both are
    // ready when the constructor body creates the audio manager.
    TestEngine _engine{{{"s.json", Sounds}}, RegisterAudioContent};
    const AudioSettings& _settings = GetAsset<AudioSettings>("s/settings");
};

TEST_F(Sound, EachFurtherUserAddsVoicesUpToTheMaximum) {
    AudioData& sound = Initialized("three");
    // Each row is the state after one more user. Voices go to the three clips in turn, the fourth
    // returns to the first clip, and the fifth user adds nothing because the maximum is 4.
    const std::vector<std::vector<int>> byUsers{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 1}, {2, 1, 1}};
    for (const std::vector<int>& weights : byUsers) {
        sound.AddUser();
        EXPECT_EQ(Weights(sound), weights);
    }
}

TEST_F(Sound, PlaysAtItsVolumeAndPitchAndNoSoonerThanItsDelay) {
    EXPECT_FALSE(GetAsset<AudioData>("s/shot").PlaySound()) << "not initialised";
    AudioData& sound = Initialized("shot");
    // The factors multiply the values of the sound: 0.8 * 0.5 = 0.4 for the volume and 2 * 0.25 =
    // 0.5 for the pitch.
    const VoiceHandle voice = sound.PlaySound3DAtVector3({}, 0.5f, 0.25f, 0);
    EXPECT_FLOAT_EQ(voice.Volume(), 0.4f);
    EXPECT_FLOAT_EQ(voice.Pitch(), 0.5f);
    _engine.Step(14);
    EXPECT_FALSE(sound.PlaySound()) << "a quarter of its length has not passed";
    // The limit lies between 14 and 16 steps after the first play. The refused attempt did not
    // restart the wait, or two steps would not be enough.
    _engine.Step(2);
    EXPECT_TRUE(sound.PlaySound());
}

TEST_F(Sound, ABrokenReferenceSilencesItAndIsTriedAgain) {
    // Initialised twice on purpose: the error must be logged each time, which shows that a failure
    // is not remembered as final.
    Initialized("broken");
    AudioData& sound = Initialized("broken");
    EXPECT_FALSE(sound.IsInitialized() || sound.PlaySound());
    // One without an id yet is named as its author wrote it.
    EXPECT_EQ(_engine.Logged.Errors,
              std::vector<std::string>(2, "Disabling sound after broken reference on audio data s/broken"));
    Initialized("named-broken");
    EXPECT_EQ(_engine.Logged.Errors.back(), "Disabling sound after broken reference on audio data s/cracked");
}

TEST_F(Sound, AMissingIdIsTakenFromTheFirstClipsName) {
    // The number at the end of a clip name is dropped, so "metal_hit_03" gives "metal_hit". The
    // clip of "zap" is written inside the sound and leads back to the name of the sound itself.
    const std::vector<std::pair<std::string, std::string>> idBySound{
        {"shot", "beep"}, {"three", "beeps"}, {"hit", "metal_hit"}, {"zap", "zap"}};
    for (const auto& [name, id] : idBySound) {
        SCOPED_TRACE(name);
        EXPECT_EQ(GetAsset<AudioData>("s/" + name).Id(), "");
        EXPECT_EQ(Initialized(name).Id(), id);
        EXPECT_TRUE(_engine.Logged.Contains("Audio data is missing id! After fix: " + id));
        EXPECT_TRUE(AudioMixer::Instance()->FindGroup(id));
    }
    EXPECT_EQ(Initialized("lasting").Id(), "s/shot");
    EXPECT_EQ(_engine.Logged.Warnings.size(), idBySound.size()) << "a stated id needs no repair";
}

TEST(SoundCheck, RefusesTwoSoundsThatEndUpWithOneId) {
    const TestEngine engine({{"s.json", R"({"asset": "AudioData", "assets": {
        "boom": {"asset": "SoundRecipe", "layers": [{"pitch": 60, "decay": 0.998}]},
        "base": {"references": ["./boom"]},
        "lower": {"base": "./base", "pitch": [0.5, 0.5]},
        "higher": {"base": "./base", "id": "higher", "pitch": [2, 2]}}})"}},
                            RegisterAudioContent);
    // "base" and "lower" state no id and share the clip "boom", so both would end up with that
    // name. "higher" shares the clip too, but its stated id keeps it out of the conflict. Nothing
    // is initialised here: the check works on the content alone.
    const std::vector<std::string> problems = AssetCatalog::Instance()->Verify();
    // Each of the two names the id and the other, so that an author finds both.
    EXPECT_EQ(problems, (std::vector<std::string>{"content/s.json (s/base): id: \"boom\" is also the id of s/lower",
                                                  "content/s.json (s/lower): id: \"boom\" is also the id of s/base"}));
}

TEST_F(Sound, AReleasedSoundIsSilentUntilItIsInitialisedAgain) {
    AudioData& sound = Initialized("shot");
    sound.AddUser();
    // Releasing drops the clips and the user count but leaves the group in the mixer, which is why
    // its weights can still be read below.
    sound.Release();
    EXPECT_FALSE(sound.IsInitialized() || sound.PlaySound() || !sound.Clips().empty());
    sound.AddUser();
    EXPECT_EQ(Weights(sound), std::vector{4}) << "no users while released";

    EXPECT_TRUE(Initialized("shot").PlaySound());
    // The old group is still there, so registering again adds another 4 voices to the same clip.
    EXPECT_EQ(Weights(sound), std::vector{8}) << "registered a second time in the scene";
    sound.AddUser();
    // The first user is covered by the voices of the registration. Had the earlier user still
    // counted, this one would be the second and would add voices.
    EXPECT_EQ(Weights(sound), std::vector{8}) << "the count of users began again";
}

TEST_F(Sound, AnInitialisedSoundRegistersOnlyWhenItsGroupIsGone) {
    AudioData& lasting = Initialized("lasting");
    const SoundGroup* group = AudioMixer::Instance()->FindGroup(lasting.Id());
    Initialized("lasting");
    // The same group with the same 4 voices shows that a repeated initialisation does not register
    // again, unlike the one after a release.
    EXPECT_EQ(AudioMixer::Instance()->FindGroup(lasting.Id()), group);
    EXPECT_EQ(Weights(lasting), std::vector{4});

    // As when a level is reloaded: its scene change removes the group, but nobody releases the sound.
    AudioMixer::Instance()->DeleteGroup(lasting.Id());
    // The sound still counts as initialised but has no group to play from; the next initialisation
    // has to notice that and register anew.
    EXPECT_FALSE(lasting.PlaySound());
    EXPECT_TRUE(Initialized("lasting").PlaySound());
}

TEST_F(Sound, AGroupIsHeardOnceTheLoadAppliesTheSoundsOrOnceItGainsASecondClip) {
    auto& shot = GetAsset<AudioData>("s/shot");
    auto& three = GetAsset<AudioData>("s/three");
    // Without this, the scene change below would take the audio manager with it.
    AudioManager::Instance()->Owner().KeepAcrossScenes();
    World::Instance()->RegisterScene("Menu", [] {});
    World::Instance()->LoadScene("Menu");
    // The scene change has to be over before the loader is created, so that the loader belongs to
    // the new scene.
    _engine.Step();
    // Until it is initialised, a loading manager reports a load.
    auto& loader = SceneObject::Create("loader").AddComponent<LoadingManager>();
    loader.SetInstance();
    shot.InitializeAssetCatalog();
    three.InitializeAssetCatalog();
    // During a load even the group with three clips has to wait.
    EXPECT_FALSE(shot.PlaySound() || three.PlaySound());
    AudioManager::Instance()->ApplySounds();
    EXPECT_TRUE(shot.PlaySound() && three.PlaySound());
    EXPECT_FALSE(_engine.Logged.Contains("Create sound group outside the loading!"));

    // Outside a load in the menu: a group of one clip waits for the next load, one of more clips is heard at once.
    loader.Initialize();
    ASSERT_TRUE(LoadingManager::InMainMenuScene());
    for (AudioData* sound : {&shot, &three}) {
        // With the groups gone, initialising registers them afresh, this time without applying
        // them. That exposes the difference between one clip and several.
        AudioMixer::Instance()->DeleteGroup(sound->Id());
        sound->InitializeAssetCatalog();
    }
    EXPECT_FALSE(shot.PlaySound());
    EXPECT_TRUE(three.PlaySound());
}

TEST_F(Sound, ExtraVoicesAreDampedAndOnlyPersistentGroupsOutliveAScene) {
    const AudioData& shot = Initialized("shot");
    const AudioData& three = Initialized("three");
    // A second registry over the same mixer, so that its methods can be called directly.
    SoundGroupRegistry registry(*AudioMixer::Instance(), _settings);
    registry.CreateSound(shot);
    registry.CreateSound(three);
    registry.AddVoices(shot.Id(), 10);
    // Ten voices are asked for, but only 5 are added to the 4 of the sound.
    EXPECT_EQ(Weights(shot), std::vector{4 + 5});

    const AudioData& lasting = Initialized("lasting");
    registry.CreateSound(lasting);
    registry.RemoveUnpersistentSounds();
    // Asserted, because the next line reads a member of the group found.
    ASSERT_TRUE(AudioMixer::Instance()->FindGroup(lasting.Id()));
    EXPECT_TRUE(AudioMixer::Instance()->FindGroup(lasting.Id())->IsRegistered) << "no later load applies it";
    EXPECT_FALSE(AudioMixer::Instance()->FindGroup(shot.Id()));
    EXPECT_FALSE(AudioMixer::Instance()->FindGroup(three.Id()));
    // An unknown id is logged and otherwise ignored.
    registry.AddVoices("gone", 2);
    EXPECT_TRUE(_engine.Logged.Contains("Unable to add 2 voices to gone."));
}

TEST_F(Sound, AWidgetSoundsOnlyForItsChosenEventsAndWhileItCanBeUsed) {
    AudioMixer& mixer = *AudioMixer::Instance();
    // The settings below name no sound, so this group has to bear the name the component plays by
    // default when pressed.
    const SoundVariation& click = mixer.AddVariation(mixer.CreateGroup("ui/button/generic_down", "2D"),
                                                     {.Clip = {&GetAsset<SoundRecipe>("s/beep")}, .Weight = 9});
    SceneObject& widget = SceneObject::Create("button");
    auto& button = widget.AddComponent<UIButton>();
    auto& sound = widget.AddComponent<PlayUISound>(PlayUISound::Settings{._onDown = true});
    // Only pressing is chosen, so a release must stay silent even while the button can be used.
    sound.OnPointerUp({});
    button.SetInteractable(false);
    sound.OnPointerDown({});
    EXPECT_EQ(click.BusyVoices, 0);
    button.SetInteractable(true);
    sound.OnPointerDown({});
    EXPECT_EQ(click.BusyVoices, 1);
}

TEST(SoundLibrary, NoSoundClipsClicksOrLeans) {
    std::vector<ContentFile> files = ReadContentFolder(ResourceFolder() + "/content");
    // Only the sound files are kept, so the engine loads no other content.
    std::erase_if(files, [](const ContentFile& file) { return !file.Path.starts_with("sounds/"); });
    const TestEngine engine(files, RegisterAudioContent);
    for (const SoundRecipe* recipe : AssetCatalog::Instance()->All<SoundRecipe>()) {
        SCOPED_TRACE(recipe->AssetName());
        // Variations count from 0, so this renders the last one.
        const std::vector<float> samples = recipe->Render(recipe->Variations - 1);
        EXPECT_NEAR(samples.size(), recipe->Length() * AudioSampleRate, 2);
        EXPECT_NEAR(PeakOf(samples), 0.9f, 0.05f);
        // A mean away from zero would hold the speaker off its rest position and waste headroom.
        EXPECT_NEAR(std::reduce(samples.begin(), samples.end()) / samples.size(), 0, 0.01f);
        if (recipe->Loop == 0) {
            // A sound played once has to start and end near silence, since a sudden jump from or
            // to zero is heard as a click.
            EXPECT_LT(std::abs(samples.front()) + std::abs(samples.back()), 0.001f);
            continue;
        }
        std::vector<float> jumps(samples.size());
        std::adjacent_difference(samples.begin(), samples.end(), jumps.begin());
        // A loop runs from its last sample straight into its first, so that step may be no larger
        // than the largest one inside. The first entry of the differences is skipped because it
        // holds the first sample itself, not a difference.
        EXPECT_LE(std::abs(samples.front() - samples.back()), PeakOf(std::span(jumps).subspan(1)));
    }
}

TEST(SoundLibrary, EverySoundNamesItsGroup) {
    // All the content, for the sounds that are written inside weapons and other assets.
    const TestEngine engine(EngineOptions{.RegisterContent = RegisterGameContent});
    int writtenInside = 0;
    for (const AudioData* sound : AssetCatalog::Instance()->All<AudioData>()) {
        EXPECT_NE(sound->Id(), "") << sound->AssetName() << " would be named after its first clip, with a warning";
        // A "#" in the asset name marks a sound written inside another asset.
        writtenInside += sound->AssetName().find('#') != std::string::npos;
    }
    // Keeps the test from passing emptily if the content stopped providing such sounds.
    EXPECT_GT(writtenInside, 0);
}

} // namespace
} // namespace halvorn
