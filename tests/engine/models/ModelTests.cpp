/*
 * Builds small models from JSON text and checks the meshes, bones and error messages that come
 * out. WithModel adds a model "m" to the shipped palette and rigs, a TestEngine loads that
 * content, and TheMesh then fetches the result. A faulty line shows up as a ContentError from the
 * engine's constructor, and a faulty seam as a line from the catalog's Verify.
 */
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/models/Model.h"
#include "engine/models/SeamCheck.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

/// The game's palette and rigs, and a model "m" with these fields.
std::vector<ContentFile> WithModel(std::string_view fields) {
    auto content = ShippedContent({"models/palette", "models/rigs"});
    // Doubled braces are literal ones to fmt, so the fields land inside the object, after the
    // asset type.
    content.push_back({"m.json", fmt::format(R"({{"asset": "Model", {}}})", fields)});
    return content;
}

const Mesh& TheMesh() {
    // The model is looked up by name on each call, so callers first load content that holds an
    // "m".
    return *GetAsset<Model>("m").SharedMesh();
}

TEST(Model, EveryShapeIsClosedFacesOutwardsAndHasItsVolume) {
    // The volumes are worked out by hand. A box of side 2 tapered to 0 is a pyramid of 2 * 2 * 2 /
    // 3. Four-sided round shapes have their radius measured to the flat side, so radius 1 gives a
    // 2 by 2 square: the cylinder holds 4 * 2 = 8 and the cone 4 * 3 / 3 = 4. The plate's outline
    // appears in both winding directions, which must give the same solid.
    const std::pair<const char*, float> cases[] = {
        {"box 1 2 3 bevel 0", 6},
        {"box 2 bevel .1", 7.885f},
        {"box 2 bevel 0 taper 0", 8.0f / 3},
        {"box 1 bevel 0 scale -1 1 1 at 2 0 0 mirror repeat 3 0 2 0", 6},
        {"box 1 bevel 0 around 4 2 along z", 4},
        {"wedge 1 2 3 bevel 0", 3},
        {"plate 1, 0 0, 2 0, 2 1, 1 1, 1 2, 0 2 bevel 0", 3},
        {"plate 1, 0 2, 1 2, 1 1, 2 1, 2 0, 0 0 bevel 0", 3},
        {"loft 2 1 1, 1 1 1 .5, 0 1 1 bevel 0", 2},
        {"cylinder 1 2 sides 4", 8},
        {"cone 1 3 sides 4", 4},
        {"ring 2 1 1 sides 4", 12},
        {"sphere 1 sides 4", 8.0f / 3},
        {"rod 0 0 0 .5, 0 3 4 .5", 5},
    };
    for (const auto& [shape, expected] : cases) {
        SCOPED_TRACE(shape);
        TestEngine engine(WithModel(fmt::format(R"("shapes": ["{} steel"])", shape)));
        const Mesh& mesh = TheMesh();
        float volume = 0;
        // Counts directed edges by position rather than by vertex index, so vertices that are
        // split for their normals still match. A neighbour runs along a shared edge the other way
        // and cancels it; what stays off 0 is a hole or a triangle turned over.
        std::map<std::array<float, 6>, int> edges;
        for (size_t i = 0; i < mesh.Triangles.size(); i += 3) {
            // The remainder wraps corner 3 back to 0, which closes the last edge of the triangle.
            const auto at = [&](size_t corner) { return mesh.Positions[mesh.Triangles[i + corner % 3]]; };
            // The signed volume of the tetrahedron between the triangle and the origin. The parts
            // outside the solid cancel out over a closed mesh, wherever the origin lies.
            volume += Dot(at(0), Cross(at(1), at(2))) / 6;
            // The winding order and the stored normal must point to the same side.
            EXPECT_GT(Dot(Cross(at(1) - at(0), at(2) - at(0)), mesh.Normals[mesh.Triangles[i]]), 0);
            for (size_t c = 0; c < 3; ++c) {
                ++edges[{at(c).x, at(c).y, at(c).z, at(c + 1).x, at(c + 1).y, at(c + 1).z}];
                --edges[{at(c + 1).x, at(c + 1).y, at(c + 1).z, at(c).x, at(c).y, at(c).z}];
            }
        }
        EXPECT_NEAR(volume, expected, 0.01f);
        EXPECT_TRUE(std::ranges::all_of(edges, [](const auto& edge) { return edge.second == 0; }));
    }
}

TEST(Model, MirroredPartsHangOnTheOtherSidesBonesInTheirSwappedColour) {
    auto content = WithModel(R"("parts": ["claw"], "paint": "blue=#00ff00", "shapes": [
        "bone Body", "bone RightArm under Body at 1 0 0 mirror", "use claw at 2 0 0 trim=blue"])");
    content.push_back({"claw.json", R"({"asset": "Model", "paint": "trim=red", "shapes": ["box .5 trim"]})"});
    TestEngine engine(content);
    const Skeleton& bones = GetAsset<Model>("m").Bones();
    const Mesh& mesh = TheMesh();

    EXPECT_EQ(bones[bones.Find("LeftArm")].Position, Vec3(-1, 0, 0));
    // The claw spans x 1.75 to 2.25 and its mirror image the same on the left, hence 4.5. Its
    // place counts from the model's origin, not from the arm at x 1.
    EXPECT_EQ(mesh.LocalBounds().Size().x, 4.5f);
    for (int i = 0; i < mesh.VertexCount(); ++i) {
        EXPECT_EQ(mesh.BoneWeights[i], BoneWeight::Rigid(bones.Find(mesh.Positions[i].x < 0 ? "LeftArm" : "RightArm")));
        // The use line sets trim to blue, which this model repaints as pure green, so the claw's
        // own red must not show.
        EXPECT_TRUE(mesh.Colors[i].r == 0 && mesh.Colors[i].g > 0.5f);
    }
}

TEST(Model, EveryBodyPartGrowsSeamsWhateverItsProportions) {
    for (const BodyPart part : EnumValues<BodyPart>().subspan(1)) {
        SCOPED_TRACE(EnumName(part));
        TestEngine engine(WithModel(fmt::format(
            R"("rig": "models/rigs/robot", "part": "{}", "girth": 1.7, "shapes": ["bone Spine at 0 1.2 .1",
               "bone RightUpperArm at .5 1.7 0", "on Chest", "box .5 at 0 1.3 0 steel"])",
            EnumName(part))));
        EXPECT_EQ(AssetCatalog::Instance()->Verify(), std::vector<std::string>());

        // Works on a copy. Taking out one triangle, which is three indices, tears the surface, and
        // this proves that the check above can fail at all.
        Mesh torn = TheMesh();
        torn.Triangles.erase(torn.Triangles.begin(), torn.Triangles.begin() + 3);
        EXPECT_TRUE(FindSeamFault(torn, part, GetAsset<Model>("m").Bones()));
    }
}

TEST(Model, ArmourOnASeamIsReported) {
    // With a side of .1 and no bevel, the box has corners at exactly x 1 and z 0, straight below
    // the bone.
    TestEngine engine(WithModel(R"("rig": "models/rigs/robot", "part": "RightHand",
        "shapes": ["bone RightHand at 1 1 0", "box .1 at 1.05 .9 .05 bevel 0 steel"])"));
    EXPECT_EQ(AssetCatalog::Instance()->Verify(),
              std::vector<std::string>{
                  "content/m.json: shapes: would not weld: a corner of a shape lies exactly on the RightHand seam"});
}

TEST(Model, AFaultyLineIsNamedWithFileAndPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"blob 1", "there is no shape \"blob\""},        {"box 1 2 steel", "expected a number but found \"steel\""},
        {"box 1 steal", "there is no colour \"steal\""}, {"box 1", "the shape has no colour"},
        {"on Tail", "there is no bone \"Tail\""},        {"lathe 1 1 steel", "at least 2 points"},
        {"cone 1 1 sides 2 steel", "from 3 to 32"},      {"use wheel", "\"wheel\""},
    };
    for (const auto& [line, reason] : cases) {
        try {
            TestEngine engine(WithModel(fmt::format(R"("shapes": ["box 1 steel", "{}"])", line)));
            // Reached only when the faulty line was accepted.
            ADD_FAILURE() << line;
        } catch (const ContentError& error) {
            // An assertion, since the next lines read the first problem.
            ASSERT_EQ(error.Problems.size(), 1u);
            EXPECT_TRUE(error.Problems[0].starts_with("content/m.json: shapes[1]: ")) << error.what();
            EXPECT_NE(error.Problems[0].find(reason), std::string::npos) << error.what();
        }
    }
}

TEST(ModelRenderer, ATemplatesObjectBecomesTheBoneOfItsName) {
    auto content = WithModel(R"("shapes": ["bone Base", "bone Gun under Base at 0 1 0", "box 1 at 0 1 2 steel"])");
    content.push_back({"turret.json", R"({"asset": "ObjectTemplate",
        "components": [{"component": "ModelRenderer", "model": "m"}],
        "children": [{"name": "Gun", "children": [{"name": "Muzzle", "position": [0, 0, 2]}]}]})"});
    TestEngine engine(content);
    SceneObject& turret = GetAsset<ObjectTemplate>("turret").Instantiate();
    // The template gives Gun no position, so the height of 1 comes from the bone. The quarter turn
    // then swings what lies 2 ahead, both the muzzle and the box, to (2, 1, 0).
    turret.Find("Gun")->SetLocalRotation(Euler(0, 90, 0));

    EXPECT_LT(Distance(turret.Find("Muzzle")->Position(), Vec3(2, 1, 0)), 1e-4f);
    EXPECT_LT(Distance(turret.GetComponent<SkinnedMeshRenderer>()->WorldBounds().Center(), Vec3(2, 1, 0)), 1e-4f);
}

} // namespace
} // namespace halvorn
