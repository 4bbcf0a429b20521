#pragma once

#include "actions/results/ResultUse.h"
#include "engine/audio/VoiceHandle.h"

#include <vector>

namespace halvorn {

/// The results that play sounds. An action may keep one sound running, which its undo fades out.
class SoundResults {
public:
    void Reset(int slotCount);

    static void PlayAndForget(const ResultApplication& use);
    /// Does nothing while the action's last sound still plays.
    void Play(const ResultApplication& use);
    void Stop(int actionIndex);
    /// Fades out the loops of entities that have died, whose actions will never end them.
    void StopLoopsOfTheFallen();

private:
    /// A loop that an entity's action keeps running.
    struct EntityLoop {
        int ActionIndex = -1;
        int Owner = -1;
    };

    /// Null for an index that names no slot.
    VoiceHandle* Find(int actionIndex);

    std::vector<VoiceHandle> _runningSounds;
    std::vector<EntityLoop> _entityLoops;
};

} // namespace halvorn
