/*
 * Turns a triangle mesh into a graph of unified vertices and edges, finds its open borders and
 * sorts each one so that it can be welded to a neighbour. Each step builds on the one before:
 * vertices are merged by position, triangles then share edges, and an edge with a single triangle
 * marks a border. Walks along the border vertices give loops, and each loop goes to the nearest
 * joint. Only when all loops are placed are they put in order, ranked and given their neighbours.
 */
#include "characters/assembly/ModuleTopology.h"

#include "core/utils/ExtensionMethods.h"
#include "data/collectables/ModuleData.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace halvorn {
namespace {

using Type = CharacterModuleType;

constexpr int MinimumLoopSize = CharacterModuleData::EdgeLoopSizeConstraints.x;
// Counts the steps of a walk, dead ends included, so it limits the search as well as the size of
// the loop.
constexpr int WalkBudget = CharacterModuleData::EdgeLoopSizeConstraints.y;

/// What the loop at each joint winds about.
constexpr PerBodyModule<Vec3> Axes{{Axis::Up, Axis::Up, Axis::Left, Axis::Left, Axis::Left, Axis::Left, Axis::Down}};

bool Contains(std::span<const int> indexes, int index) {
    return std::ranges::find(indexes, index) != indexes.end();
}

const Vertice* FindOnLoop(const EdgeLoop& loop, int index) {
    const auto vertex = std::ranges::find(loop.Vertices, index, &Vertice::Index);
    return vertex == loop.Vertices.end() ? nullptr : &*vertex;
}

/// One attempt to walk along border vertices from a start back to it.
class BorderWalk {
public:
    // Keeps only a view of the candidates, so they must not change while the walk runs. `Closes`
    // is for one call, because the steps are not cleared.
    BorderWalk(const ModuleTopology& topology, std::span<const int> candidates, int start)
        : _topology(topology), _candidates(candidates), _start(start) {}

    bool Closes() { return WalkFrom(_start); }
    /// Every vertex stepped on, dead ends included. The start comes last.
    std::span<const int> Loop() const { return _loop; }

private:
    // Follows edges only from their first vertex to their second, which keeps the walk going one
    // way round. A lone triangle with corners 0, 1, 2 has the edges 1-0, 2-1 and 0-2, so a walk
    // from 1 steps on 0, 2 and 1. Vertices already stepped on are skipped, except the start, so
    // the search ends.
    bool WalkFrom(int current) {
        for (const int edge : _topology.Vertices()[current].Edges) {
            const auto [from, next] = _topology.Edges()[edge].VerticeIndexes;
            if (from != current || !Contains(_candidates, next) || (next != _start && Contains(_loop, next)))
                continue;
            _loop.push_back(next);
            // Tested before the start is recognised, so a loop of exactly `WalkBudget` steps still
            // closes and one step more fails.
            if (std::ssize(_loop) > WalkBudget)
                return false;
            if (next == _start || WalkFrom(next))
                return true;
        }
        return false;
    }

    const ModuleTopology& _topology;
    std::span<const int> _candidates;
    int _start;
    std::vector<int> _loop;
};

// The middle of the box, unlike a mean, is not pulled towards a side where the vertices lie closer
// together.
Vec3 CalculatePivot(const EdgeLoop& loop) {
    Bounds bounds;
    for (const Vertice& vertex : loop.Vertices)
        bounds.Include(vertex.Position);
    return bounds.Center();
}

/// The vertex below the pivot that is most nearly in line with it.
const Vertice& StartOf(const EdgeLoop& loop, Type joint) {
    // Head and legs compare the offset along x, the other joints along z. If no vertex lies below
    // the pivot, the first one is kept.
    const int sideways = joint == Type::Head || joint == Type::Legs ? 0 : 2;
    const Vertice* start = &loop[0];
    float smallest = FloatMax;
    for (const Vertice& vertex : loop.Vertices) {
        const Vec3 offset = vertex.Position - loop.Pivot;
        if (offset.y < 0 && std::abs(offset[sideways]) < smallest) {
            smallest = std::abs(offset[sideways]);
            start = &vertex;
        }
    }
    return *start;
}

/// In degrees.
float WindingOf(const EdgeLoop& loop, Vec3 axis) {
    // The index wraps, so the last step leads back to the first vertex. One full turn about the
    // pivot adds up to about 360 or -360, and the caller uses only the sign.
    float winding = 0;
    for (int i = 0; i < loop.Count(); ++i)
        winding += SignedAngle(loop[i].Position - loop.Pivot, loop[i + 1].Position - loop.Pivot, axis);
    return winding;
}

// Needs the final order of the loop, since it measures to the next vertex. Gaps of 3, 1 and 2 give
// the ranks 2, 0 and 1. Equal gaps are ranked in loop order, so the result is repeatable.
void CalculateDistanceSortOrder(EdgeLoop& loop) {
    std::vector<int> positions(loop.Vertices.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::ranges::stable_sort(positions, {}, [&](int i) { return Distance(loop[i].Position, loop[i + 1].Position); });
    for (int rank = 0; rank < loop.Count(); ++rank)
        loop.Vertices[positions[rank]].SortIndex = rank;
}

// Asked again after each loop is stored. A left arm whose hand loop comes first is a left hand,
// and then a left arm at the second loop. With two loops, a latest joint that is on neither arm
// leaves the type as it was, until a third loop makes it a torso.
Type ModuleTypeAfter(Type latestJoint, int loopCount, Type before) {
    if (loopCount != 2)
        return loopCount == 1 ? latestJoint : Type::Torso;
    if (latestJoint == Type::LeftArm || latestJoint == Type::LeftHand)
        return Type::LeftArm;
    return latestJoint == Type::RightArm || latestJoint == Type::RightHand ? Type::RightArm : before;
}

} // namespace

ModuleTopology::ModuleTopology(const Mesh& mesh, const PerBodyModule<Vec3>& closestBones, Quat rootRotation,
                               std::string name)
    : _name(std::move(name)), _closestBones(closestBones), _rootRotation(rootRotation) {
    // The inner call fills `_vertices` before the edges are built, which refer to those vertices
    // by index.
    BuildEdgesTris(mesh, BuildUnifiedVerticeDict(mesh));
    FindLocalEdgeLoops();
    for (int joint = 0; joint < BodyModuleTypeCount; ++joint) {
        if (EdgeLoop& loop = _edgeLoops[joint]; loop.Count() > 0) {
            SortEdgeLoop(loop, static_cast<Type>(joint));
            CalculateDistanceSortOrder(loop);
            FindNeighbours(loop);
        }
    }
}

const EdgeLoop* ModuleTopology::GetSharedEdgeLoop(CharacterModuleType joint) const {
    return _edgeLoops[joint].Count() > 0 ? &_edgeLoops[joint] : nullptr;
}

const EdgeLoop* ModuleTopology::GetSharedEdgeLoop() const {
    // The count serves as the condition: any number but 0 is true, so empty loops are passed over.
    const auto loop = std::ranges::find_if(_edgeLoops, &EdgeLoop::Count);
    return loop == _edgeLoops.end() ? nullptr : &*loop;
}

// The position must be in the space of the joints. The torso's entry is skipped even if it is the
// nearest, and on a tie the earlier joint wins.
CharacterModuleType ModuleTopology::GetClosestType(Vec3 position) const {
    Type closest = Type::Torso;
    float smallest = FloatMax;
    for (int joint = 0; joint < BodyModuleTypeCount; ++joint) {
        const float distance = DistanceSquared(_closestBones[joint], position);
        if (joint != ToIndex(Type::Torso) && distance < smallest) {
            smallest = distance;
            closest = static_cast<Type>(joint);
        }
    }
    return closest;
}

// Meshes repeat a vertex where normals or texture coordinates differ, and without merging, such a
// split would look like an open border. Positions must be exactly equal. Three mesh vertices at A,
// B and A give 0, 1, 0, and the first unified vertex lists the mesh vertices 0 and 2.
std::vector<int> ModuleTopology::BuildUnifiedVerticeDict(const Mesh& mesh) {
    std::map<std::array<float, 3>, int> indexAt;
    std::vector<int> unified;
    for (int id = 0; id < mesh.VertexCount(); ++id) {
        const Vec3 position = mesh.Positions[id];
        const auto [entry, isNew] = indexAt.try_emplace({position.x, position.y, position.z}, _vertices.size());
        if (isNew) {
            Vertice& vertex = _vertices.emplace_back();
            vertex.Index = entry->second;
            vertex.Position = position;
            vertex.Normal = mesh.Normals.at(id);
            vertex.BoneWeight = mesh.BoneWeights.at(id);
        }
        _vertices[entry->second].EngineIds.push_back(id);
        unified.push_back(entry->second);
    }
    return unified;
}

void ModuleTopology::BuildEdgesTris(const Mesh& mesh, std::span<const int> unified) {
    for (int first = 0; first < std::ssize(mesh.Triangles); first += 3) {
        Triangle& triangle = _triangles.emplace_back(Triangle{.Index = first});
        const auto corner = [&](int k) { return unified[mesh.Triangles[first + k % 3]]; };
        for (int k = 0; k < 3; ++k) {
            // The corners are passed in reverse, which gives a new edge its direction against the
            // winding. An edge found again keeps the direction from its first triangle.
            triangle.Edges[k] = BuildEdge(corner(k + 1), corner(k));
            _edges[triangle.Edges[k]].Triangles.push_back(first);
        }
    }
}

int ModuleTopology::BuildEdge(int first, int second) {
    const auto coincide = [&](int a, int b) {
        return DistanceSquared(_vertices[a].Position, _vertices[b].Position) < Square(NoLength);
    };
    // Looking at one end is enough, as each edge is listed at both. Either direction matches,
    // because two neighbouring triangles with the same winding run along their shared side in
    // opposite ways.
    for (const int edge : _vertices[first].Edges) {
        const auto [a, b] = _edges[edge].VerticeIndexes;
        if ((coincide(a, first) && coincide(b, second)) || (coincide(a, second) && coincide(b, first)))
            return edge;
    }
    const int edge = static_cast<int>(_edges.size());
    _edges.emplace_back().VerticeIndexes = {first, second};
    _vertices[first].Edges.push_back(edge);
    _vertices[second].Edges.push_back(edge);
    return edge;
}

void ModuleTopology::FindLocalEdgeLoops() {
    std::vector<int> candidates;
    for (const Edge& edge : _edges)
        for (const int vertex : edge.VerticeIndexes)
            if (edge.Triangles.size() == 1 && !Contains(candidates, vertex))
                candidates.push_back(vertex);

    // Each round removes at least the start, so this ends. A closed walk takes out everything it
    // stepped on, while a failed or too short one drops only its start and leaves the rest for
    // other attempts.
    while (!candidates.empty()) {
        BorderWalk walk(*this, candidates, candidates.back());
        if (walk.Closes() && std::ssize(walk.Loop()) >= MinimumLoopSize) {
            StoreLoop(walk.Loop());
            std::erase_if(candidates, [&](int vertex) { return Contains(walk.Loop(), vertex); });
        } else {
            candidates.pop_back();
        }
    }
}

// The loop gets copies of the vertices, so ranks and neighbours set later exist only there. The
// edges must be complete by now, since they are copied too.
void ModuleTopology::StoreLoop(std::span<const int> indexes) {
    EdgeLoop loop;
    for (const int index : indexes)
        loop.Vertices.push_back(_vertices[index]);
    loop.Pivot = CalculatePivot(loop);

    const Type joint = GetClosestType(_rootRotation * loop.Pivot);
    const auto distanceOf = [&](const EdgeLoop& l) { return Distance(_rootRotation * l.Pivot, _closestBones[joint]); };
    const EdgeLoop* rival = GetSharedEdgeLoop(joint);
    if (rival)
        Log::Warning("More than one edge loop of type {} found for {}. Discarding edge loop which pivot is more far "
                     "away from the root bone. Please check the results. {}",
                     EnumName(joint), _name, loop.Count());
    // On equal distance the loop already stored stays. The pivot is rotated only for comparing and
    // is stored in the mesh's own space.
    if (!rival || distanceOf(loop) < distanceOf(*rival))
        _edgeLoops[joint] = std::move(loop);
    const auto loopCount = static_cast<int>(std::ranges::count_if(_edgeLoops, &EdgeLoop::Count));
    _moduleType = ModuleTypeAfter(joint, loopCount, _moduleType);
}

void ModuleTopology::SortEdgeLoop(EdgeLoop& loop, CharacterModuleType joint) const {
    const auto successorOf = [&](const Vertice& vertex) -> const Vertice* {
        for (const int edge : vertex.Edges)
            if (const auto [from, to] = _edges[edge].VerticeIndexes; from == vertex.Index && FindOnLoop(loop, to))
                return FindOnLoop(loop, to);
        return nullptr;
    };
    // Rebuilt by following edges from the chosen start, because the walk began at an arbitrary
    // vertex and may hold dead ends. The pointers lead into the loop, so it is replaced only at
    // the end.
    std::vector<Vertice> sorted;
    for (const Vertice* vertex = &StartOf(loop, joint); std::ssize(sorted) < loop.Count() && successorOf(*vertex);
         vertex = successorOf(*vertex))
        sorted.push_back(*vertex);
    // A loop without a usable start ends up empty, which counts as no seam at that joint.
    // Otherwise a loop that winds the wrong way about its joint's axis is reversed behind its
    // first vertex: 0 1 2 3 becomes 0 3 2 1, so the start stays in place.
    if (sorted.empty())
        Log::Error("No vertice selected in edge loop of type {}  {}", EnumName(joint), _name);
    else if (WindingOf(loop, Axes[joint]) < 0)
        std::reverse(sorted.begin() + 1, sorted.end());
    loop.Vertices = std::move(sorted);
}

// Runs on the finished loop, since whatever is not on it counts as a neighbour. Only the index and
// the mesh vertices are kept of each, and none is listed twice for the same vertex.
void ModuleTopology::FindNeighbours(EdgeLoop& loop) const {
    for (Vertice& vertex : loop.Vertices)
        for (const int edge : vertex.Edges)
            for (const int other : _edges[edge].VerticeIndexes)
                if (!FindOnLoop(loop, other) && std::ranges::count(vertex.Neighbours, other, &SlimVertice::Index) == 0)
                    vertex.Neighbours.push_back(_vertices[other]);
}

// Height is tested before the sides, so a mean that is both below the legs joint and beyond an arm
// gives the legs. A mean exactly level with a joint is not past it. Hands are not told apart from
// arms.
CharacterModuleType SkinnedExtensionType(const Mesh& mesh, const PerBodyModule<Vec3>& closestBones, Quat rootRotation) {
    const Vec3 centre = rootRotation * ExtensionMethods::GetAverage(mesh.Positions);
    if (centre.y < closestBones[Type::Legs].y)
        return Type::Legs;
    if (centre.y > closestBones[Type::Head].y)
        return Type::Head;
    if (centre.x > closestBones[Type::RightArm].x)
        return Type::RightArm;
    return centre.x < closestBones[Type::LeftArm].x ? Type::LeftArm : Type::Torso;
}

} // namespace halvorn
