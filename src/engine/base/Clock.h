#pragma once

#include "engine/base/Singleton.h"

#include <cstdint>

namespace halvorn {

/// The engine's time. It keeps running while the game is paused, and changes only between frames, so jobs may read it.
class Clock : public Singleton<Clock> {
public:
    /// The longest frame that the game is told of, so that a stall never throws anything through a wall.
    static constexpr float MaximumDelta = 0.1f;

    /// Starts at `wallTime`, in seconds since 1970.
    explicit Clock(double wallTime = 0) : _startWallTime(wallTime) {}

    /// Begins the next frame, which comes `seconds` after the last.
    void Advance(double seconds) {
        ++_frame;
        _delta = seconds < MaximumDelta ? static_cast<float>(seconds) : MaximumDelta;
        _now += _delta;
        _real += seconds;
    }

    /// The number of this frame. It starts at 1 and is never reset.
    static int Frame() { return Instance() ? Instance()->_frame : 1; }

    /// The length of this frame in seconds, capped.
    static float Delta() { return Instance() ? Instance()->_delta : 0; }

    /// The sum of all frame lengths so far.
    static double Now() { return Instance() ? Instance()->_now : 0; }

    /// Seconds since start-up, stalls included.
    static double Real() { return Instance() ? Instance()->_real : 0; }

    /// Seconds since 1970.
    static double WallTime() { return Instance() ? Instance()->_startWallTime + Real() : 0; }

private:
    double _startWallTime;
    double _now = 0;
    double _real = 0;
    float _delta = 0;
    int _frame = 1;
};

} // namespace halvorn
