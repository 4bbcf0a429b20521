/*
 * Joins a prop's separate meshes into one and, at reduced quality, thins it out and drops the
 * faces that look away from the camera. Bake takes one of two paths: a prop with moving parts
 * keeps its objects and gets a skinned mesh at full detail, while a still one gets a plain mesh
 * that Reduce may shrink. Merge then joins the results of several bakes in one renderer.
 */
#include "levels/props/PropBaker.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshCombiner.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "levels/floor/MapGenerator.h"
#include "levels/props/DefenseTurret.h"

namespace halvorn {
namespace {

/// Added to the quality setting, so that the lowest one still leaves something to see.
constexpr float QualityBias = 0.01f;

bool HasMovingParts(SceneObject& prop) {
    return prop.GetComponentInChildren<SkinnedMeshRenderer>() || prop.GetComponent<DefenseTurret>();
}

// The inverse world matrix brings the result into the space of the object that will draw it;
// without it, that object's own transform would be applied twice.
Mesh CombineInto(const SceneObject& space, std::span<MeshRenderer* const> sources) {
    return CombineMeshes(sources, glm::inverse(space.WorldMatrix()));
}

// Keeps a triangle by its mean corner normal. With a limit of -0.1 and a view straight down, a top
// face gives -1 and stays, while an upright wall gives 0 and goes.
void RemoveFacesTurnedAway(Mesh& mesh, Vec3 viewDirection, float limit) {
    std::vector<int> kept;
    for (size_t first = 0; first < mesh.Triangles.size(); first += 3) {
        const std::span<const int> corners(&mesh.Triangles[first], 3);
        const Vec3 normal = (mesh.Normals[corners[0]] + mesh.Normals[corners[1]] + mesh.Normals[corners[2]]) / 3.f;
        if (Dot(normal, viewDirection) <= limit)
            kept.insert(kept.end(), corners.begin(), corners.end());
    }
    mesh.Triangles = std::move(kept);
    mesh.RemoveUnusedVertices();
}

} // namespace

void PropsSettings::Describe(Fields& fields) {
    FIELD(Dot).Range(-1, 1);
    fields("protectBoundary", Reduction.ProtectBoundary);
    fields("protectDetail", Reduction.ProtectDetail);
    FIELD(ProtectSymmetry);
    fields("protectNormal", Reduction.ProtectNormal);
    fields("protectShape", Reduction.ProtectShape);
    FIELD(UseDetailMap);
    fields("detailBoost", Reduction.DetailBoost).Min(0);
}

MeshRenderer* PropBaker::Bake(SceneObject& prop, float quality, Vec3 viewDirection) const {
    const std::vector<MeshRenderer*> sources = prop.GetComponentsInChildren<MeshRenderer>();
    if (sources.empty() || !sources.front()->SharedMaterial())
        return nullptr;
    const Material& material = *sources.front()->SharedMaterial();

    // Nothing is taken from the prop until its replacement exists, so one that fails to bake stays as it was.
    const bool isMoving = HasMovingParts(prop);
    MeshRenderer* baked = nullptr;
    if (isMoving) {
        CombinedMesh combined = CombineSkinned(sources, material);
        auto& renderer = prop.CreateChild("Baked").AddComponent<SkinnedMeshRenderer>();
        renderer.SetMesh(std::move(combined.Geometry));
        renderer.SetBones(std::move(combined.Bones));
        baked = &renderer;
    } else {
        auto mesh = std::make_shared<Mesh>(CombineInto(prop, sources));
        // The mesh is in the prop's space, so the world's view direction is turned into it before
        // normals are compared.
        if (quality < 1)
            *mesh = Reduce(*mesh, quality, Inverse(prop.Rotation()) * viewDirection);
        baked = &prop.CreateChild("Baked").AddComponent<MeshRenderer>();
        baked->SetMesh(std::move(mesh));
    }
    baked->SetMaterial(&material);
    baked->Owner().SetLayer(PropLayer);

    // A moving prop loses just its old renderers, since its objects may serve as bones or turret
    // parts. For a still one the child objects go too, but the prop itself must stay, as it
    // carries the new child.
    for (MeshRenderer* source : sources) {
        if (isMoving || &source->Owner() == &prop)
            source->Destroy();
        else
            source->Owner().Destroy();
    }
    return baked;
}

MeshRenderer& PropBaker::Merge(std::span<MeshRenderer* const> props, SceneObject& baker) {
    auto* renderer = baker.GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = &baker.AddComponent<MeshRenderer>();
    // A material set on the baker wins; otherwise the first prop lends its own, so the span must
    // not be empty.
    if (!renderer->SharedMaterial())
        renderer->SetMaterial(props.front()->SharedMaterial());
    renderer->SetMesh(std::make_shared<Mesh>(CombineInto(baker, props)));
    baker.SetLayer(PropLayer);
    return *renderer;
}

void PropBaker::UseFloorMappedMaterial(MeshRenderer& renderer) {
    const Material* original = renderer.SharedMaterial();
    const MapGenerator* floor = MapGenerator::Instance();
    if (!floor || !original->HasProperty("_FloorMap"))
        return;

    std::shared_ptr<Material>& copy = _materials[original];
    if (!copy) {
        copy = original->Copy();
        copy->SetTexture("_FloorMap", floor->HeightMap());
        // A width of 200 and a scale of 0.5 give 0.01, the inverse of the floor's 100 units.
        copy->SetFloat("_FloorScaleX", 1 / static_cast<float>(floor->Width()) / floor->Scale());
        copy->SetFloat("_FloorScaleZ", 1 / static_cast<float>(floor->Height()) / floor->Scale());
        copy->SetFloat("_FloorMaxHeight", floor->MaxFloorHeight());
    }
    renderer.SetMaterial(copy);
}

Mesh PropBaker::Reduce(const Mesh& mesh, float quality, Vec3 localViewDirection) const {
    try {
        // Quality 0.5 becomes 0.51, and 0.995 is clamped to 1.
        Mesh reduced = SimplifyMesh(mesh, Clamp01(quality + QualityBias), _settings.Reduction);
        // The face test reads vertex normals, so they must match the simplified mesh first.
        reduced.RecalculateNormals();
        RemoveFacesTurnedAway(reduced, localViewDirection, _settings.Dot);
        reduced.RecalculateNormals();
        return reduced;
    } catch (const std::exception&) {
        Log::Error("Exception on reducing mesh!");
        return mesh;
    }
}

} // namespace halvorn
