#pragma once

#include "playtest/Hands.h"

#include <string_view>

namespace halvorn {

class PlayerController;
struct TutorialCondition;
struct TutorialEntry;

/// Plays a robot as someone who has never played before: it does what each hint asks once it has read it for a while,
/// and otherwise stands where it is and fires the weapons it holds at the nearest enemy. It never dodges, and taps a
/// module's button only when a hint asks it to.
class Newcomer {
public:
    /// Seconds that it reads a hint before it acts on it.
    static constexpr double ReadingSeconds = 3;

    Intent Think(const PlayerController& robot);

private:
    Intent DoAsTold(const PlayerController& robot, const TutorialCondition& untrigger, double seconds) const;
    static Intent StandAndFire(const PlayerController& robot);

    const TutorialEntry* _entry = nullptr;
    /// When the hint on the screen came up.
    double _entryTime = 0;
};

} // namespace halvorn
