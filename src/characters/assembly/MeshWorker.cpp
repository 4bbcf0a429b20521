/*
 * Runs a chain of edits over one module's mesh. Attaching copies the mesh into working data that
 * the whole chain shares, each worker then changes that data in the order it was appended, and the
 * result goes back to the mesh once at the end. Beside the raw vertices, the data tracks where the
 * loop vertices stand in the posed world, which is what lets seams of different modules be
 * compared.
 */
#include "characters/assembly/MeshWorker.h"

#include "engine/scene/SceneObject.h"

namespace halvorn {

void MeshData::Move(int id, Vec3 translation, Vec3 posedTranslation) {
    Vertices[id] += translation;
    if (const auto posed = BendedLoopVertices.find(id); posed != BendedLoopVertices.end())
        posed->second += posedTranslation;
}

void MeshWorker::AttachToMesh(const ModuleTopology& module, Mesh& mesh, std::span<const Handle<SceneObject>> bones,
                              Quat rootRotation) {
    // The posed positions are taken from the bones here and do not follow later bone moves, so the
    // skeleton must already be in place.
    AttachToMesh(module, mesh, GetMeshData(mesh, bones, module.ModuleEdgeLoop()), rootRotation);
}

void MeshWorker::AttachToMesh(const ModuleTopology& module, Mesh& mesh, MeshData data, Quat rootRotation) {
    const auto target = std::make_shared<Target>(Target{&module, &mesh, std::move(data), rootRotation});
    for (MeshWorker* worker = this; worker; worker = worker->_modifyChild.get())
        worker->_target = target;
}

MeshWorker& MeshWorker::Append(std::unique_ptr<MeshWorker> worker) {
    if (_modifyChild)
        return _modifyChild->Append(std::move(worker));
    // A worker added after attaching joins the same data at once; one added before gets it when
    // the chain is attached.
    worker->_target = _target;
    _modifyChild = std::move(worker);
    return *_modifyChild;
}

Mesh& MeshWorker::ModifyMesh() {
    ModifyMesh(_target->Data);
    SetMeshData(*_target->EngineMesh, _target->Data);
    return *_target->EngineMesh;
}

void MeshWorker::ModifyMesh(MeshData& data) {
    for (MeshWorker* worker = this; worker; worker = worker->_modifyChild.get())
        worker->Modify(data);
}

Modifications MeshWorker::GetCurrentModifications() const {
    Modifications modifications;
    // Simulating needs the working data, so attach first. A weld on the chain throws here, so the
    // snapshot has to be taken before one is appended.
    for (const MeshWorker* worker = this; worker; worker = worker->_modifyChild.get())
        worker->Simulate(modifications);
    return modifications;
}

MeshData MeshWorker::GetMeshData(const Mesh& mesh, std::span<const Handle<SceneObject>> bones,
                                 std::span<const EdgeLoop> loops) {
    MeshData data{mesh.Positions, mesh.Normals, mesh.BoneWeights, {}};
    for (const EdgeLoop& loop : loops) {
        for (const Vertice& vertex : loop.Vertices) {
            // The first id stands for all mesh vertices that share this loop vertex, so only that
            // id has a posed position.
            const int id = vertex.EngineIds.front();
            const BoneWeight& weight = mesh.BoneWeights[id];
            Mat4 skin{0};
            for (size_t i = 0; i < weight.Bones.size(); ++i)
                skin += bones[weight.Bones[i]]->WorldMatrix() * mesh.BindPoses[weight.Bones[i]] * weight.Weights[i];
            data.BendedLoopVertices.try_emplace(id, TransformPoint(skin, mesh.Positions[id]));
        }
    }
    return data;
}

void MeshWorker::SetMeshData(Mesh& mesh, const MeshData& data) {
    mesh.Positions = data.Vertices;
    mesh.BoneWeights = data.Weights;
    mesh.Normals = data.Normals;
    mesh.MarkChanged();
}

void TranslateMeshWorker::Modify(MeshData& data) {
    for (Vec3& vertex : data.Vertices)
        vertex += _translation;
    // The translation is in the module's own axes while posed positions are in world space, hence
    // the rotation.
    for (auto& [id, posed] : data.BendedLoopVertices)
        posed += _baseRotation * _translation;
}

void TranslateMeshWorker::Simulate(Modifications& modifications) const {
    for (int id = 0; id < std::ssize(CurrentMeshData().Vertices); ++id)
        modifications.VerticeTranslations[id] += _translation;
}

Vec3 SlaveLoopWorker::GetModifiedTorsoPosition(const Vertice& vertex) const {
    const int id = vertex.EngineIds.front();
    const auto& earlier = _currentModifications.VerticeTranslations;
    // Moves still queued in this worker are not counted: a vertex at x = 2 with a queued move of
    // -1 still reads 2. The vertex must lie on one of the module's loops, or at() throws.
    return CurrentMeshData().BendedLoopVertices.at(id) + (earlier.contains(id) ? earlier.at(id) : Vec3(0));
}

void SlaveLoopWorker::Modify(MeshData& data) {
    for (const auto& [id, translation] : _verticeTranslations)
        data.Move(id, translation);
}

void SlaveLoopWorker::Simulate(Modifications& modifications) const {
    for (const auto& [id, translation] : _verticeTranslations)
        modifications.VerticeTranslations[id] += translation;
}

} // namespace halvorn
