/*
 * Places meshes in the world and turns them into draw items. A plain renderer uses its owner's
 * matrix alone; a skinned one adds a matrix for each bind pose, and falls back on the plain way
 * when its mesh or bones are missing. Drawing and posing share ComputeSkin, so a posed copy
 * follows the same bones as the picture.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/assets/Fields.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/scene/SceneObject.h"

namespace halvorn {

Mesh MeshRenderer::PosedMesh() const {
    Mesh posed = _mesh ? *_mesh : Mesh();
    // The result already stands in world space, so it must not be skinned again.
    posed.BoneWeights.clear();
    posed.BindPoses.clear();
    posed.Transform(Owner().WorldMatrix());
    return posed;
}

Bounds MeshRenderer::WorldBounds() const {
    return _mesh ? _mesh->LocalBounds().Transformed(Owner().WorldMatrix()) : Bounds{};
}

std::optional<DrawItem> MeshRenderer::Prepare(const View& view) {
    if (!_mesh || !view.MaySee(_mesh->LocalBounds(), Owner().WorldMatrix()))
        return std::nullopt;
    // The item gets a bare pointer, so the renderer must hold on to the mesh until the item has
    // been used.
    return DrawItem{_mesh.get(), SharedMaterial(), Owner().WorldMatrix()};
}

void MeshRenderer::UploadAhead() const {
    if (_mesh)
        Graphics::Instance()->Upload(*_mesh);
}

void SquareRenderer::Settings::Describe(Fields& fields) {
    fields("material", Look);
}

SquareRenderer::SquareRenderer(const Settings& settings) {
    SetMesh(std::make_shared<Mesh>(Mesh::Quad()));
    SetMaterial(settings.Look);
}

bool SkinnedMeshRenderer::IsSkinned() const {
    return SharedMesh() && !SharedMesh()->BindPoses.empty() && !SharedMesh()->BoneWeights.empty() && !_bones.empty();
}

// Set the mesh first if it has more bind poses than there are bones here, as only a mesh already
// present is counted.
void SkinnedMeshRenderer::SetBones(std::vector<Handle<SceneObject>> bones) {
    _bones = std::move(bones);
    // Sized now, so that the first frame in which it is drawn asks for no memory.
    _skin.reserve(std::max(_bones.size(), SharedMesh() ? SharedMesh()->BindPoses.size() : 0));
}

void SkinnedMeshRenderer::ComputeSkin(std::vector<Mat4>& skin) const {
    const std::vector<Mat4>& bindPoses = SharedMesh()->BindPoses;
    // A scale of zero sends every point to the owner's position, so triangles that hang wholly on
    // missing bones shrink to nothing.
    const Mat4 collapsed = ComposeMatrix(Owner().Position(), NoRotation, Vec3(0));
    skin.resize(bindPoses.size());
    // The bind pose leads from the mesh into the bone's space, and the bone's matrix from there
    // into the world. Bones beyond the bind poses are ignored.
    for (size_t i = 0; i < skin.size(); ++i)
        skin[i] = i < _bones.size() && _bones[i] ? _bones[i]->WorldMatrix() * bindPoses[i] : collapsed;
}

Mesh SkinnedMeshRenderer::PosedMesh() const {
    if (!IsSkinned())
        return MeshRenderer::PosedMesh();
    std::vector<Mat4> skin;
    ComputeSkin(skin);
    Mesh posed = *SharedMesh();
    // Throws on bad lists or bone indexes, which the loop below uses unchecked.
    posed.Validate();
    for (size_t vertex = 0; vertex < posed.Positions.size(); ++vertex) {
        const BoneWeight& weight = posed.BoneWeights[vertex];
        // Weights of 0.75 on a resting bone and 0.25 on one that moved 4 units move the vertex by
        // 1.
        Mat4 blend(0);
        for (size_t i = 0; i < weight.Bones.size(); ++i)
            if (weight.Weights[i] > 0)
                blend += skin[weight.Bones[i]] * weight.Weights[i];
        posed.Positions[vertex] = TransformPoint(blend, posed.Positions[vertex]);
        if (!posed.Normals.empty())
            posed.Normals[vertex] = Normalized(TransformVector(blend, posed.Normals[vertex]));
    }
    posed.BoneWeights.clear();
    posed.BindPoses.clear();
    // The copy brought along the shared mesh's cached box, which would otherwise pass for the
    // posed one.
    posed.MarkChanged();
    return posed;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    // The posed mesh is already in world space, so its local box is the world box. Each call poses
    // a whole copy.
    return PosedMesh().LocalBounds();
}

std::optional<DrawItem> SkinnedMeshRenderer::Prepare(const View& view) {
    if (!IsSkinned())
        return MeshRenderer::Prepare(view);
    // Bones may wander far from the object, as drones do, and skinned meshes are few: none is culled.
    ComputeSkin(_skin);
    return DrawItem{SharedMesh().get(), SharedMaterial(), Owner().WorldMatrix(), _skin};
}

} // namespace halvorn
