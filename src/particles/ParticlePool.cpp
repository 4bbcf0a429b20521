/*
 * Hands out the slots of one pool from a stack of free indexes, and rebuilds that stack from the
 * particles' kill frames.
 */
#include "particles/ParticlePool.h"

#include <algorithm>
#include <numeric>

namespace halvorn {

void ParticlePool::Build(int size) {
    _particles.assign(size, {});
    Matrices.assign(size, Mat4(0));
    Values.assign(size, Vec4(1, 1, 0, 0));
    _freeIds.resize(size);
    std::iota(_freeIds.begin(), _freeIds.end(), 0);
    _freeCount = _firstUsed = size;
    IsActive = false;
}

int ParticlePool::Take() {
    if (_freeCount == 0)
        return -1;
    const int index = _freeIds[--_freeCount];
    _firstUsed = std::min(_firstUsed, index);
    return index;
}

void ParticlePool::RebuildFreeIds(int frameCount) {
    // Below `_firstUsed` the stack already holds its own indexes, so only the rest is rebuilt.
    _freeCount = _firstUsed;
    for (int index = _firstUsed; index < Size(); ++index) {
        const int killFrame = _particles[index].KillFrame;
        if (killFrame == ParticleData::Alive || killFrame >= frameCount)
            continue;
        _freeIds[_freeCount++] = index;
        // Advances only while every slot so far was free; the first occupied one stops it.
        if (index == _firstUsed)
            ++_firstUsed;
    }
}

} // namespace halvorn
