/*
 * Draws small scenes offscreen with the game's shaders and compares single pixels with colours
 * worked out by hand. The fixture supplies an engine, a camera and white ambient light; a test
 * adds renderers or submits meshes, then calls Shows, which projects a world point to a pixel and
 * reads it from a screenshot. Changes to the scene show up without a Step in between, while a mesh
 * submitted through DrawMesh stays only until the next Step. The last test counts allocations and
 * draw calls instead of colours.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/graphics/CrowdRenderer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QuadRenderer.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/AllocationCount.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr Color Backdrop{0.5f, 0.5f, 0.5f};
constexpr Color Red{1, 0, 0};
constexpr Color Green{0, 1, 0};

/// An offscreen engine with the game's own shaders and materials.
EngineOptions DrawingOptions() {
    EngineOptions options{.LoadsContentFolder = false};
    options.Machine = {.Display = DisplayKind::Offscreen, .Size = {64, 64}};
    // The prefix "materials" has no slash, so a file such as materials.json beside the folder is
    // taken along with the folder's contents.
    for (ContentFile& file : ReadContentFolder(options.Resources + "/content"))
        if (file.Path.starts_with("shaders/") || file.Path.starts_with("materials") || file.Path.ends_with(".svg"))
            options.ExtraContent.push_back(std::move(file));
    return options;
}

/// A camera looks along +z at the square from -2 to 2, in even white light.
class Drawing : public testing::Test {
protected:
    // An orthographic size of 2 is half the height of the view, so 4 units span 64 pixels, 16 to
    // the unit, and the point (1, 1) falls on pixel (48, 48).
    Drawing() {
        SceneObject& rig = SceneObject::Create("Camera");
        rig.SetLocalPosition({0, 0, -5});
        rig.AddComponent<Camera>(Camera::Settings{.OrthographicSize = 2, .Background = Backdrop, .HiddenLayers = {3}});
        Graphics::Instance()->Ambient() = {Colors::White, Colors::White, Colors::White};
    }

    template <class T>
    static T& Add(const char* material) {
        T& renderer = SceneObject::Create("Thing").AddComponent<T>();
        // This is the shared asset, so a test that changes a value goes through OwnMaterial;
        // otherwise other users of the material would change too.
        renderer.SetMaterial(&GetAsset<Material>(material));
        return renderer;
    }

    // The mesh is shared so that a test can keep hold of it and edit it while a renderer is using
    // it.
    static std::shared_ptr<Mesh> Square(const Color& color) {
        auto mesh = std::make_shared<Mesh>(Mesh::Quad());
        mesh->Colors.assign(4, color);
        return mesh;
    }

    // Needs a main camera. The point is cut down to one whole pixel, so choose points clearly
    // inside or outside a shape, not on its edge.
    static testing::AssertionResult Shows(Vec2 point, const Color& expected) {
        const IVec2 pixel(Camera::Main()->WorldToScreenPoint({point, 0}));
        const Color seen = Graphics::Instance()->Screenshot().Get(pixel.x, pixel.y).ToColor();
        // The distance covers all three channels together; 0.04 is about 10 steps of 255, enough
        // for rounding but not for a wrong blend.
        if (Distance(seen.Rgb(), expected.Rgb()) < 0.04f)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "shows " << seen.ToHex() << ", not " << expected.ToHex();
    }

    // Members are built before the constructor body runs, and that body already needs the scene
    // and the graphics.
    TestEngine Engine{DrawingOptions()};
};

TEST_F(Drawing, MeshesObeySidesLayersAlphaAndEdits) {
    auto& renderer = Add<MeshRenderer>("materials/robot");
    const auto mesh = Square(Red);
    renderer.SetMesh(mesh);
    renderer.Owner().SetLocalPosition({1, 1, 0});
    // A scale of -1 reverses the winding of the triangles, yet the front must still be the side
    // that is drawn.
    renderer.Owner().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Shows({1, 1}, Red));

    mesh->Colors.assign(4, Green);
    mesh->MarkChanged();
    renderer.OwnMaterial()->SetFloat("_Alpha", 0.5f);
    // Half green over the grey backdrop gives (0.25, 0.75, 0.25).
    EXPECT_TRUE(Shows({1, 1}, Lerp(Backdrop, Green, 0.5f)));
    EXPECT_EQ(GetAsset<Material>("materials/robot").GetFloat("_Alpha"), 1);

    renderer.Owner().SetLayer(3);
    EXPECT_TRUE(Shows({1, 1}, Backdrop));
    renderer.Owner().SetLayer(0);
    // Half a turn shows the camera the back of the square, which is not drawn.
    renderer.Owner().SetLocalRotation(Euler(0, 180, 0));
    EXPECT_TRUE(Shows({1, 1}, Backdrop));

    Graphics::Instance()->DrawMesh(*mesh, Mat4(1), GetAsset<Material>("materials/prop"));
    EXPECT_FALSE(Shows({0, 0}, Backdrop));
    Engine.Step();
    EXPECT_TRUE(Shows({0, 0}, Backdrop));
}

TEST_F(Drawing, BonesAndBakedClipsMoveVertices) {
    const auto mesh = Square(Red);
    mesh->BindPoses.assign(2, Mat4(1));
    // All four vertices hang on bone 1 alone, so the square must appear at that bone while its
    // renderer stays at the origin.
    mesh->BoneWeights.assign(4, BoneWeight::Rigid(1));
    auto& skinned = Add<SkinnedMeshRenderer>("materials/robot");
    SceneObject& bone = SceneObject::Create("Bone");
    bone.SetLocalPosition({-1, 1, 0});
    skinned.SetMesh(mesh);
    skinned.SetBones({skinned.Owner(), bone});
    EXPECT_TRUE(Shows({-1, 1}, Red));

    const Asset slide;
    const auto model = std::make_shared<CrowdModel>(mesh);
    model->AddClip(&slide, 1, false, [](float time, std::span<Mat4> skin) {
        skin[1] = ComposeMatrix({time * 2, 0, 0}, NoRotation);
    });
    auto& crowd = Add<CrowdRenderer>("materials/crowd");
    crowd.Initialize(model, 3);
    crowd.Transforms()[1] = ComposeMatrix({0, -1, 0}, NoRotation);
    crowd.Animators()[1].StartAnimation(&slide);
    Engine.Step(30);
    // After 30 steps the clip stands at 0.5 seconds, so the square has moved by 1 and covers x
    // from 0.5 to 1.5. The points 0.6 and 0.4 lie on either side of its left edge. Without the
    // pause, the next 30 steps would carry it on to x = 2.
    Graphics::Instance()->SetCrowdsPaused(true);
    Engine.Step(30);
    EXPECT_TRUE(Shows({0.6f, -1}, Red));
    EXPECT_TRUE(Shows({0.4f, -1}, Backdrop));
    EXPECT_EQ(Graphics::Instance()->Statistics().Figures, 1);

    Graphics::Instance()->Globals().SetColor("_HitColor", Green);
    crowd.Effects()[1].Hit = 1;
    // A full hit mixes in 70 percent of the hit colour, which turns red into (0.3, 0.7, 0).
    EXPECT_TRUE(Shows({1, -1}, Lerp(Red, Green, 0.7f)));
    crowd.Effects()[1].Dissolve = 1;
    EXPECT_TRUE(Shows({1, -1}, Backdrop));
}

TEST_F(Drawing, EachParticlePoolBlendsItsOwnWay) {
    // The atlas is two cells square, and the particle's image is the top right one.
    Image atlas({8, 8}, Pixel::From(Green));
    atlas.Paste(Image({4, 4}, Pixel::From(Red)), {4, 4});
    const Texture texture(atlas);
    const struct {
        const char* Material;
        float Alpha;
        Color Expected;
    } cases[] = {
        {"materials/particles-multiply", 0.5f, {0.5f, 0.25f, 0.25f}},
        {"materials/particles-cutout", 1, Red},
        {"materials/particles-additive", 0.25f, {0.75f, 0.5f, 0.5f}},
        {"materials/particles-overlay", 0.5f, {0.75f, 0.25f, 0.25f}},
        {"materials/particles-overlay", 4, Red},
    };
    // The expected values follow from a backdrop of 0.5 and a red image. Multiply at alpha 0.5
    // scales the backdrop by (1, 0.5, 0.5); additive at 0.25 adds (0.25, 0, 0); overlay at 0.5
    // goes halfway to red, and at 4 it must stop at red instead of overshooting.
    for (const auto& [material, alpha, expected] : cases) {
        auto& pool = Add<QuadRenderer>(material);
        pool.OwnMaterial()->SetTexture("_AlbedoMap", &texture);
        pool.OwnMaterial()->SetInt("_GridWidth", 2);
        pool.OwnMaterial()->SetVector("_GridConvert", {0.5f, 0.5f, 1, 1});
        // The first particle has its back to the camera and must still be seen. The second sits at
        // the origin with alpha 0 and must leave no trace.
        const std::array transforms{ComposeMatrix({1, 0, 0}, Euler(0, 180, 0)), Mat4(1)};
        const std::array values{Vec4(3.5f, 0.5f, 0.5f, alpha), Vec4(3.5f, 0.5f, 0.5f, 0)};
        pool.SetInstances(transforms, values);
        EXPECT_TRUE(Shows({1, 0}, expected)) << material;
        EXPECT_TRUE(Shows({0, 0}, Backdrop)) << material;
        // The pools lie in the same place, so one left enabled would blend into the next case.
        pool.SetEnabled(false);
    }
}

TEST_F(Drawing, TheInterfaceIsClippedAndCanShowAPhotograph) {
    const auto mesh = Square(Red);
    const DrawItem item{mesh.get(), &GetAsset<Material>("materials/unlit")};
    const View view = View::Framing(mesh->LocalBounds(), Axis::Forward, 2);
    const Texture photograph(Graphics::Instance()->Photograph({&item, 1}, view, {32, 16}));
    // The picture is twice as wide as it is high, so the square leaves empty margins left and
    // right, and these stay transparent.
    EXPECT_EQ(photograph.Pixels().Get(0, 8).a, 0);

    Object screen;
    Graphics::Instance()->OnDrawInterface.Subscribe(&screen, [&](Batch2D& batch) {
        // Screen coordinates count from the bottom, so the clip keeps the upper half: y = 0.5 is
        // row 40 and is drawn, y = -0.5 is row 24 and is cut off.
        batch.PushClip({{0, 32}, {64, 64}});
        batch.AddRect({.Map = &photograph, .Hue = 1 / 3.f}, {0, 0}, {64, 64}, Colors::White);
        batch.PopClip();
    });
    EXPECT_TRUE(Shows({0, 0.5f}, Green));
    EXPECT_TRUE(Shows({0, -0.5f}, Backdrop));
    // This point is inside the rectangle but over the photograph's transparent margin, so the
    // backdrop shows through.
    EXPECT_TRUE(Shows({1.8f, 0.5f}, Backdrop));
}

TEST_F(Drawing, TheFloorTakesTheSpotLightAndTheFog) {
    Mesh ground = Mesh::Quad();
    ground.Transform(ComposeMatrix({}, NoRotation, Vec3(4)));
    Graphics& graphics = *Graphics::Instance();
    // One submission serves all three checks because no Step comes between them.
    graphics.DrawMesh(ground, Mat4(1), GetAsset<Material>("materials/floors/rubbish"));
    graphics.Ambient() = {Colors::Black, Colors::Black, Colors::Black};
    SceneObject& torch = SceneObject::Create("Torch");
    torch.SetLocalPosition({0, 1, -1});
    torch.AddComponent<Light>(Light::Settings{.Type = LightType::Spot});
    EXPECT_FALSE(Shows({0, 1}, Colors::Black));
    // The torch hangs 1 unit in front of the floor, so this point is 1.5 units off its axis, about
    // 56 degrees, and outside the cone.
    EXPECT_TRUE(Shows({1.5f, 1}, Colors::Black));

    graphics.Globals().SetColor("_FogColor", Green);
    graphics.Globals().SetFloat("_FogDistance", 1);
    EXPECT_TRUE(Shows({1.5f, 1}, Green));
}

TEST_F(Drawing, MoreInViewThanEverBeforeAsksTheHeapForNothing) {
    if (!AllocationCount::IsAvailable())
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    const auto mesh = Square(Red);
    const Material& look = GetAsset<Material>("materials/prop");
    Object screen;
    int shapes = 1;
    Graphics::Instance()->OnDrawInterface.Subscribe(&screen, [&](Batch2D& batch) {
        for (int shape = 0; shape < shapes; ++shape)
            batch.AddRect({.Hue = static_cast<float>(shape) / 1000}, {0, 0}, {8, 8}, Colors::White);
    });
    const auto addSquares = [&](int count) {
        for (int square = 0; square < count; ++square) {
            auto& renderer = Add<MeshRenderer>("materials/prop");
            renderer.SetMesh(mesh);
            renderer.Owner().SetLocalPosition({0, 0, static_cast<float>(square) / 100});
        }
    };
    addSquares(1);
    // This frame draws one square and one shape, so the counted frame below needs far more room
    // than any before it.
    Graphics::Instance()->DrawFrame();

    constexpr int Peak = 300;
    // Creating objects may allocate, so it is done before the count begins.
    addSquares(Peak);
    shapes = Peak;
    const AllocationCount allocations;
    for (int square = 0; square < Peak; ++square)
        Graphics::Instance()->DrawMesh(*mesh, Mat4(1), look);
    Graphics::Instance()->DrawFrame();
    EXPECT_EQ(allocations.Count(), 0);
    // That is 300 submitted meshes, 301 renderers and 300 shapes, 901 in all; shapes with
    // different hues are counted one by one.
    EXPECT_EQ(Graphics::Instance()->Statistics().DrawCalls, 2 * Peak + 1 + shapes);
}

} // namespace
} // namespace halvorn
