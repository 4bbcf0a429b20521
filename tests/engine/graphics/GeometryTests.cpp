/*
 * Checks geometry by its numbers, without looking at a drawn picture: camera projections, merged
 * and simplified meshes, and the clock of a crowd figure. Most expectations compare two
 * independent routes to the same result, such as a screen point sent back as a ray, or a skinned
 * mesh set against a plain merge of the same parts. Tests that use scene objects start an engine
 * first; the simplifier and the animator work without one.
 */
#include "engine/graphics/Camera.h"
#include "engine/graphics/CrowdAnimator.h"
#include "engine/graphics/CrowdModel.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshCombiner.h"
#include "engine/graphics/MeshSimplifier.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr float Close = 1e-3f;

// The sign depends on the order of the corners, so a triangle whose winding was reversed gives the
// opposite normal. The triangle must have an area, or there is no direction to normalize.
Vec3 FaceNormal(const Mesh& mesh, int triangle) {
    const auto corner = [&](int i) { return mesh.Positions[mesh.Triangles[triangle * 3 + i]]; };
    return Normalized(Cross(corner(1) - corner(0), corner(2) - corner(0)));
}

TEST(Camera, ScreenPointsRaysAndMatricesAgree) {
    TestEngine engine;
    SceneObject& rig = SceneObject::Create("Rig");
    rig.SetLocalPose({3, 10, -8}, Euler(50, 0, 0));
    Camera& camera = rig.AddComponent<Camera>(Camera::Settings{.Enabled = false});
    EXPECT_EQ(Camera::Main(), nullptr);

    // A size of 0 selects the perspective projection and 6 an orthographic one; both must satisfy
    // the same checks.
    for (const float orthographicSize : {0.f, 6.f}) {
        camera.SetOrthographicSize(orthographicSize);
        const Vec3 point(5, 0, 3);
        const Vec3 screen = camera.WorldToScreenPoint(point);
        // The view is 1280 by 720. The camera stands at x = 3 and its central ray meets the ground
        // near z = 0.4, so the point (5, 0, 3) lies right of the centre and above it.
        EXPECT_GT(screen.x, 640);
        EXPECT_GT(screen.y, 360);
        EXPECT_LT(Distance(*camera.ScreenPointToRay(Vec2(screen)).HitPlane({}, Axis::Up), point), Close);
        const Vec2 clip(ProjectPoint(camera.Projection() * camera.WorldToView(), point));
        // Clip coordinates run from -1 to 1 and viewport coordinates from 0 to 1, hence the half
        // and the offset.
        EXPECT_LT(Distance(clip * 0.5f + 0.5f, Vec2(camera.WorldToViewportPoint(point))), Close);
    }
}

TEST(MeshCombiner, PartsKeepTheirLookAndGoOnFollowingTheirObjects) {
    TestEngine engine;
    SceneObject& root = SceneObject::Create("Robot");
    const Pixel red{255, 0, 0, 255};
    const auto painted = std::make_shared<Material>();
    painted->SetTexture("_AlbedoMap", std::make_shared<Texture>(Image({8, 8}, red)));

    auto& wheel = root.CreateChild("Wheel").AddComponent<MeshRenderer>();
    wheel.Owner().SetLocalScale({-1, 1, 1});
    wheel.SetMesh(std::make_shared<Mesh>(Mesh::Quad()));
    wheel.SetMaterial(painted);

    SceneObject& bone = root.CreateChild("Bone");
    auto limb = std::make_shared<Mesh>(Mesh::Quad());
    limb->BindPoses = {Mat4(1), ComposeMatrix({0, -1, 0}, NoRotation)};
    limb->BoneWeights.assign(4, BoneWeight::Rigid(1));
    auto& arm = root.CreateChild("Arm").AddComponent<SkinnedMeshRenderer>();
    arm.SetMesh(limb);
    arm.SetBones({root, bone});

    const std::array<MeshRenderer*, 2> parts{&wheel, &arm};
    // The parts are merged in their first pose and moved only afterwards, so the combined mesh can
    // match them only by following its bones.
    const CombinedMesh combined = CombineSkinned(parts, Material());
    auto& whole = root.AddComponent<SkinnedMeshRenderer>();
    whole.SetMesh(combined.Geometry);
    whole.SetBones(combined.Bones);
    wheel.Owner().SetLocalPose({2, 0, 0}, Euler(0, 0, 30));
    bone.SetLocalPose({0, 3, 0}, Euler(40, 0, 0));

    const Mesh posed = whole.PosedMesh();
    // Merged after the move, this gives the places where the separate parts now are.
    const Mesh expected = CombineMeshes(parts, Mat4(1));
    ASSERT_EQ(posed.VertexCount(), 8);
    // The wheel follows its own object and the limb weighs only on its second bone, so the root
    // gets no place in the list.
    EXPECT_EQ(combined.Bones.size(), 2u);
    EXPECT_LT(Distance(FaceNormal(posed, 0), Axis::Back), Close) << "the mirrored part is inside out";
    const Image& atlas = combined.Look->GetTexture("_AlbedoMap")->Pixels();
    for (int vertex = 0; vertex < 8; ++vertex) {
        EXPECT_LT(Distance(posed.Positions[vertex], expected.Positions[vertex]), Close);
        const IVec2 texel(posed.Uvs[vertex] * Vec2(atlas.Size()));
        // Vertices 0 to 3 come from the red wheel. The arm has no texture, and its part of the
        // atlas must be white.
        EXPECT_EQ(atlas.Get(texel.x, texel.y), vertex < 4 ? red : Pixel::From(Colors::White));
    }
}

TEST(MeshSimplifier, ThinsAFlatShadedMeshAndKeepsItsOutline) {
    Mesh wall;
    for (int tile = 0; tile < 144; ++tile) {
        Mesh quad = Mesh::Quad();
        // Neighbouring tiles have separate vertices at the same places; without texture
        // coordinates, nothing but that separation keeps them apart.
        quad.Uvs.clear();
        quad.Transform(ComposeMatrix({tile % 12, tile / 12, 0}, NoRotation));
        wall.Append(quad);
    }
    // The wall has 12 by 12 tiles and 288 triangles, so at most 72 may remain.
    const Mesh thinned = SimplifyMesh(wall, 0.25f);
    EXPECT_LE(thinned.TriangleCount(), wall.TriangleCount() / 4);
    EXPECT_EQ(thinned.LocalBounds().Size(), wall.LocalBounds().Size());
    EXPECT_EQ(thinned.Normals.at(0), Axis::Back);

    // Valid indices end at VertexCount() - 1, so this one is just past the end.
    wall.Triangles.back() = wall.VertexCount();
    EXPECT_THROW(SimplifyMesh(wall, 0.25f), std::invalid_argument);
}

TEST(CrowdAnimator, LoopsHoldsResumesAndCrossFades) {
    const Asset walk, die, unknown;
    CrowdModel model(std::make_shared<Mesh>(Mesh::Quad()));
    model.AddClip(&walk, 1, true, [](float, std::span<Mat4>) {});
    model.AddClip(&die, 0.5f, false, [](float, std::span<Mat4>) {});
    CrowdAnimator animator(model);
    Vec4 frames{}, weights{};

    animator.StartAnimation(&walk);
    animator.Advance(1.25f);
    // Walk moves from being the only clip to the second slot and keeps its time, 1.25 wrapped to
    // 0.25. An asset the model has no clip for and a null slot are accepted when they carry no
    // weight.
    animator.StartBlend({0, 1, 0, 0}, {&die, &walk, &unknown, nullptr}, nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(animator.CurrentTime(), 0.25f) << "a clip that is playing goes on";

    animator.Advance(0.4f);
    animator.StartBlend({0, 1, 0, 0}, {&walk, &die}, nullptr, nullptr, 0.4f);
    EXPECT_EQ(animator.CurrentTime(), 0) << "a clip without weight has not begun";
    animator.Advance(0.1f);
    animator.Sample(frames, weights);
    // After 0.1 of the 0.4 second fade, a quarter of the weight has passed to die, while walk has
    // gone on from 0.65 to 0.75.
    EXPECT_LT(Distance(weights, Vec4(0.75f, 0.25f, 0, 0)), Close);
    EXPECT_NEAR(frames.x, model.FrameAt(0, 0.75f), Close);

    // One huge step ends the fade and runs far past the end of die, which does not loop. It must
    // hold its last frame, which is also the model's last because die was added last.
    animator.SetAnimationSpeed(100000);
    animator.Advance(1);
    animator.Sample(frames, weights);
    EXPECT_EQ(weights, Vec4(1, 0, 0, 0));
    EXPECT_EQ(frames.x, static_cast<float>(model.FrameCount() - 1));

    animator.SetClipTime(&die, 0);
    animator.StartBlend({0, 1, 0, 0}, {&die, &die}, nullptr, nullptr, 0.1f);
    EXPECT_EQ(animator.CurrentTime(), 0) << "a finished clip can be played again";
}

} // namespace
} // namespace halvorn
