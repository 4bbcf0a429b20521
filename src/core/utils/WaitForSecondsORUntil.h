#pragma once

#include "engine/base/Clock.h"
#include "engine/routines/Routine.h"

#include <functional>

namespace halvorn {

/// Waits, a frame at a time, until the seconds have passed or the condition holds, whichever comes first.
inline Routine WaitForSecondsORUntil(float seconds, std::function<bool()> condition) {
    for (float waited = Clock::Delta(); waited < seconds && !condition(); waited += Clock::Delta())
        co_await NextFrame();
}

} // namespace halvorn
