#pragma once

#include "characters/assembly/MeshWorker.h"

namespace halvorn {

/// Welds its own module's seam to that of the module it hangs from, the slave.
///
/// The vertices of the two loops pair up and meet half way, and take the slave's normals and weights. Those that the
/// larger loop has left over fold in between their welded neighbours. The next ring on either side follows by half.
/// Its own side is edited at once, the slave's when that chain runs, which therefore has to be later.
class MergeLoopWorker : public MeshWorker {
public:
    /// Without a slave loop it only logs an error.
    MergeLoopWorker(const EdgeLoop* slaveLoop, SlaveLoopWorker& slaveLoopModifier)
        : _slaveLoop(slaveLoop), _slaveLoopModifier(slaveLoopModifier) {}

private:
    void Modify(MeshData& data) override;
    void Simulate(Modifications&) const override;

    const EdgeLoop* _slaveLoop;
    SlaveLoopWorker& _slaveLoopModifier;
};

} // namespace halvorn
