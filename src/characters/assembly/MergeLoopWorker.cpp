#include "characters/assembly/MergeLoopWorker.h"

#include "engine/base/Log.h"

#include <optional>
#include <stdexcept>

namespace halvorn {
namespace {

/// The share of its loop vertices' mean move that the next ring makes.
constexpr float NeighbourShare = 0.5f;
/// Nearer the origin than this, a midpoint counts as none.
constexpr float NoMidpoint = 1e-5f;

/// The moves that the loop vertices of one side have made, gathered for each of their inner neighbours.
class NeighbourMoves {
public:
    void Add(const Vertice& moved, Vec3 translation) {
        for (const SlimVertice& neighbour : moved.Neighbours) {
            Entry& entry = _entries[neighbour.Index];
            entry.Ids = neighbour.EngineIds;
            entry.Sum += translation;
            ++entry.Count;
        }
    }

    /// Calls `move(id, translation)` for every mesh vertex of the ring.
    template <class Move>
    void Follow(Move move) const {
        for (const auto& [index, entry] : _entries)
            for (const int id : entry.Ids)
                move(id, entry.Sum / static_cast<float>(entry.Count) * NeighbourShare);
    }

private:
    struct Entry {
        std::span<const int> Ids;
        Vec3 Sum{};
        int Count = 0;
    };

    std::map<int, Entry> _entries;
};

void ApplyWeight(const Vertice& own, const Vertice& other, MeshData& data) {
    for (const int id : own.EngineIds)
        data.Weights[id] = other.BoneWeight;
}

void ApplyNormals(const Vertice& own, const Vertice& other, MeshData& data) {
    for (const int id : own.EngineIds)
        data.Normals[id] = other.Normal;
}

/// The work on one seam.
class Weld {
public:
    Weld(const EdgeLoop& attach, MeshData& data, const EdgeLoop& slave, SlaveLoopWorker& slaveWorker, Quat rootRotation)
        : _attach(attach), _data(data), _slave(slave), _slaveWorker(slaveWorker), _toModule(Inverse(rootRotation)),
          _isSlaveLarger(slave.Count() > attach.Count()),
          _keepsOwnWeights(attach.UseOtherWeights && slave.UseOtherWeights) {}

    void Run() {
        JoinPairs();
        for (const Skip& skip : _skips)
            FoldIn(skip);
        _attachMoves.Follow([&](int id, Vec3 move) { _data.Move(id, move); });
        _slaveMoves.Follow([&](int id, Vec3 move) { _slaveWorker.AddVerticeTranslation(id, move); });
    }

private:
    /// A vertex of the larger loop that has no partner.
    struct Skip {
        int Position;
        /// The position on the smaller loop whose turn was next.
        int NextInTurn;
    };

    void JoinPairs() {
        const EdgeLoop& larger = _isSlaveLarger ? _slave : _attach;
        const int surplus = std::abs(_slave.Count() - _attach.Count());
        _midpoints.resize(larger.Vertices.size());
        for (int i = 0, paired = 0; i < larger.Count(); ++i) {
            if (larger[i].SortIndex < surplus) {
                _skips.push_back({i, paired});
                continue;
            }
            _midpoints[i] = _isSlaveLarger ? Join(_attach[paired], _slave[i]) : Join(_attach[i], _slave[paired]);
            ++paired;
        }
    }

    /// Gives the point where the two meet.
    Vec3 Join(const Vertice& own, const Vertice& other) {
        const Vec3 halfGap = (_slaveWorker.GetModifiedTorsoPosition(other) - PosedPosition(own)) * 0.5f;
        const Vec3 midpoint = PosedPosition(own) + halfGap;
        MoveAttach(own, halfGap);
        MoveSlave(other, -halfGap);
        if (_keepsOwnWeights)
            ApplyWeight(other, own, _slaveWorker.CurrentMeshData());
        else
            ApplyWeight(own, other, _data);
        ApplyNormals(own, other, _data);
        return midpoint;
    }

    void FoldIn(const Skip& skip) {
        const std::optional<Vec3> before = NearestMidpoint(skip.Position, -1);
        const std::optional<Vec3> after = NearestMidpoint(skip.Position, 1);
        // Only when no pair met at all, or every pair met at the origin.
        if (!before || !after)
            return;
        const Vec3 target = (*before + *after) * 0.5f;
        if (_isSlaveLarger) {
            const Vertice& vertex = _slave[skip.Position];
            return MoveSlave(vertex, target - _slaveWorker.GetModifiedTorsoPosition(vertex));
        }
        const Vertice& vertex = _attach[skip.Position];
        MoveAttach(vertex, target - PosedPosition(vertex));
        if (!_keepsOwnWeights)
            ApplyWeight(vertex, _slave[skip.NextInTurn], _data);
        ApplyNormals(vertex, _slave[skip.NextInTurn], _data);
    }

    /// The nearest point where a pair met, looking once round the loop. A point at the origin marks a vertex that
    /// met nobody, so a pair that met exactly there is passed over.
    std::optional<Vec3> NearestMidpoint(int position, int direction) const {
        const int count = static_cast<int>(_midpoints.size());
        for (int step = 1; step <= count; ++step) {
            const Vec3 midpoint = _midpoints[(position + direction * step % count + count) % count];
            if (LengthSquared(midpoint) >= NoMidpoint * NoMidpoint)
                return midpoint;
        }
        return std::nullopt;
    }

    Vec3 PosedPosition(const Vertice& own) const { return _data.BendedLoopVertices.at(own.EngineIds.front()); }

    void MoveAttach(const Vertice& vertex, Vec3 worldMove) {
        for (const int id : vertex.EngineIds)
            _data.Move(id, _toModule * worldMove);
        _attachMoves.Add(vertex, _toModule * worldMove);
    }

    void MoveSlave(const Vertice& vertex, Vec3 worldMove) {
        for (const int id : vertex.EngineIds)
            _slaveWorker.AddVerticeTranslation(id, _toModule * worldMove);
        _slaveMoves.Add(vertex, _toModule * worldMove);
    }

    const EdgeLoop& _attach;
    MeshData& _data;
    const EdgeLoop& _slave;
    SlaveLoopWorker& _slaveWorker;
    Quat _toModule = NoRotation;
    bool _isSlaveLarger;
    bool _keepsOwnWeights;

    /// By position on the larger loop; the origin where no pair met.
    std::vector<Vec3> _midpoints;
    std::vector<Skip> _skips;
    NeighbourMoves _attachMoves;
    NeighbourMoves _slaveMoves;
};

} // namespace

void MergeLoopWorker::Modify(MeshData& data) {
    const EdgeLoop* attachLoop = Module().GetSharedEdgeLoop(Module().ModuleType());
    if (!attachLoop || !_slaveLoop || _slaveLoop->Count() == 0)
        return Log::Error("No suitable loop found!");
    Weld(*attachLoop, data, *_slaveLoop, _slaveLoopModifier, RootRotation()).Run();
}

void MergeLoopWorker::Simulate(Modifications&) const {
    throw std::logic_error("A weld cannot be simulated");
}

} // namespace halvorn
