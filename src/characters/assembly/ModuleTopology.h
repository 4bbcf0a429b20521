#pragma once

#include "data/enums/CharacterEnums.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Rotation.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace halvorn {

/// One value for each body module type.
template <class T>
struct PerBodyModule : std::array<T, BodyModuleTypeCount> {
    using std::array<T, BodyModuleTypeCount>::operator[];
    T& operator[](CharacterModuleType type) { return (*this)[static_cast<size_t>(type)]; }
    const T& operator[](CharacterModuleType type) const { return (*this)[static_cast<size_t>(type)]; }
};

/// All the vertices of a mesh that lie at one position.
struct SlimVertice {
    /// Its place among the module's unified vertices.
    int Index = 0;
    /// The mesh's vertices, in their order. The first stands for all.
    std::vector<int> EngineIds;
};

/// A unified vertex, with the normal and the weights of its first mesh vertex.
struct Vertice : SlimVertice {
    Vec3 Position{};
    Vec3 Normal{};
    halvorn::BoneWeight BoneWeight;
    /// Indexes of the module's edges, oldest first.
    std::vector<int> Edges;
    /// On a loop: its rank by the distance to its successor. The lowest are left out against a smaller loop.
    int SortIndex = 0;
    /// On a loop: the vertices beside it that are not on the loop.
    std::vector<SlimVertice> Neighbours;
};

/// The side that triangles share. It runs against the winding of the first of them, and a border has no other.
struct Edge {
    std::array<int, 2> VerticeIndexes{};
    /// The `Index` of each triangle.
    std::vector<int> Triangles;
};

struct Triangle {
    /// Where its first corner stands in the mesh's triangle list.
    int Index = 0;
    std::array<int, 3> Edges{};
};

/// An open border at which a module is welded to its neighbour. Both sides of a seam start at the same point and wind
/// the same way, so their vertices pair up in order.
struct EdgeLoop {
    std::vector<Vertice> Vertices;
    /// The centre of the box around it.
    Vec3 Pivot{};
    /// When both sides of a seam set it, the outer module's weights hold instead of the inner one's.
    bool UseOtherWeights = false;

    int Count() const { return static_cast<int>(Vertices.size()); }
    /// Goes round and round.
    const Vertice& operator[](int position) const { return Vertices[static_cast<size_t>(position % Count())]; }
};

/// How a body module's mesh hangs together, and where it is open. It is worked out once for each module.
class ModuleTopology {
public:
    /// `closestBones` has the joint at which each body module begins, in the space that `rootRotation` turns the mesh
    /// into. `name` is for the log.
    ModuleTopology(const Mesh& mesh, const PerBodyModule<Vec3>& closestBones, Quat rootRotation, std::string name);

    /// What its loops make it: one loop is a head, a hand or legs, two are an arm, and more a torso.
    CharacterModuleType ModuleType() const { return _moduleType; }
    const std::string& Name() const { return _name; }
    std::span<const Vertice> Vertices() const { return _vertices; }
    std::span<const Edge> Edges() const { return _edges; }
    std::span<const Triangle> Triangles() const { return _triangles; }

    /// By joint. Where there is no seam, the loop is empty.
    const PerBodyModule<EdgeLoop>& ModuleEdgeLoop() const { return _edgeLoops; }
    /// The loop at a joint, or null.
    const EdgeLoop* GetSharedEdgeLoop(CharacterModuleType joint) const;
    /// The first loop in the order of the joints, or null.
    const EdgeLoop* GetSharedEdgeLoop() const;
    void SetUseOtherWeights(CharacterModuleType joint, bool isUsed) { _edgeLoops[joint].UseOtherWeights = isUsed; }

    /// The nearest joint; the torso has none of its own.
    CharacterModuleType GetClosestType(Vec3 position) const;

private:
    /// Gives each mesh vertex's unified one.
    std::vector<int> BuildUnifiedVerticeDict(const Mesh& mesh);
    void BuildEdgesTris(const Mesh& mesh, std::span<const int> unified);
    int BuildEdge(int first, int second);
    void FindLocalEdgeLoops();
    void StoreLoop(std::span<const int> indexes);
    void SortEdgeLoop(EdgeLoop& loop, CharacterModuleType joint) const;
    void FindNeighbours(EdgeLoop& loop) const;

    std::string _name;
    PerBodyModule<Vec3> _closestBones;
    Quat _rootRotation = NoRotation;
    CharacterModuleType _moduleType = CharacterModuleType::Torso;
    std::vector<Vertice> _vertices;
    std::vector<Edge> _edges;
    std::vector<Triangle> _triangles;
    PerBodyModule<EdgeLoop> _edgeLoops;
};

/// The body module that a skinned extension lies on, judged by the mean of its vertices.
CharacterModuleType SkinnedExtensionType(const Mesh& mesh, const PerBodyModule<Vec3>& closestBones, Quat rootRotation);

} // namespace halvorn
