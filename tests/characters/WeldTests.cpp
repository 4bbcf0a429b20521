/*
 * Builds an arm and a hand out of open tubes, finds the border loops where they join, and checks
 * that welding closes the gap between them. `Tube` makes the meshes, `Prepare` turns a mesh into a
 * topology with joints at the tubes' ends, and `Wrist` runs the two mesh chains. After that its
 * meshes hold the welded positions, while its topologies still give the loops and the engine ids
 * by which to look those positions up. The topology tests read loops from unwelded meshes; the
 * weld tests compare the modified meshes through those loops.
 */
#include "characters/assembly/MergeLoopWorker.h"
#include "engine/scene/SceneObject.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorn {
namespace {

using enum CharacterModuleType;

// The positions make for easy sums: shoulders at x = -1 and 1, wrists at x = -2 and 2, neck and
// hips at y = 5 and -5. `Arm` runs from x = 1 to 2 and so has an open end at two joints, while
// `Hand` opens at 2 and closes beyond it.
const PerBodyModule<Vec3> Joints{
    {Vec3(0, 5, 0), Vec3(0), Vec3(-1, 0, 0), Vec3(1, 0, 0), Vec3(-2, 0, 0), Vec3(2, 0, 0), Vec3(0, -5, 0)}};

struct Ring {
    float X;
    float Radius;
};

/// A tube along x whose faces share no vertices, all on one bone. A ring of radius 0 closes it. With `crowd` above 0
/// the sides draw together at the bottom, where its loops begin, so that their shortest edges lie either side of it.
/// `shift` moves the whole tube.
Mesh Tube(int sides, std::vector<Ring> rings, int bone = 0, float crowd = 0, Vec3 shift = {}) {
    const auto point = [&](size_t ring, int side) {
        // The remainder sends the corner after the last side back to exactly the first one. With a
        // turn of 1 instead of 0, rounding in the sine and cosine could leave a slit along the
        // tube.
        const float turn = static_cast<float>(side % sides) / static_cast<float>(sides);
        // With 14 sides and a crowd of 0.6, side 1 moves from 0.449 to about 0.19 radians from the
        // bottom, and the last side does the same from the other direction.
        const float angle = Tau * turn - crowd * std::sin(Tau * turn);
        return Vec3(rings[ring].X, 0, 0) + Vec3(0, -std::cos(angle), std::sin(angle)) * rings[ring].Radius + shift;
    };
    Mesh mesh;
    const auto add = [&](Vec3 a, Vec3 b, Vec3 c) {
        // Beside a ring of radius 0, one triangle of each quad has two corners in the tip and no
        // area. Dropping it leaves one triangle per side, which still closes that end.
        if (a == b || b == c || a == c)
            return;
        for (const Vec3 corner : {a, b, c}) {
            // The index is taken before the push, so it names the corner about to be added. An arm
            // of 12 sides gets 144 corners this way for 36 distinct points, which is why one
            // topology vertex has several engine ids.
            mesh.Triangles.push_back(mesh.VertexCount());
            mesh.Positions.push_back(corner);
        }
    };
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        for (int side = 0; side < sides; ++side) {
            add(point(ring, side), point(ring + 1, side), point(ring + 1, side + 1));
            add(point(ring, side), point(ring + 1, side + 1), point(ring, side + 1));
        }
    }
    // Normals tell the tubes apart after a weld: bone 0 gives a zero vector, bone 1 gives Up.
    mesh.Normals.assign(mesh.Positions.size(), Axis::Up * static_cast<float>(bone));
    mesh.BoneWeights.assign(mesh.Positions.size(), BoneWeight::Rigid(bone));
    // Both tubes get a bind pose for either bone, since a weld can give one tube the bone index of
    // the other.
    mesh.BindPoses.assign(2, Mat4{1});
    return mesh;
}

Mesh Arm(int sides, Vec3 shift = {}) {
    return Tube(sides, {{1, 0.1f}, {1.5f, 0.1f}, {2, 0.1f}}, 0, 0, shift);
}

Mesh Hand(int sides, float crowd = 0, Vec3 shift = {}) {
    return Tube(sides, {{2, 0.2f}, {2.1f, 0.2f}, {2.2f, 0}}, 1, crowd, shift);
}

// The joints move along with the tube, so that its loops are matched to the same joints wherever
// it stands. `shift` must be the one with which the mesh was built.
ModuleTopology Prepare(const Mesh& mesh, Vec3 shift = {}) {
    PerBodyModule<Vec3> joints = Joints;
    for (Vec3& joint : joints)
        joint += shift;
    return {mesh, joints, NoRotation, "tube"};
}

TEST(Topology, LoopsGiveTheTypeAndBothSidesOfASeamRunAlike) {
    const ModuleTopology arm = Prepare(Arm(12));
    const ModuleTopology hand = Prepare(Hand(12));
    EXPECT_EQ(arm.ModuleType(), RightArm);
    EXPECT_EQ(hand.ModuleType(), RightHand);
    EXPECT_EQ(arm.Vertices().size(), 36u);

    const EdgeLoop& cuff = *arm.GetSharedEdgeLoop(RightHand);
    const EdgeLoop& wrist = *hand.GetSharedEdgeLoop();
    ASSERT_EQ(cuff.Count(), 12);
    EXPECT_LT(Distance(cuff[0].Position, Vec3(2, -0.1f, 0)), 1e-5f);
    for (int i = 0; i < cuff.Count(); ++i) {
        // The radii differ, 0.1 against 0.2, so directions from the pivot are compared rather than
        // positions.
        EXPECT_LT(Angle(cuff[i].Position - cuff.Pivot, wrist[i].Position - wrist.Pivot), 0.1f) << i;
        // Neighbours along the loop are left out: what remains is one straight edge and one
        // diagonal into the next ring.
        EXPECT_EQ(cuff[i].Neighbours.size(), 2u);
    }
}

TEST(Topology, BordersThatAreTooSmallTooLongOrSecondAtTheirJointAreDropped) {
    LogCapture log;
    EXPECT_EQ(Prepare(Hand(11)).GetSharedEdgeLoop(), nullptr);
    EXPECT_EQ(Prepare(Hand(101)).GetSharedEdgeLoop(), nullptr);
    for (const float far : {1.7f, 2.4f}) {
        // Both open ends lie nearer to the joint at x = 2 than to the one at 1. The rings are
        // sorted by x, giving 1.7, 1.85, 2 and then 2, 2.2, 2.4, so the end at the joint must win
        // whether it comes last or first in the mesh.
        const ModuleTopology tube =
            Prepare(Tube(12, {{std::min(far, 2.0f), 1}, {(far + 2) / 2, 1}, {std::max(far, 2.0f), 1}}));
        EXPECT_FLOAT_EQ(tube.GetSharedEdgeLoop(RightHand)->Pivot.x, 2);
    }
    EXPECT_EQ(log.Warnings.size(), 2u);
}

TEST(Topology, ASkinnedExtensionGoesWithTheBodyPartItsMiddleLiesIn) {
    // Below the hips or above the neck first, then beyond either shoulder; what lies between is the torso's.
    for (const auto& [middle, type] : {std::pair(Vec3(1.5f, -6, 0), Legs),
                                       {Vec3(-1.5f, 6, 0), Head},
                                       {Vec3(1.5f, 4, 0), RightArm},
                                       {Vec3(-1.5f, -4, 0), LeftArm},
                                       {Vec3(0.9f, 4.9f, 0), Torso}}) {
        Mesh mesh;
        // No vertex lies at the middle itself, so the type has to come from the two points taken
        // together. The first two cases also lie beyond a shoulder, which shows that height
        // decides before width.
        mesh.Positions = {middle + Vec3(0, 0, 1), middle - Vec3(0, 0, 1)};
        EXPECT_EQ(SkinnedExtensionType(mesh, Joints, NoRotation), type) << EnumName(type);
    }
}

/// A hand welded to an arm of half its thickness.
struct Wrist {
    Wrist(int armSides, int handSides, bool keepsHandWeights = false, float crowd = 0, Vec3 shift = {})
        : ArmMesh(Arm(armSides, shift)), HandMesh(Hand(handSides, crowd, shift)), ArmShape(Prepare(ArmMesh, shift)),
          HandShape(Prepare(HandMesh, shift)) {
        ArmShape.SetUseOtherWeights(RightHand, keepsHandWeights);
        HandShape.SetUseOtherWeights(RightHand, keepsHandWeights);
        const std::vector<Handle<SceneObject>> bones(2, SceneObject::Create("Bone"));
        MeshWorker armChain;
        MeshWorker handChain;
        armChain.AttachToMesh(ArmShape, ArmMesh, bones, NoRotation);
        handChain.AttachToMesh(HandShape, HandMesh, bones, NoRotation);
        // The merge worker sits on the hand's chain and receives the arm's loop and slave worker.
        // The slave is given no loop of its own, so the arm's chain has to run after the hand's.
        handChain.AttachModifier<MergeLoopWorker>(&Cuff(), armChain.AttachModifier<SlaveLoopWorker>());
        handChain.ModifyMesh();
        armChain.ModifyMesh();
    }

    const EdgeLoop& Cuff() const { return *ArmShape.GetSharedEdgeLoop(RightHand); }
    const EdgeLoop& Own() const { return *HandShape.GetSharedEdgeLoop(); }

    TestEngine Engine;
    // Members are built in the order of their declaration, and each topology is made from its
    // mesh, so the meshes must stay above the shapes.
    Mesh ArmMesh;
    Mesh HandMesh;
    ModuleTopology ArmShape;
    ModuleTopology HandShape;
};

/// Whether a point is one of the loop's vertices, or half way between two of them.
bool LiesOn(Vec3 point, const EdgeLoop& loop, const Mesh& mesh) {
    for (int i = 0; i < loop.Count(); ++i) {
        const Vec3 corner = mesh.Positions[loop[i].EngineIds.back()];
        // The last pass asks for `loop[Count()]` and counts on the index wrapping round to the
        // first vertex. Any engine id of a vertex will do, as its corners share one place.
        const Vec3 middle = (corner + mesh.Positions[loop[i + 1].EngineIds.back()]) * 0.5f;
        if (Distance(point, corner) < 1e-5f || Distance(point, middle) < 1e-5f)
            return true;
    }
    return false;
}

TEST(Weld, EqualLoopsMeetHalfWayAndTheNextRingsFollowByHalf) {
    const Wrist wrist(12, 12);
    const auto radius = [](const Mesh& mesh, const SlimVertice& vertex) {
        return Length(mesh.Positions[vertex.EngineIds.back()] * Vec3(0, 1, 1));
    };
    EXPECT_NEAR(radius(wrist.HandMesh, wrist.Own()[3]), 0.15f, 1e-5f);
    EXPECT_NEAR(radius(wrist.ArmMesh, wrist.Cuff()[3]), 0.15f, 1e-5f);
    // The loops start at 0.2 and 0.1 and meet at 0.15, a move of 0.05 each. Half of that takes the
    // next rings to 0.175 and 0.125. The tolerance is wider here because a neighbour hangs on two
    // loop vertices and need not move straight along its radius.
    EXPECT_NEAR(radius(wrist.HandMesh, wrist.Own()[3].Neighbours[0]), 0.175f, 0.003f);
    EXPECT_NEAR(radius(wrist.ArmMesh, wrist.Cuff()[3].Neighbours[0]), 0.125f, 0.003f);
}

TEST(Weld, LoopsOfAnySizeCloseAndMoveAsOne) {
    // A crowded hand's shortest edges are its last and its first, so that its last vertex is skipped after the
    // arm's vertices have all been paired.
    for (const auto& [armSides, handSides, keeps, crowd] : {std::tuple(12, 12, false, 0.0f),
                                                            {12, 14, false, 0.0f},
                                                            {16, 12, false, 0.0f},
                                                            {12, 12, true, 0.0f},
                                                            {12, 14, true, 0.0f},
                                                            {12, 14, false, 0.6f}}) {
        SCOPED_TRACE(fmt::format("{} {} {} {}", armSides, handSides, keeps, crowd));
        const Wrist wrist(armSides, handSides, keeps, crowd);
        if (crowd > 0) {
            // Ranks 0 and 1 add up to 1 in either order. The two edges mirror each other, so
            // rounding may decide which comes first.
            ASSERT_EQ(wrist.Own().Vertices.back().SortIndex + wrist.Own()[0].SortIndex, 1);
        }
        for (const Vertice& vertex : wrist.Own().Vertices) {
            for (const int id : vertex.EngineIds) {
                EXPECT_TRUE(LiesOn(wrist.HandMesh.Positions[id], wrist.Cuff(), wrist.ArmMesh));
                EXPECT_EQ(wrist.HandMesh.BoneWeights[id], BoneWeight::Rigid(keeps ? 1 : 0));
                // The hand started with normals of Up, so zero shows that it has taken the arm's,
                // whichever weights are kept.
                EXPECT_EQ(wrist.HandMesh.Normals[id], Vec3(0));
            }
        }
        for (const Vertice& vertex : wrist.Cuff().Vertices) {
            EXPECT_TRUE(LiesOn(wrist.ArmMesh.Positions[vertex.EngineIds[0]], wrist.Own(), wrist.HandMesh));
            EXPECT_EQ(wrist.ArmMesh.BoneWeights[vertex.EngineIds[0]], BoneWeight::Rigid(keeps ? 1 : 0));
        }
    }
}

TEST(Weld, APairThatMeetsAtTheOriginCountsAsNoneForTheVerticesThatMetNobody) {
    // The crowded hand's last and first vertices meet nobody, and fold in between the pairs on either side.
    constexpr int HandSides = 14;
    const Wrist plain(12, HandSides, false, 0.6f);
    const auto position = [](const Wrist& wrist, int i) {
        return wrist.HandMesh.Positions[wrist.Own()[i].EngineIds[0]];
    };
    // Moving everything by the welded place of vertex 12 puts that pair at the origin and leaves
    // the shape of the weld as it was.
    const Wrist moved(12, HandSides, false, 0.6f, -position(plain, 12));
    ASSERT_EQ(moved.Own()[13].SortIndex + moved.Own()[0].SortIndex, 1);
    ASSERT_LT(Length(position(moved, 12)), 1e-5f);
    for (const int skipped : {13, 0}) {
        EXPECT_LT(Distance(position(plain, skipped), (position(plain, 12) + position(plain, 1)) * 0.5f), 1e-5f);
        // A position of zero is read as no pair, so the search goes one vertex further back, to
        // 11. In the unmoved weld the same vertices fold half way between 12 and 1.
        EXPECT_LT(Distance(position(moved, skipped), (position(moved, 11) + position(moved, 1)) * 0.5f), 1e-5f);
    }
}

TEST(Weld, WithoutALoopNothingChanges) {
    LogCapture log;
    Mesh mesh = Hand(12);
    const ModuleTopology hand = Prepare(mesh);
    // Declared before the chain so that it outlives the chain, whose merge worker is given this
    // slave.
    SlaveLoopWorker slave;
    MeshWorker chain;
    chain.AttachToMesh(hand, mesh, MeshData{mesh.Positions, mesh.Normals, mesh.BoneWeights, {}}, NoRotation);
    chain.AttachModifier<MergeLoopWorker>(nullptr, slave);
    EXPECT_EQ(chain.ModifyMesh().Positions, Hand(12).Positions);
    EXPECT_EQ(log.Errors, std::vector<std::string>{"No suitable loop found!"});
}

} // namespace
} // namespace halvorn
