/*
 * Follows user settings from file to value and back: defaults taken from the device, pending and
 * applied changes, repair of bad values, and undoing risky changes. The fixture keeps the store
 * and the settings in optionals, so that a test can restart them over the same file system and see
 * what was really stored. Value ranges are handed over at each start, so a test has to set them
 * beforehand.
 */
#include "core/settings/UserSettings.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

class Settings : public testing::Test {
protected:
    static constexpr char File[] = "settings.dat";

    /// Forgets all that is not in the file, as a new process would.
    UserSettings& Start(const DeviceProfile& device = {}) {
        // The settings refer to the store, so they go before the store is replaced. References
        // returned by an earlier start are invalid from here on.
        _settings.reset();
        return _settings.emplace(_store.emplace(File), device, _ranges);
    }

    UserSettings& StartWith(std::string_view file) {
        EXPECT_TRUE(FileSystem::Instance()->WriteAtomically(File, file));
        return Start();
    }

    // The engine is declared first, so the file system it provides outlives the store and the
    // settings.
    TestEngine _engine;
    SettingRanges _ranges;
    std::optional<PreferenceStore> _store;
    std::optional<UserSettings> _settings;
};

TEST_F(Settings, OnlyAnAppliedChangeIsStoredAndAnnounced) {
    UserSettings& settings = Start();
    Object owner;
    std::vector<float> heard;
    settings.VolumeMusic.OnValueChanged.Subscribe(&owner, [&](float volume) { heard.push_back(volume); });
    // With nothing pending, applying writes no file and announces nothing.
    settings.ApplyAll();
    EXPECT_FALSE(FileSystem::Instance()->Exists(File));

    settings.VolumeMusic.SetUnappliedValue(0.125f);
    settings.InputSettings[12].SetUnappliedValue("{}");
    EXPECT_EQ(settings.VolumeMusic.Value(), 0.8f);
    settings.ApplyAll();
    // Set after the last apply, this stays pending, so the restart below finds the default again.
    settings.UseBlood.SetUnappliedValue(false);
    // 0.125 is kept in steps of 0.01 and becomes 0.12. The single entry also shows that setting
    // the pending value did not notify anyone.
    EXPECT_EQ(heard, std::vector{0.12f});

    EXPECT_EQ(Start().VolumeMusic.Value(), 0.12f);
    EXPECT_EQ(_settings->InputSettings[12].Value(), "{}");
    EXPECT_TRUE(_settings->UseBlood);
}

TEST_F(Settings, DamagedValuesReadAsSomethingPlayable) {
    // The file parses, so each value is judged by itself. An unknown name does not lead to the
    // default: "Brutal" reads as Autoaim, whereas a file without any usable value gives Normal.
    // Case is ignored, so "low" is Low.
    UserSettings& settings =
        StartWith(R"({"UseGore": 2, "Width": 0, "Height": -4, "VolumeUI": "loud", "BloodColor": 1e300,
        "TargetFrameRate": "Warp", "DifficultySetting": "Brutal", "TextureQualitySetting": "low"})");
    EXPECT_FALSE(settings.UseGore);
    EXPECT_EQ(IVec2(settings.Width.Value(), settings.Height.Value()), DeviceProfile().ScreenSize);
    EXPECT_EQ(settings.VolumeUI.Value(), 1);
    EXPECT_EQ(settings.BloodColor.Value(), 1);
    EXPECT_EQ(settings.TargetFrameRate.Value(), TargetFrameRateType::EnergySaving_30);
    EXPECT_EQ(settings.Difficulty.Value(), DifficultyType::Autoaim);
    EXPECT_EQ(settings.TextureQualitySetting.Value(), TextureQualitySettingType::Low);

    settings.TargetFrameRate.SetUnappliedValue(0);
    settings.TargetFrameRate.SetUnappliedValue(5);
    EXPECT_EQ(settings.TargetFrameRate.GetUnappliedValue(), TargetFrameRateType::Unlimited_);
    EXPECT_EQ(settings.TargetFrameRate.GetIndex(), 1);

    EXPECT_EQ(StartWith("\xff\x01 garbage").Difficulty.Value(), DifficultyType::Normal);
    // Bytes that do not parse at all are set aside during the start, before any setting is
    // changed.
    EXPECT_EQ(FileSystem::Instance()->Read("settings.dat.damaged-1"), "\xff\x01 garbage");
}

TEST_F(Settings, AValueOfAnotherKindIsLoggedAndKeptBeforeItIsReplaced) {
    // Three ways to miss a whole number: a fraction, 2147483648, which is one more than a 32-bit
    // int holds, and a boolean where the file keeps a number.
    UserSettings& settings = StartWith(R"({"Width": 1280.5, "Height": 2147483648, "UseBlood": true})");
    EXPECT_EQ(settings.Width.Value(), DeviceProfile().ScreenSize.x);
    EXPECT_TRUE(settings.UseBlood);
    for (const char* key : {"Width", "Height", "UseBlood"})
        EXPECT_TRUE(_engine.Logged.Contains(fmt::format("settings.dat: {} is no whole number", key))) << key;
    // Reading alone makes no copy; only replacing a bad value does.
    EXPECT_FALSE(FileSystem::Instance()->Exists("settings.dat.damaged-1"));

    settings.Width.Change(800);
    // The first 18 characters reach just past the width, enough to show that the copy holds the
    // old 1280.5 and not 800.
    EXPECT_EQ(FileSystem::Instance()->Read("settings.dat.damaged-1")->substr(0, 18), R"({"Width": 1280.5, )");
}

TEST_F(Settings, AStoredNumberBeyondWhatThePlayerCanChooseIsBroughtBackAndStoredSo) {
    _ranges.UIScaling = {0.4f, 1.4f};
    _ranges.VolumeSound = {0, 1};
    _ranges.VolumeMusic = {0, 1};
    UserSettings& settings = StartWith(R"({"UIScaling": 1e9, "VolumeSound": -3, "VolumeMusic": 0.5})");
    EXPECT_EQ(settings.UIScaling.Value(), 1.4f);
    EXPECT_EQ(settings.VolumeSound.Value(), 0);
    EXPECT_EQ(settings.VolumeMusic.Value(), 0.5f);
    EXPECT_EQ(_engine.Logged.Warnings.size(), 3);
    EXPECT_TRUE(_engine.Logged.Contains("The setting UIScaling was 1000000000, outside [0.4 - 1.4]; it is now 1.4"));
    // Finding "1e9" in its original spelling shows that the copy is the old text; written anew,
    // the number could read 1000000000.
    EXPECT_EQ(FileSystem::Instance()->Read("settings.dat.damaged-1")->find("1e9"), 14u);

    // Clearing the log separates the two starts: the second must be silent, because the corrected
    // values are already in the file.
    _engine.Logged.Clear();
    EXPECT_EQ(Start().UIScaling.Value(), 1.4f);
    EXPECT_EQ(_settings->VolumeSound.Value(), 0);
    EXPECT_TRUE(_engine.Logged.Warnings.empty());
}

TEST_F(Settings, AWholeNumberBeyondWhatADoubleHoldsIsWrittenBackWhole) {
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; passing through
    // one would turn it into 9007199254740992. Changing the volume rewrites the file, and the
    // other entries must come through digit for digit.
    StartWith(R"({"big": 9007199254740993, "Width": 9007199254740993, "VolumeMusic": 1})").VolumeMusic.Change(0.5f);
    const std::string written = *FileSystem::Instance()->Read(File);
    EXPECT_NE(written.find(R"("big": 9007199254740993)"), written.npos) << written;
    EXPECT_EQ(Start().Width.Value(), DeviceProfile().ScreenSize.x);
    EXPECT_TRUE(_engine.Logged.Contains("settings.dat: Width is no whole number within range"));
    // The write left the bad width in place, so nothing was lost and no copy was needed. Changing
    // the width itself is what calls for one.
    EXPECT_FALSE(FileSystem::Instance()->Exists("settings.dat.damaged-1"));
    _settings->Width.Change(800);
    EXPECT_EQ(FileSystem::Instance()->Read("settings.dat.damaged-1"), written);
}

TEST_F(Settings, ARiskyChangeIsUndoneOnlyByALoadThatNeverEnded) {
    Start().TextureQualitySetting.Change(TextureQualitySettingType::Low);
    _settings->TextureQualitySetting.Change(TextureQualitySettingType::Ultra);
    _settings->Difficulty.Change(DifficultyType::Hard);
    // A restart alone undoes nothing, since no confirmation was pending.
    EXPECT_EQ(Start().TextureQualitySetting.Value(), TextureQualitySettingType::Ultra);

    // Marks a load as begun. Restarting without a confirmation counts as a load that never ended,
    // and the quality returns to the last confirmed High, not to the Low set in between. The
    // difficulty is not among the risky settings and stays.
    _settings->PrepareConfirmation();
    EXPECT_EQ(Start().TextureQualitySetting.Value(), TextureQualitySettingType::High);
    EXPECT_EQ(_settings->Difficulty.Value(), DifficultyType::Hard);
    EXPECT_TRUE(_engine.Logged.Contains("Reverting TextureQualitySetting from Ultra back to High"));

    _settings->TextureQualitySetting.Change(TextureQualitySettingType::Low);
    _settings->Confirm();
    // The next load also fails to end, but Low has been confirmed by now and is what the setting
    // falls back to.
    _settings->PrepareConfirmation();
    EXPECT_EQ(Start().TextureQualitySetting.Value(), TextureQualitySettingType::Low);
}

TEST_F(Settings, DefaultsFollowTheDevice) {
    // A diagonal of 900 pixels at 100 dots per inch makes a screen of 9 inches. Width and height
    // each take the largest value found, so 1000 x 900 results although no listed resolution has
    // that size.
    UserSettings& tablet = Start({.ScreenSize = {720, 540},
                                  .DotsPerInch = 100,
                                  .RefreshRate = 120,
                                  .MemoryMegabytes = 3000,
                                  .Resolutions = {{800, 900}, {1000, 600}},
                                  .HasOnlyTouch = true});
    EXPECT_FLOAT_EQ(tablet.UIScaling.Value(), 0.8f);
    EXPECT_EQ(tablet.PropsQuality.Value(), 0.5f);
    EXPECT_EQ(tablet.TargetFrameRate.Value(), TargetFrameRateType::Default_60);
    EXPECT_EQ(IVec2(tablet.Width.Value(), tablet.Height.Value()), IVec2(1000, 900));
    EXPECT_TRUE(tablet.UseTouchUI);

    // A density of 0 gives no screen size in inches, so the scaling falls back to a fixed value.
    UserSettings& desktop = Start({.DotsPerInch = 0, .MemoryMegabytes = 3500});
    EXPECT_EQ(desktop.UIScaling.Value(), 0.6f);
    EXPECT_EQ(desktop.ParticleAtlasTextureSize.Value(), ParticleAtlasTextureSize::High);
    EXPECT_FALSE(desktop.UseTouchUI);
}

TEST_F(Settings, ResettingLeavesTheKindOfControlsAlone) {
    Start().UseTouchUI.Change(true);
    _settings->ShowFPS.Change(true);
    // The reset has to be followed by an apply. Touch controls are off by default on this device,
    // so their staying on shows that the reset skipped them.
    _settings->ResetAllToDefault();
    _settings->ApplyAll();
    EXPECT_TRUE(_settings->UseTouchUI);
    EXPECT_FALSE(_settings->ShowFPS);
}

} // namespace
} // namespace halvorn
