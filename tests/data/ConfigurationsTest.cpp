/*
 * Loads small JSON bundles through DataEngine and checks what the configurations make of them:
 * first the errors for content that must be refused, then the values derived from content that
 * loads. An asset keyed "a" in the JSON is fetched with Get as "a", which looks up "t/a". Get
 * hands out references, so the engine stays in scope while its assets are read. The price of a
 * weapon also depends on the game above the data model, which FakeGame supplies.
 */
#include "data/DataFixture.h"
#include "data/InputIconsConfiguration.h"
#include "data/actions/ActionConfiguration.h"
#include "data/collectables/DefaultEquipmentConfiguration.h"
#include "data/entities/EntityConfiguration.h"
#include "data/entities/EntityConfigurationData.h"
#include "data/entities/WeaponConfiguration.h"
#include "data/entities/WeaponConfigurationData.h"
#include "data/particles/ParticleConfiguration.h"
#include "data/particles/ParticleConfigurationData.h"
#include "engine/graphics/Sprite.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Each case pairs the assets of a bundle with a fragment that its error must hold. Apart from the
// prefix checked at the end, wording outside the fragment may change freely.
TEST(Configurations, BadContentIsReportedWithAssetAndField) {
    // Built inside the test and not at namespace scope: MapAssets is initialised in another source
    // file and may still be unset while this file's own globals are built.
    const std::pair<std::string, std::string> cases[] = {
        {R"("a": {"asset": "WeaponConfiguration", "projectileParticles": [""]})",
         "projectileParticles: has an empty entry"},
        {R"("a": {"asset": "ActionConfiguration", "tickConditions": ["Die", "Die", "Die", "Die"]})",
         "tickConditions: may have at most 3"},
        {R"("a": {"asset": "ActionConfiguration", "untriggerConditions": ["Summon_LifeTime"]})",
         "untriggerConditions: Summon_LifeTime needs"},
        {R"("a": {"asset": "ActionConfiguration", "tickResults": [{"type": "Kill", "value": 1}]})",
         "tickResults[0].value: unknown field"},
        {R"("a": {"asset": "ActionConfiguration", "tickResults": [{"type": "Particle_Shoot",
                  "weapon": {"asset": "WeaponConfiguration", "impactActions": ["./a"]}}]})",
         "weapon): impactActions[0]: its reference to 't/a' leads back to it"},
        {R"("a": {"asset": "ItemConfiguration", "modifiers": [{"stat": "Loot_Luck", "modifier": 1}]})",
         "modifiers[0].value: is required"},
        {R"("a": {"asset": "ItemConfiguration", "modifiers": [{"stat": "General_MaxHealth", "base": 1, "modifier": 1}]})",
         "takes either"},
        {R"("a": {"asset": "ItemConfiguration"}, "b": {"asset": "CharacterModuleConfiguration", "guid": "t/a"})",
         "guid: 't/a' is already taken"},
        {R"("a": {"asset": "ParticleConfiguration", "id": 5}, "b": {"base": "./a"})",
         "id: '5' is already taken by 't/a'"},
        {R"("a": {"asset": "ParticleConfiguration", "textureSheetAnimationTiling": [4, 0]})",
         "textureSheetAnimationTiling: must be at least 1"},
        {R"("a": {"asset": "EntityConfiguration", "hitSpheres": [{}, {}]})", "hitSpheres: needs exactly 3"},
        {R"("a": {"asset": "EntityConfiguration", "modifiers": []})", "modifiers: need a General_MaxHealth"},
        {R"("a": {"asset": "InputIconsConfiguration", "xbox": {"keys": ["x"], "values": ["icon"]}})",
         "xbox.valuesOutline: is shorter"},
        {R"("a": {"asset": "InputIconsConfiguration", "path": {"keys": ["x", "x"], "values": ["", ""], "valuesOutline": ["", ""]}})",
         "path.keys: holds 'x' twice"},
        {R"("a": {"asset": "DefaultEquipmentConfiguration", "defaultEquipments": {}, "specialEquipment": {}})",
         "defaultEquipments.Pimsel.Head: needs a module"},
        {MapAssets + R"(, "a": {"base": "./map", "gore": "./rock"})", "goreSizes: needs exactly 9"},
        {MapAssets + R"(, "a": {"base": "./area", "props": [{"prop": "./rock"}]})", "props[0].bakerIndex"},
    };
    for (const auto& [assets, expected] : cases) {
        // Stays in place if the constructor throws nothing, so a bundle that loads by mistake
        // fails both checks below with a readable message.
        std::string problem = "it loaded";
        try {
            const DataEngine engine(assets);
        } catch (const ContentError& error) {
            // Copied into the string, since the text of what() goes with the exception.
            problem = error.what();
        }
        EXPECT_NE(problem.find(expected), std::string::npos) << problem << "\nshould hold: " << expected;
        EXPECT_TRUE(problem.starts_with("content/t.json (t/")) << problem;
    }
}

// The action authors no cooldown or duration of its own; both are found in its conditions and
// results. Here ./wait offers 9, but the cooldown is the second condition's 4. Of the ages 12, 8
// and 99 the duration is 12, so the 99 of Spawn_SummonInFront isn't taken. The null among the
// untrigger conditions must not stop the load.
TEST(Configurations, AnActionDerivesItsTimesFromItsConditionsAndResults) {
    const DataEngine engine(R"(
        "wait": {"asset": "ActionConditionConfiguration", "type": "Action_Cooldown_BiggerThan", "value": 9},
        "horde": {"asset": "ActionConfiguration", "actionUsageType": ["Approach", "Defense"],
            "triggerConditions": ["./wait", {"type": "Action_Cooldown_BiggerEqualThan", "value": 4, "upgraded": 2}, "Input"],
            "triggerResults": [{"type": "Spawn_RandomSummonHorde", "maximumAge": 12}, {"type": "Spawn_ReviveAsEnemy", "maximumAge": 8},
                               {"type": "Spawn_SummonInFront", "maximumAge": 99}],
            "untriggerConditions": [null, "Summon_LifeTime"]},
        "plain": {"asset": "ActionConfiguration", "triggerConditions": ["./wait"]})");

    const auto& horde = engine.Get<ActionConfiguration>("horde");
    const ActionConfigurationData data(horde);
    EXPECT_EQ(data.Cooldown, 4);
    EXPECT_EQ(data.CooldownUpgraded, 2);
    EXPECT_EQ(data.Duration, 12);
    EXPECT_TRUE(data.IsSummon && horde.IsActiveInputAction());
    // The authored array of names is folded into one flag value.
    EXPECT_EQ(horde.ActionUsageType(), ActionUsageType::Approach | ActionUsageType::Defense);

    const auto& plain = engine.Get<ActionConfiguration>("plain");
    // ./wait sets no upgraded value, so the upgraded cooldown falls back to its 9.
    EXPECT_EQ(plain.CooldownUpgraded(), 9);
    // With no result to take an age from, the duration is -1.
    EXPECT_EQ(plain.Duration(), -1);
    EXPECT_FALSE(plain.IsSummon() || plain.IsActiveInputAction());
}

// Parameters are written under names that fit the condition or result type and are read back
// through general accessors: Loot_Luck, given as a value, comes back as a stat, and Modify_Stats,
// given as undo, as the type to undo.
TEST(Configurations, ParametersAreAuthoredByTheirNames) {
    const DataEngine engine(R"("a": {"asset": "ActionConfiguration", "name": true,
        "triggerConditions": [{"type": "ValueData_Increased", "value": "Loot_Luck"}],
        "triggerResults": [
            {"type": "Modify_Stats", "stat": "Attack_Freeze", "base": 2, "modifier": 0.5, "upgrade": 3, "targetType": "Allies_All"},
            {"type": "DealDamage_Frost", "damage": [3, 5], "origin": "Sky", "hideHitFeedback": true},
            {"type": "Undo_TickResult", "undo": "Modify_Stats"}]})");
    const auto& action = engine.Get<ActionConfiguration>("a");
    const ActionResults& results = action.TriggerResults();

    EXPECT_EQ(action.Name().Key, "t/a.name");
    EXPECT_EQ(action.TriggerConditions()[0]->EntityValueDataType(), EntityValueDataType::Loot_Luck);
    // The upgrade belongs to the entry in the list, while the other parameters belong to the
    // Config it points to.
    EXPECT_EQ(results[0].Upgrade, 3);
    EXPECT_EQ(results[0].Config->EntityValueDataType(), EntityValueDataType::Attack_Freeze);
    EXPECT_EQ(results[0].Config->ModBaseValue(), ModBaseValue(2, 0.5f));
    // Damage may be any value in the authored 3 to 5, so the check allows 1 either side of 4.
    EXPECT_NEAR(results[1].Config->Damage(), 4, 1);
    EXPECT_EQ(results[1].Config->LocalOriginType(), ActionLocalOriginType::Sky);
    EXPECT_TRUE(results[1].Config->HideHitFedback());
    // The accessor has to take the result type into account, or it would return the true that was
    // meant for HideHitFedback.
    EXPECT_FALSE(results[1].Config->RelativeToCurrent()) << "it shares the slot";
    EXPECT_EQ(results[2].Config->UndoTargetType(), ActionResultType::Modify_Stats);
    // A result written in place has no key of its own, so it is named after its owner, the list
    // and its index.
    EXPECT_EQ(results[2].Config->AssetName(), "t/a#triggerResults[2]");
}

TEST(Configurations, ParticlesSwitchOffWhatTheyLack) {
    DataEngine engine(R"("drop": {"asset": "ParticleConfiguration", "isBlood": true, "colorShift": 0.75, "gravity": 3,
                                  "subParticleIntervalRange": [1, 2]})");
    const auto& drop = engine.Get<ParticleConfiguration>("drop");
    const ParticleConfigurationData data(drop);
    // The authored interval of 1 to 2 is dropped because there is no sub-particle for it to drive.
    EXPECT_EQ(data.SubParticleEmitIntervalRange, FloatRange::minus);
    EXPECT_EQ(data.TextureSheetAnimationFPS, -1);
    EXPECT_EQ(data.TextureSheetAnimationDimension, 16);
    EXPECT_GE(drop.Id(), 0);

    // The shift is worked out when it is read: once the setting is 0.5, the same object answers
    // 0.25 and not its authored 0.75, because isBlood ties it to the setting.
    engine.Settings.BloodColor.Change(0.5f);
    EXPECT_EQ(drop.ColorShift(), 0.25f);

    const auto clone = drop.Clone();
    EXPECT_EQ(clone->Gravity(), 3);
    EXPECT_FALSE(clone->IsBlood());
    // Each clone takes the next id, so another clone made between these checks would break this
    // one.
    EXPECT_EQ(drop.Clone()->Id(), clone->Id() + 1);
}

// Being ranged follows from the projectile particles of the weapon, not from an authored flag. The
// brawler's weapon has none, which also makes its projectile speed -1.
TEST(Configurations, AnEntityIsRangedOnlyWithAProjectile) {
    const DataEngine engine(R"(
        "brawler": {"asset": "EntityConfiguration", "weapon": {"asset": "WeaponConfiguration"}, "attackRange": 2,
            "hitSpheres": [{}, {"localPosition": [0, 0.5, 0]}, {"radius": 9, "isActive": false}],
            "animationClips": {"Spawning": {"asset": "AnimationClip", "rig": "rig", "length": 1.5}},
            "transitionTimes": {"default": 0.25}},
        "gunner": {"asset": "EntityConfiguration", "weaponForStats": {"asset": "WeaponConfiguration"},
            "weapon": {"asset": "WeaponConfiguration",
                       "projectileParticles": [{"asset": "ParticleConfiguration", "startSpeedRange": [4, 8]}]}})");

    const EntityConfigurationData brawler(engine.Get<EntityConfiguration>("brawler"));
    EXPECT_FALSE(brawler.IsRangedEntity || brawler.UsePrediction);
    EXPECT_EQ(brawler.EntityProjectileSpeed, -1);
    // An attackRange of 2 is tolerated up to 2.5 and stored as the square, 2.5 × 2.5 = 6.25.
    EXPECT_EQ(brawler.ToleratedAttackRangesSquared, 6.25f);
    // The third sphere has a radius of 9 but is inactive, so it must not count towards the height.
    EXPECT_EQ(brawler.EntityHeight, 1);
    // The Spawning clip lasts 1.5, and the default transition of 0.25 is taken off.
    EXPECT_EQ(brawler.SpawnDuration, 1.25f);

    // Looking at an enemy's statistics must not disarm it.
    auto& gunner = engine.Get<EntityConfiguration>("gunner");
    gunner.InitializeWeaponForStats();
    EXPECT_NE(gunner.WeaponForStats(), gunner.WeaponConfiguration());
    gunner.ReleaseWeaponForStats();
    // The speed is the middle of startSpeedRange, (4 + 8) / 2 = 6. Had the release taken the
    // fighting weapon too, it would be -1.
    EXPECT_EQ(EntityConfigurationData(gunner).EntityProjectileSpeed, 6);
}

TEST(Configurations, AWeaponIsPricedByItsDamage) {
    const DataEngine engine(R"(
        "gun": {"asset": "WeaponConfiguration", "damagePhysicalBase": [10, 20], "roundsPerMinuteBase": 120, "projectilesPerShot": 3},
        "icy": {"base": "./gun", "freezeBase": 1, "poisonBase": 2},
        "harmless": {"base": "./icy", "damagePhysicalBase": 0})");
    const auto& gun = engine.Get<WeaponConfiguration>("gun");
    // Must stay above the FakeGame: with no source to ask for the cost factors, the price is -1.
    EXPECT_EQ(gun.Costs(), -1);

    const FakeGame game;
    // The damage averages 15, 120 rounds a minute are 2 a second, and a shot has 3 projectiles: 15
    // × 2 × 3 = 90, doubled by WeaponCostsModifier.
    EXPECT_EQ(gun.Costs(), 180);
    EXPECT_EQ(engine.Get<WeaponConfiguration>("icy").Costs(), 324);
    // Without physical damage it counts as harmless, even though it inherits the freeze and poison
    // of icy.
    EXPECT_FALSE(WeaponConfigurationData(engine.Get<WeaponConfiguration>("harmless"), 1).IsDoingDamage());
}

// Has no comma at either end, so it can be a bundle by itself or be followed by more assets, as in
// the loadout test.
const std::string Modules = R"(
    "head": {"asset": "CharacterModuleConfiguration", "component": {"model": "./model-Head"}, "guid": "abc"},
    "torso": {"asset": "CharacterModuleConfiguration", "component": {"model": "./model-Torso"}},
    "left": {"asset": "CharacterModuleConfiguration", "component": {"model": "./model-LeftArm"}, "hand": {"model": "./model-LeftHand"}},
    "right": {"asset": "CharacterModuleConfiguration", "component": {"model": "./model-RightArm"}},
    "legs": {"asset": "CharacterModuleConfiguration", "component": {"model": "./model-Legs"}, "hitSphereRadius": 0.5},
    "claw": {"asset": "CharacterModuleConfiguration", "isEnabled": true, "rarityType": "Rare",
             "component": {"model": "./model-RightHand"}, "hand": {"model": "./model-LeftHand"}},
    "gun": {"asset": "CharacterModuleConfiguration", "rarityType": "Rare", "isInPools": false,
            "simpleData": {"moduleType": "Weapon"}})";

TEST(Configurations, AModulesPartsGiveItsTypeLabelsAndHitSphere) {
    DataEngine engine(Modules);
    // The module has an arm and a hand; its component decides the type, not its hand.
    EXPECT_EQ(engine.Get<CharacterModuleConfiguration>("left").CharacterModuleType(), CharacterModuleType::LeftArm);
    // The claw declares no type: its right-hand component makes it a weapon. The gun declares one
    // and is just as rare, but isInPools keeps it out.
    EXPECT_EQ(AssetCatalog::Instance()->WithLabels<CharacterModuleConfiguration>({"CharacterModule", "Weapon", "Rare"}),
              std::vector{&engine.Get<CharacterModuleConfiguration>("claw")});

    const auto& legs = engine.Get<CharacterModuleConfiguration>("legs");
    EXPECT_EQ(legs.HitSphereBoneName(), "Hips");
    EXPECT_EQ(legs.HitSphereRadius(), 0.5f);

    // This guid is authored. A module without one goes by its path, such as t/gun.
    CharacterModuleInstance head("abc");
    EXPECT_TRUE(head.Initialize() && CharacterModuleInstance().Initialize());
    EXPECT_EQ(head.Name().Key, "t/head.name");
    // The guid belongs to a module, and an item instance must not resolve to it.
    EXPECT_FALSE(ItemInstance("abc").Initialize());
    // The whole list is compared, so the successful calls above must have logged nothing, not even
    // the instance without a guid.
    EXPECT_EQ(engine.Logged.Errors, std::vector<std::string>{"ItemInstance with guid abc failed to initialize!"});
}

// Both loadouts share the body and differ only in the right weapon, so that weapon tells which of
// them was used.
TEST(Configurations, TheSpecialLoadoutReplacesOnlyTheFirstOfTheList) {
    const std::string body =
        R"("Head": "./head", "Torso": "./torso", "LeftArm": "./left", "RightArm": "./right", "Legs": "./legs")";
    const DataEngine engine(Modules + R"(, "start": {"asset": "DefaultEquipmentConfiguration",
        "defaultEquipments": {"default": {"RightWeapon": "./gun", )" +
                            body + R"(}},
        "specialEquipment": {"RightWeapon": "./claw", )" +
                            body + "}}");
    auto& start = engine.Get<DefaultEquipmentConfiguration>("start");
    const auto weaponOf = [](const Loadout& loadout) { return loadout[ToIndex(EquipmentType::RightWeapon)].GUID(); };

    EXPECT_EQ(weaponOf(start.GetDefaultEquipment(StartCharacterType::Katoro)), "t/gun");
    // The switch changes the configuration itself, and both getters answer differently from here
    // on, so the check of the ordinary loadout has to come first.
    start.ForceSpecial();
    EXPECT_EQ(weaponOf(start.GetDefaultEquipment(StartCharacterType::Katoro)), "t/claw");
    EXPECT_EQ(weaponOf(start.GetDefaultEquipments()[0]), "t/claw");
    EXPECT_EQ(weaponOf(start.GetDefaultEquipments()[2]), "t/gun");
}

// One table has only a plain icon and the other only an outlined one, so the result shows which of
// them answered.
TEST(Configurations, AnIconIsFoundByPathBeforeItsReadableName) {
    const DataEngine engine(R"("icons": {"asset": "InputIconsConfiguration",
        "genericGamepad": {"keys": ["<Gamepad>/start"], "values": ["icon"], "valuesOutline": [""]},
        "displayString": {"keys": ["Start"], "values": [""], "valuesOutline": ["icon"]}})");
    const InputIconsConfiguration& icons = *InputIconsConfiguration::Instance();
    const Sprite* icon = &GetAsset<Sprite>("icon");

    EXPECT_EQ(icons.GetIcon("<Gamepad>/start", "Start"), icon);
    // The path isn't listed, so the search goes on to the readable name, which has no plain icon.
    EXPECT_EQ(icons.GetIcon("<Keyboard>/home", "Start"), nullptr);
    EXPECT_EQ(icons.GetIconWithOutline("<Keyboard>/home", "Start"), icon);
}

// Finding a key ends the search even if its entry holds no icon; only a missing key passes it on.
// The displayString icons would show up here if such an entry were skipped.
TEST(Configurations, AnIconEntryWithoutAnIconAnswersNone) {
    const DataEngine engine(R"("icons": {"asset": "InputIconsConfiguration",
        "xbox": {"keys": ["<Gamepad>/start"], "values": [""], "valuesOutline": ["icon"]},
        "genericGamepad": {"keys": ["<Gamepad>/start"], "values": ["icon"], "valuesOutline": [""]},
        "path": {"keys": ["<Keyboard>/home"], "values": [""], "valuesOutline": [""]},
        "displayString": {"keys": ["Start", "Home"], "values": ["icon", "icon"], "valuesOutline": ["icon", "icon"]}})");
    const InputIconsConfiguration& icons = *InputIconsConfiguration::Instance();
    const Sprite* icon = &GetAsset<Sprite>("icon");

    EXPECT_EQ(icons.GetIconWithOutline("<Gamepad>/start", "Start", GamepadFamily::Xbox), icon);
    EXPECT_EQ(icons.GetIconWithOutline("<Gamepad>/start", "Start", GamepadFamily::Generic), nullptr)
        << "the generic pad's entry has no outline, and the readable name is not asked";
    // No family is named, and getting the icon shows that the Xbox entry, which has no plain one,
    // was not asked.
    EXPECT_EQ(icons.GetIcon("<Gamepad>/start", "Start"), icon);
    EXPECT_EQ(icons.GetIcon("<Keyboard>/home", "Home"), nullptr);
    EXPECT_EQ(icons.GetIcon("<Keyboard>/end", "Home"), icon);
}

TEST(Configurations, ALetteredKeyGivesItsBlankCapTheWordForItAndHowToWriteIt) {
    const DataEngine engine(R"("icons": {"asset": "InputIconsConfiguration",
        "lettered": {"keys": ["<Keyboard>/ctrl"], "values": ["icon"], "valuesOutline": ["icon"]},
        "lettering": {"box": [6, 16, 52, 28], "ink": "#1b2029", "symbols": ["↓"], "shapes": ["icon"]}})");
    const InputIconsConfiguration& icons = *InputIconsConfiguration::Instance();
    const Sprite* blank = &GetAsset<Sprite>("icon");

    EXPECT_EQ(icons.GetIcon("<Keyboard>/ctrl", "Control"), blank);
    EXPECT_EQ(icons.GetIconWithOutline("<Keyboard>/ctrl", "Control"), blank);
    EXPECT_EQ(icons.CapLettering("<Keyboard>/ctrl", "Control"), "Control") << "without a text, the readable name";
    EXPECT_EQ(icons.CapLettering("<Keyboard>/q", "Q"), std::nullopt);
    EXPECT_EQ(icons.CapStyle().Box, Vec4(6, 16, 52, 28));
    // An ASSERT, because the lines below index the list and must not run on an empty one.
    ASSERT_EQ(icons.CapStyle().Symbols.size(), 1u);
    // Symbols and shapes are parallel lists paired by index, and the text of a symbol is decoded
    // to a single code point.
    EXPECT_EQ(icons.CapStyle().Symbols[0].Code, U'↓');
    EXPECT_EQ(icons.CapStyle().Symbols[0].Shape, blank);
}

} // namespace
} // namespace halvorn
