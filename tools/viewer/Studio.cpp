/*
 * Photographs models, animation clips and object templates for a contact sheet. Each Shoot first
 * turns its subject into plain meshes that already hold their pose or place, so that ShootOne can
 * draw them all alike, with one material and on a tiled floor. Still subjects go through
 * ShootAllRound, with a picture for each view; a clip gets a picture for each phase, all from the
 * first view.
 */
#include "viewer/Studio.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipFitting.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/models/Model.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "viewer/ContactSheet.h"

namespace halvorn {
namespace {

constexpr Color TileColors[] = {{0.25f, 0.27f, 0.3f}, {0.22f, 0.24f, 0.27f}};
constexpr int TilesToEachSide = 8;

Mesh TiledFloor(float height) {
    Mesh floor;
    for (int z = -TilesToEachSide; z < TilesToEachSide; ++z) {
        for (int x = -TilesToEachSide; x < TilesToEachSide; ++x) {
            Mesh tile = Mesh::Quad();
            tile.Transform(ComposeMatrix(Vec3(x, height, z), Euler(90, 0, 0)));
            // The lowest bit of x + z alternates below zero as well (-1 & 1 is 1), so the chequers
            // run on across the origin.
            tile.Colors.assign(tile.Positions.size(), TileColors[(x + z) & 1]);
            floor.Append(tile);
        }
    }
    return floor;
}

/// A copy without bones, in the pose of the matrices or, with none, at rest.
Mesh Posed(Mesh mesh, std::span<const Mat4> skin = {}) {
    for (size_t vertex = 0; !skin.empty() && vertex < mesh.BoneWeights.size(); ++vertex) {
        const BoneWeight& weight = mesh.BoneWeights[vertex];
        // The bones' matrices are summed by weight: 0.75 of A and 0.25 of B move the vertex by
        // 0.75 A + 0.25 B. Such a blend can change a normal's length, hence the normalising below.
        Mat4 matrix(0);
        for (size_t i = 0; i < weight.Bones.size(); ++i) {
            matrix += skin[weight.Bones[i]] * weight.Weights[i];
        }
        mesh.Positions[vertex] = TransformPoint(matrix, mesh.Positions[vertex]);
        mesh.Normals[vertex] = Normalized(TransformVector(matrix, mesh.Normals[vertex]));
    }
    // The pose is now in the vertices themselves, so the bone data have no more use.
    mesh.BoneWeights.clear();
    mesh.BindPoses.clear();
    mesh.MarkChanged();
    return mesh;
}

Bounds BoundsOf(std::span<const Mesh> meshes) {
    Bounds bounds;
    for (const Mesh& mesh : meshes) {
        bounds.Include(mesh.LocalBounds());
    }
    return bounds;
}

} // namespace

void Studio::Shoot(const Model& model) {
    const Mesh meshes[] = {Posed(*model.SharedMesh())};
    ShootAllRound(meshes, std::string(model.ShortName()));
}

void Studio::Shoot(const Model& model, const AnimationClip& clip) {
    ClipFitting fitting(clip, model.Bones());
    std::vector<Mat4> skin(model.Bones().Count());
    std::vector<Mesh> frames;
    // Of 4 frames, a looping clip shows 0, 0.25, 0.5 and 0.75, since phase 1 would repeat phase 0.
    // Any other clip shows 0.25 to 1, so that its final pose is seen.
    const auto phaseOf = [&](int frame) {
        return static_cast<float>(clip.IsLooping() ? frame : frame + 1) / static_cast<float>(_options.Frames);
    };
    for (int frame = 0; frame < _options.Frames; ++frame) {
        fitting.Skin(phaseOf(frame), skin);
        frames.push_back(Posed(*model.SharedMesh(), skin));
    }
    // All frames share one framing, so the camera stands still and the movement shows. With the
    // lower edge at 0, ShootOne also lays the floor at 0 each time.
    Bounds framed = BoundsOf(frames);
    framed.Min.y = 0;
    for (int frame = 0; frame < _options.Frames; ++frame) {
        ShootOne({&frames[frame], 1}, framed, 0, fmt::format("{} {:.2f}", clip.ShortName(), phaseOf(frame)));
    }
}

void Studio::Shoot(const ObjectTemplate& objects) {
    SceneObject& root = objects.Instantiate();
    std::vector<Mesh> meshes;
    for (const MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            meshes.push_back(skinned->PosedMesh());
        } else if (renderer->SharedMesh()) {
            // The mesh is copied before it is moved into place, as the renderer's own may be
            // shared.
            meshes.emplace_back(*renderer->SharedMesh()).Transform(renderer->Owner().WorldMatrix());
        }
    }
    // The meshes are copies, so the objects can be switched off before the pictures are taken.
    root.SetActive(false);
    ShootAllRound(meshes, std::string(objects.ShortName()));
}

void Studio::ShootAllRound(std::span<const Mesh> meshes, const std::string& caption) {
    int triangles = 0;
    for (const Mesh& mesh : meshes) {
        triangles += mesh.TriangleCount();
    }
    // A subject without triangles gets no picture.
    for (size_t view = 0; triangles > 0 && view < _options.Views.size(); ++view) {
        ShootOne(meshes, BoundsOf(meshes), view, fmt::format("{} ({})", caption, triangles));
    }
}

void Studio::ShootOne(std::span<const Mesh> meshes, const Bounds& framed, size_t view, std::string caption) {
    const Material* material = &GetAsset<Material>("materials/robot");
    // The floor sinks with what reaches below 0 but never rises: a lowest point of -0.5 puts it at
    // -0.5, while one of 0.3 leaves it at 0 and the subject hovering.
    const Mesh floor = TiledFloor(std::min(framed.Min.y, 0.0f));
    std::vector<DrawItem> items{{.Geometry = &floor, .Look = material}};
    for (const Mesh& mesh : meshes) {
        items.push_back({.Geometry = &mesh, .Look = material});
    }
    const auto [round, above] = _options.Views[view];
    // The half turn makes a view with both angles at 0 look against the forward axis, and so at
    // the front of a subject that faces along it.
    const View framing = View::Framing(framed, Euler(above, 180 + round, 0) * Axis::Forward);
    _sheet.Add(Graphics::Instance()->Photograph(items, framing, IVec2(_options.Size)), std::move(caption));
}

} // namespace halvorn
