/*
 * Plays generated sounds through a real mixer and judges the result by the samples it puts out.
 * The rig starts an engine on a temporary resource folder, and its Listen method steps frames and
 * drains the mix along with them. Loopback mode is used where levels are measured, and silent mode
 * where only the lifetime of voices counts. Voice handles turn false when their voice ends, which
 * is how the tests observe time.
 */
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SoundGroup.h"
#include "engine/audio/WaveFile.h"
#include "engine/audio/synth/Song.h"
#include "engine/audio/synth/SongRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorn {
namespace {

// Hold and decay add up to 0.998 seconds, and the timings in the tests below count on that.
constexpr char Tone[] = R"({"asset": "SoundRecipe", "layers": [{"pitch": 440, "hold": 0.9, "decay": 0.098}]})";
constexpr char Drone[] = R"({"asset": "Song", "tempo": 240, "sections": ["1"], "tracks": [{"plays": "a", "step": 16,
    "patterns": ["1"], "voice": {"asset": "Instrument", "layers": [{"sustain": 1}]}}]})";

/// The engine needs its fonts, whatever else its resources hold.
std::string WithFonts(const TemporaryFolder& resources) {
    std::filesystem::create_directory_symlink(ResourceFolder() + "/fonts", resources.Path() + "/fonts");
    return resources.Path();
}

/// A mixer with one group, "tone", which lasts a second and has two voices.
class MixerRig {
public:
    // The folder is declared before the engine, so it exists when the engine starts and is removed
    // after the engine is gone. The song file can be written only here in the body, since
    // rendering it needs the loaded assets.
    explicit MixerRig(AudioMode mode)
        : Game({.Resources = WithFonts(_resources),
                .LoadsContentFolder = false,
                .ExtraContent = {{"tone.json", Tone}, {"drone.json", Drone}},
                .Audio = mode}) {
        std::filesystem::create_directory(_resources.Path() + "/songs");
        SaveWave(_resources.Path() + "/songs/drone.wav", RenderSong(GetAsset<Song>("drone")), 2);
        Mixer.AddVariation(Group, {.Clip = {&GetAsset<SoundRecipe>("tone")}, .Weight = 2, .MaxDistance = 20});
        SceneObject::Create("ears").AddComponent<AudioListener>();
    }

    /// Runs for a while, and gives the peak of the last frame on the left and on the right.
    Vec2 Listen(float seconds = 0.1f) {
        Vec2 peak{};
        for (int frame = 0; frame < RoundToInt(seconds * 60); ++frame) {
            Game.Step();
            // Starting again in each frame drops the earlier peaks, so a fade or a change of level
            // has the whole time to settle.
            peak = {};
            int side = 0;
            for (const float sample : Mixer.ReadMix(TestEngine::FrameSeconds)) {
                peak[side] = std::max(peak[side], std::abs(sample));
                // Samples alternate between left and right.
                side = 1 - side;
            }
        }
        return peak;
    }

private:
    TemporaryFolder _resources;

public:
    TestEngine Game;
    AudioMixer& Mixer = *AudioMixer::Instance();
    SoundGroup& Group = Mixer.CreateGroup("tone", "effects");
};

TEST(Mixer, ASoundIsLouderOnItsOwnSideAndFadesWithDistance) {
    MixerRig rig(AudioMode::Loopback);
    SceneObject& source = SceneObject::Create("source");
    source.SetPosition({5, 0, 1});
    rig.Mixer.Play("tone", {.Follow = &source});
    const Vec2 right = rig.Listen();
    EXPECT_GT(right.y, 2 * right.x);

    // About 15.3 units away instead of 5.1, and on the other side.
    source.SetPosition({-15, 0, 3});
    const Vec2 left = rig.Listen();
    EXPECT_GT(left.x, 2 * left.y);
    EXPECT_LT(left.x, right.y / 2);

    // The listener now faces backwards, so the source on its left is heard on its right.
    rig.Mixer.Listener()->LookAt({0, 0, -1});
    const Vec2 turned = rig.Listen();
    EXPECT_GT(turned.y, 2 * turned.x);
    // One unit beyond the MaxDistance of 20, so no voice is started.
    EXPECT_FALSE(rig.Mixer.Play("tone", {.Position = Vec3(21, 0, 0)}));
}

TEST(Mixer, BusMutePauseAndStopAreHeard) {
    MixerRig rig(AudioMode::Loopback);
    const VoiceHandle voice = rig.Mixer.Play("tone");
    const float full = rig.Listen().x;
    EXPECT_GT(full, 0.3f);
    rig.Mixer.SetBusVolume("effects", 0.5f);
    EXPECT_NEAR(rig.Listen().x, full / 2, 0.02f);

    rig.Mixer.SetMuted(true);
    EXPECT_LT(rig.Listen().x, 0.001f);
    rig.Mixer.SetMuted(false);
    voice.Pause();
    // Two seconds are longer than the whole tone. That it sounds again after Resume shows that a
    // paused voice does not use up its time.
    EXPECT_LT(rig.Listen(2).x, 0.001f);
    voice.Resume();
    EXPECT_NEAR(rig.Listen().x, full / 2, 0.02f);
    voice.Stop();
    EXPECT_LT(rig.Listen().x, 0.001f);

    rig.Mixer.Play("tone");
    EXPECT_NEAR(rig.Listen().x, full / 2, 0.02f) << "a channel must sound again after it was stopped";
}

TEST(Mixer, ManyLoudVoicesAtOnceAreHeldBelowFullScale) {
    MixerRig rig(AudioMode::Loopback);
    // The weight sets how many voices the variation may have at once, so eight plays succeed where
    // the rig allows two.
    rig.Group.Variations[0].Weight = 8;
    for (int voice = 0; voice < 8; ++voice)
        EXPECT_TRUE(rig.Mixer.Play("tone"));
    // Output of the first tenth of a second is thrown away, which gives the level control time to
    // take hold. Eight tones that each peak above 0.3 would otherwise add up to more than 2.4.
    rig.Listen(0.1f);
    float peak = 0;
    for (int frame = 0; frame < 30; ++frame) {
        rig.Game.Step();
        for (const float sample : rig.Mixer.ReadMix(TestEngine::FrameSeconds))
            peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.001f) << "a crowd of voices must not clip the mix";
}

TEST(Mixer, VoicesKeepTheSameTimeWithAndWithoutADevice) {
    for (const AudioMode mode : {AudioMode::Silent, AudioMode::Loopback}) {
        MixerRig rig(mode);
        // Double pitch halves the tone to about 0.5 seconds: it still sounds after 0.45 and is
        // over after 0.55.
        const VoiceHandle fast = rig.Mixer.Play("tone", {.Pitch = 2});
        // A delayed voice occupies its place from the start. It sounds from 0.5 to about 1.5
        // seconds, so it is alive at 1.45 and gone at 1.65.
        const VoiceHandle late = rig.Mixer.Play("tone", {.Delay = 0.5f});
        EXPECT_FALSE(rig.Mixer.Play("tone")) << "both voices are busy";
        rig.Listen(0.45f);
        EXPECT_TRUE(fast);
        rig.Listen();
        EXPECT_FALSE(fast);

        const VoiceHandle reused = rig.Mixer.Play("tone");
        // This handle's voice has ended and its place may now belong to the new tone, which must
        // play on.
        fast.Stop();
        rig.Listen(0.9f);
        EXPECT_TRUE(reused) << "a stale handle must not reach the slot's next voice";
        EXPECT_TRUE(late);
        rig.Listen(0.2f);
        EXPECT_FALSE(late);
    }
}

TEST(Mixer, LoopsEndWithTheirFadeTheirObjectOrTheirGroup) {
    MixerRig rig(AudioMode::Silent);
    rig.Group.Variations[0].IsLooping = true;
    rig.Group.MinTimeBetweenPlays = 0.5f;
    SceneObject& robot = SceneObject::Create("robot");
    const VoiceHandle engine = rig.Mixer.Play("tone", {.Follow = &robot});
    EXPECT_FALSE(rig.Mixer.Play("tone")) << "too soon";
    // Three times the length of the tone, so only looping keeps the voice alive. It also gets past
    // the minimum time between plays.
    rig.Listen(3);
    const VoiceHandle rain = rig.Mixer.Play("tone");
    EXPECT_TRUE(engine);
    robot.Destroy();
    rig.Mixer.FadeOutAllOfSound("tone", 1);
    rig.Listen(0.5f);
    EXPECT_FALSE(engine);
    // Half of the one-second fade has passed.
    EXPECT_NEAR(rain.Volume(), 0.5f, 0.01f);
    rig.Listen(0.6f);
    EXPECT_FALSE(rain);

    const VoiceHandle last = rig.Mixer.Play("tone");
    EXPECT_TRUE(last);
    rig.Mixer.DeleteGroup("tone");
    EXPECT_FALSE(last);
}

TEST(Music, StreamsPastItsLoopAndACrossFadeEndsOnItsTarget) {
    MixerRig rig(AudioMode::Loopback);
    MusicPlayer& first = rig.Mixer.Music("first");
    MusicPlayer& second = rig.Mixer.Music("second");
    first.Songs = second.Songs = {{&GetAsset<Song>("drone")}};
    first.SetVolume(1);
    first.Start();
    // Long enough to run past the end of the song, so the level is measured after the stream has
    // started over.
    const float full = rig.Listen(6.5f).x;
    EXPECT_GT(full, 0.2f);

    second.Start();
    first.FadeToVolume(0, 0.7f);
    second.FadeToVolume(0.3f, 0.7f);
    // Both fades take 0.7 seconds and are over by now. The first player adds nothing, so the mix
    // is the second alone at 0.3 of the full level.
    EXPECT_NEAR(rig.Listen(1.5f).x, 0.3f * full, 0.01f);
    // Compared exactly, since a fade must land on its target and not merely near it.
    EXPECT_EQ(first.Volume(), 0);
    EXPECT_EQ(second.Volume(), 0.3f);
}

} // namespace
} // namespace halvorn
