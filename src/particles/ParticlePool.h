#pragma once

#include "particles/ParticleData.h"

#include <span>
#include <vector>

namespace halvorn {

/// The slots of one render type, and what is drawn of them.
///
/// Free slots lie on a stack that only `RebuildFreeIds` pushes to, so a dead particle's record rests until the next
/// frame. The highest free slot goes first; the living therefore gather at the top, and a pass skips all below them.
class ParticlePool {
public:
    /// Makes this many slots, all free.
    void Build(int size);

    int Size() const { return static_cast<int>(_particles.size()); }
    int FreeCount() const { return _freeCount; }
    /// A free slot, or −1.
    int Take();
    /// Frees the slots of those that died before this frame.
    void RebuildFreeIds(int frameCount);

    ParticleData& operator[](int index) { return _particles[index]; }
    const ParticleData& operator[](int index) const { return _particles[index]; }
    /// Every slot below this one is free.
    int FirstUsed() const { return _firstUsed; }
    std::span<ParticleData> Used() { return std::span(_particles).subspan(_firstUsed); }

    /// By slot: the quad's matrix, and its atlas entry with the alpha in w. Zero draws nothing.
    std::vector<Mat4> Matrices;
    std::vector<Vec4> Values;
    /// Whether it has an atlas, and is therefore simulated and drawn.
    bool IsActive = false;

private:
    std::vector<ParticleData> _particles;
    /// Ascending. Its entries below `_firstUsed` are their own indexes.
    std::vector<int> _freeIds;
    int _freeCount = 0;
    int _firstUsed = 0;
};

/// Rebuilds a pool's free slots once the frame's particle jobs are done.
struct ParticleFreeIdsJob {
    ParticlePool* Pool = nullptr;
    int FrameCount = 0;

    void Execute() const { Pool->RebuildFreeIds(FrameCount); }
};

} // namespace halvorn
