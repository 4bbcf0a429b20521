#pragma once

#include "actions/results/ResultUse.h"
#include "engine/audio/VoiceHandle.h"

#include <vector>

namespace halvorn {

/// The results that play sounds. An action may keep one sound running, which its undo fades out.
class SoundResults {
public:
    void Reset(int slotCount) { _runningSounds.assign(static_cast<size_t>(slotCount), {}); }

    static void PlayAndForget(const ResultApplication& use);
    /// Does nothing while the action's last sound still plays.
    void Play(const ResultApplication& use);
    void Stop(int actionIndex);

private:
    /// Null for an index that names no slot.
    VoiceHandle* Find(int actionIndex);

    std::vector<VoiceHandle> _runningSounds;
};

} // namespace halvorn
