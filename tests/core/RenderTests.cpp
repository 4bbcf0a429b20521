/*
 * Checks how tints reach the ambient sky colour and how the blood settings reach a global shader
 * colour. The fixture starts an engine with two small content files and puts user settings over a
 * store. Tests then add a component, move the clock or change a setting, and read the resulting
 * colour back from the graphics instance as a hex string.
 */
#include "core/render/GlobalShaderSettings.h"
#include "core/render/RenderContent.h"
#include "core/render/RenderSettingsManager.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/UpdateManager.h"
#include "engine/graphics/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr const char* Tints = R"({"asset": "AmbientTintSettings",
    "lowHealthAmbientLightEffect": {"color": "#FF0000", "stayDuration": 1000},
    "bodyHitAmbientLightEffect": {"color": "#FF0000", "power": 1, "stayDuration": 0.5},
    "shieldHitAmbientLightEffect": {"color": "#00FF00", "power": 1, "stayDuration": 0.5},
    "shieldLostAmbientLightEffect": {"color": "#0000FF", "power": 0.8, "stayDuration": 0.5}})";

class Render : public testing::Test {
protected:
    static RenderSettingsManager& AddTinter() {
        // Over a black sky the colour read back is the tint alone.
        Graphics::Instance()->Ambient().Sky = Colors::Black;
        UpdateManager::SetTime(0);
        return SceneObject::Create("Tint").AddComponent<RenderSettingsManager>(GetAsset<AmbientTintSettings>("tints"));
    }

    static std::string SkyAt(float time) {
        UpdateManager::SetTime(time);
        // The elapsed time passed is 0, so fades have to follow the clock set above.
        RenderSettingsManager::Instance()->LateUpdateComponent(0);
        return Graphics::Instance()->Ambient().Sky.ToHex();
    }

    static std::string Hex(float red, float green, float blue) { return Color(red, green, blue).ToHex(); }

    // Members are built in this order and destroyed in reverse: the engine comes first, and the
    // settings go before the store they refer to.
    TestEngine Engine{
        {{"tints.json", Tints},
         {"colors.json", R"({"asset": "ShaderColors", "bloodColor": "#FF0000", "bloodDisabledColor": "#404040"})"}},
        RegisterRenderContent};
    PreferenceStore Store{"settings.dat"};
    UserSettings Settings{Store};
};

TEST_F(Render, ATintFadesInStaysAndFadesOutUnderAnyOfLowerPriority) {
    RenderSettingsManager& tinter = AddTinter();
    // Fades in over 0.5, stays for 1 and fades out over 0.5, so it is half strong at 0.25 and at
    // 1.75, and gone at 2.
    tinter.AddOverrideColor({1, 0, 0}, 1, {}, 0, 5, 0.5f, 1, 0.5f);
    for (const auto& [time, red] : {std::pair{0.25f, 0.5f}, {0.5f, 1}, {1.5f, 1}, {1.75f, 0.5f}, {2, 0}})
        EXPECT_EQ(SkyAt(time), Hex(red, 0, 0)) << time;

    tinter.AddOverrideColor({0, 1, 0}, 1, {}, 0, 1, 0, 1, 0);
    tinter.AddOverrideColor({0, 0, 1}, 1, {}, 0, 9, 0, 1, 0);
    // Both tints start at time 2 without a fade. Green has priority 1 and blue 9, so the lower
    // number is the one seen.
    EXPECT_EQ(SkyAt(2), Hex(0, 1, 0));
    SettingsManager::ScreenTintPower().Change(0);
    EXPECT_EQ(SkyAt(2), Hex(0, 0, 0));
}

TEST_F(Render, HitsAndLowHealthTintTheSky) {
    const std::pair<PlayerVitals, std::string> cases[] = {
        {{.Health = 0.2f}, Hex(0, 0, 0)},
        {{.Health = 0.1f}, Hex(0.2f, 0, 0)},
        {{.HealthDamage = 0.4f}, Hex(0.4f, 0, 0)},
        {{.Shield = 0.5f, .ShieldDamage = 0.2f}, Hex(0, 0.2f, 0)},
        {{.Shield = 0, .ShieldDamage = 0.01f}, Hex(0, 0, 0.8f)},
    };
    RenderSettingsManager& tinter = AddTinter();
    float time = 0;
    for (const auto& [vitals, sky] : cases) {
        // The second player has default vitals and must not alter the tint. The reader stays in
        // the component after this pass, so it holds its own copy.
        tinter.ReadPlayerVitals = [hurt = vitals](std::vector<PlayerVitals>& players) { players = {hurt, {}}; };
        // Each case comes 1 later, beyond the 0.5 a hit tint stays. The low-health tint stays for
        // 1000, yet the next case must show only the red 0.4 of its hit.
        EXPECT_EQ(SkyAt(time += 1), sky);
    }
}

TEST_F(Render, BloodFollowsTheSettingsAndTheMap) {
    auto& globals = SceneObject::Create("Globals").AddComponent<GlobalShaderSettings>(GetAsset<ShaderColors>("colors"));
    const auto blood = [] { return Graphics::Instance()->Globals().GetColor("_BloodColor").ToHex(); };
    Engine.Step();
    EXPECT_EQ(blood(), "FF0000");
    SettingsManager::BloodColor().Change(0.5f);
    // Half a turn of hue takes red to cyan. No step runs in between, so the change itself updates
    // the shader colour.
    EXPECT_EQ(blood(), "00FFFF");
    globals.MapUsesBlackBlood = [] { return true; };
    SettingsManager::BloodColor().Change(0.25f);
    EXPECT_EQ(blood(), "000000");
    // Disabled blood outranks the black blood of the map, which is still on here.
    SettingsManager::UseBlood().Change(false);
    EXPECT_EQ(blood(), "404040");
}

} // namespace
} // namespace halvorn
