#pragma once

#include "characters/assembly/ModuleTopology.h"
#include "engine/base/Handle.h"

#include <map>
#include <memory>

namespace halvorn {

class SceneObject;

/// Moves by the index of a mesh vertex.
using VerticeTranslations = std::map<int, Vec3>;

/// What the workers of one module edit.
struct MeshData {
    /// In the module's own space.
    std::vector<Vec3> Vertices;
    std::vector<Vec3> Normals;
    std::vector<BoneWeight> Weights;
    /// Where the bones put the first mesh vertex of each loop vertex, in the world.
    std::map<int, Vec3> BendedLoopVertices;

    /// Moves a mesh vertex, and its posed position by `posedTranslation`.
    void Move(int id, Vec3 translation, Vec3 posedTranslation);
    void Move(int id, Vec3 translation) { Move(id, translation, translation); }
};

/// What a chain of workers would do.
struct Modifications {
    halvorn::VerticeTranslations VerticeTranslations;
};

/// One link of the chain that edits a body module's mesh while a robot is built. The first link, which does nothing
/// itself, owns the rest, and all of them share one `MeshData`.
class MeshWorker {
public:
    MeshWorker() = default;
    virtual ~MeshWorker() = default;

    /// Points the chain at a module's own copy of its mesh, as these bones pose it now.
    void AttachToMesh(const ModuleTopology& module, Mesh& mesh, std::span<const Handle<SceneObject>> bones,
                      Quat rootRotation);
    void AttachToMesh(const ModuleTopology& module, Mesh& mesh, MeshData data, Quat rootRotation);

    /// Makes a worker at the end of the chain, which must already be attached to a mesh.
    template <class Worker, class... Args>
    Worker& AttachModifier(Args&&... args) {
        return static_cast<Worker&>(Append(std::make_unique<Worker>(std::forward<Args>(args)...)));
    }

    /// Runs the chain and writes the outcome into the mesh.
    Mesh& ModifyMesh();
    /// Runs the chain over other data.
    void ModifyMesh(MeshData& data);
    /// Not for a chain that holds a weld.
    Modifications GetCurrentModifications() const;

    MeshData& CurrentMeshData() const { return _target->Data; }

    static MeshData GetMeshData(const Mesh& mesh, std::span<const Handle<SceneObject>> bones,
                                std::span<const EdgeLoop> loops);
    static void SetMeshData(Mesh& mesh, const MeshData& data);

protected:
    virtual void Modify(MeshData&) {}
    virtual void Simulate(Modifications&) const {}

    const ModuleTopology& Module() const { return *_target->Module; }
    /// The world rotation of the module's skeleton root.
    Quat RootRotation() const { return _target->RootRotation; }

private:
    struct Target {
        const ModuleTopology* Module;
        Mesh* EngineMesh;
        MeshData Data;
        Quat RootRotation = NoRotation;
    };

    MeshWorker& Append(std::unique_ptr<MeshWorker> worker);

    std::unique_ptr<MeshWorker> _modifyChild;
    std::shared_ptr<Target> _target;
};

/// Moves a whole module.
class TranslateMeshWorker : public MeshWorker {
public:
    TranslateMeshWorker(Vec3 translation, Quat baseRotation) : _translation(translation), _baseRotation(baseRotation) {}

private:
    void Modify(MeshData& data) override;
    void Simulate(Modifications& modifications) const override;

    Vec3 _translation{};
    Quat _baseRotation = NoRotation;
};

/// Collects the moves that the welds of other modules ask of its own module, and makes them when its chain runs.
class SlaveLoopWorker : public MeshWorker {
public:
    /// `currentModifications` is what the workers before it will have done.
    explicit SlaveLoopWorker(Modifications currentModifications = {})
        : _currentModifications(std::move(currentModifications)) {}

    void AddVerticeTranslation(int id, Vec3 translation) { _verticeTranslations[id] += translation; }
    /// Where a loop vertex of its module will be, in the world, when this worker's turn comes.
    Vec3 GetModifiedTorsoPosition(const Vertice& vertex) const;

private:
    void Modify(MeshData& data) override;
    void Simulate(Modifications& modifications) const override;

    Modifications _currentModifications;
    VerticeTranslations _verticeTranslations;
};

} // namespace halvorn
