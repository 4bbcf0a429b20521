/*
 * Builds the content that DataEngine loads: a bundle of stock sounds and body models with the
 * test's assets spliced in, plus a rig and an icon as files of their own. The types are registered
 * through a callback handed to TestEngine together with that content.
 */
#include "data/DataFixture.h"

#include "core/audio/AudioData.h"
#include "data/DataContent.h"
#include "engine/assets/ContentTypes.h"
#include "engine/graphics/Material.h"

namespace halvorn {
namespace {

// A bone is listed after the parent it names; Hips, the root, names none.
constexpr char Rig[] = R"({"asset": "Model", "shapes": [
    "bone Hips at 0 .86 0",
    "bone Spine under Hips at 0 .98 0",
    "bone Chest under Spine at 0 1.12 0",
    "bone UpperChest under Chest at 0 1.28 0",
    "bone Neck under UpperChest at 0 1.47 0",
    "bone Head under Neck at 0 1.53 0",
    "bone RightShoulder under UpperChest at .14 1.36 0",
    "bone RightUpperArm under RightShoulder at .34 1.36 0",
    "bone RightLowerArm under RightUpperArm at .6 1.36 0",
    "bone RightHand under RightLowerArm at .88 1.36 0",
    "bone RightUpperLeg under Hips at .15 .82 0",
    "bone RightLowerLeg under RightUpperLeg at .17 .48 0",
    "bone RightFoot under RightLowerLeg at .17 .13 0",
    "bone RightToes under RightFoot at .17 .04 .14"]})";

/// A material that needs no shader.
struct BlankMaterial : Material {
    void Describe(Fields&) override {}
    void Finish(AssetProblems&) override {}
};

void RegisterTypes(ContentTypes& types) {
    RegisterDataContent(types);
    types.AddAsset<AudioData>("AudioData");
    types.AddAsset<BlankMaterial>("BlankMaterial");
}

// The bundle is opened here and its two outer braces are closed after the caller's assets. Those
// follow the stock ones, so they must not begin with a comma; one is added unless there are none.
std::vector<ContentFile> Content(std::string_view assets) {
    std::string bundle = R"({"assets": {"bang": {"asset": "AudioData"}, "clank": {"asset": "AudioData"})";
    for (const char* part : {"Head", "Torso", "LeftArm", "RightArm", "LeftHand", "RightHand", "Legs"})
        bundle += fmt::format(
            R"(, "model-{0}": {{"asset": "Model", "rig": "rig", "part": "{0}", "paint": "suit=#808080"}})", part);
    bundle += fmt::format("{}{}}}}}", assets.empty() ? "" : ",", assets);
    return {{"t.json", bundle}, {"rig.json", Rig}, {"icon.svg", R"(<svg width="8" height="8"></svg>)"}};
}

} // namespace

// The base is built before the members, so Store and Settings follow the engine, in that order, as
// Settings needs the Store.
DataEngine::DataEngine(std::string_view assets) : TestEngine(Content(assets), RegisterTypes) {}

// Begins without a comma, so it goes first and additions bring their own. A bakingGroup of -1 lets
// the pillar do without a bakerIndex.
const std::string MapAssets = R"(
    "rock": {"asset": "EntityConfiguration"},
    "pillar": {"asset": "EntityConfiguration"},
    "dust": {"asset": "ParticleEmissionConfiguration"},
    "area": {"asset": "BossAreaConfiguration", "layout": {"asset": "BossAreaLayout", "rows": ["o"]},
             "gateOpeningSound": "./bang", "gateClosingSound": "./bang", "props": [{"prop": "./pillar", "bakingGroup": -1}]},
    "map": {"asset": "MapConfiguration", "graph": {"asset": "MapGraph"}, "floor": {"asset": "BlankMaterial"},
            "materialType": "Metal", "chest": "./rock", "litter": "./rock", "props": ["./rock"],
            "floorImpacts": "./dust", "wallImpacts": "./dust", "floorSpawns": "./dust",
            "weathers": [{"asset": "WeatherConfiguration"}], "boss": {"asset": "BossBehaviorConfiguration"}})";

} // namespace halvorn
