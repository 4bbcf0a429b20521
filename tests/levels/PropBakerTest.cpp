/*
 * Bakes a prop made of two quads into one mesh and checks its triangles, bounds and remaining
 * renderers, at full and at slightly reduced quality.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "levels/props/PropBaker.h"
#include "support/TestEngine.h"

namespace halvorn {
namespace {

TEST(PropBaker, MergesAPropsPiecesAndDropsHiddenFacesOnlyAtLowQuality) {
    // Each quad has 2 triangles, so full quality keeps 4. The quads face opposite ways, and below
    // full quality the one hidden from the given view direction is dropped, leaving 2.
    for (const auto& [quality, triangles] : {std::pair(1.f, 4), std::pair(0.995f, 2)}) {
        TestEngine engine;
        const Material material;
        SceneObject& prop = SceneObject::Create("Prop");
        prop.SetLocalPose({5, 0, 0}, Euler(0, 90, 0));
        for (const float side : {-1.f, 1.f}) {
            auto& piece = prop.CreateChild("Piece").AddComponent<MeshRenderer>();
            piece.SetMesh(std::make_shared<Mesh>(Mesh::Quad()));
            piece.SetMaterial(&material);
            piece.Owner().SetLocalPose({side, 0, 0}, Euler(0, -90 * side, 0));
        }

        const PropsSettings settings;
        const MeshRenderer* baked = PropBaker(settings).Bake(prop, quality, Axis::Forward);
        engine.Step();
        EXPECT_EQ(prop.GetComponentsInChildren<MeshRenderer>().size(), 1u);
        EXPECT_EQ(baked->SharedMesh()->TriangleCount(), triangles);
        // The prop is turned by 90 degrees, so the pieces at x = -1 and 1 end up at z = 1 and -1
        // around x = 5.
        EXPECT_NEAR(baked->WorldBounds().Min.z, -1, 1e-4);
        EXPECT_NEAR(baked->WorldBounds().Center().x, 5, 1e-4);
    }
}

} // namespace
} // namespace halvorn
