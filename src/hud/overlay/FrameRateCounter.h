#pragma once

#include "engine/base/Clock.h"
#include "engine/math/Scalar.h"

namespace halvorn {

/// Counts frames against real time, and changes its reading twice a second so that it can be read.
class FrameRateCounter {
public:
    /// Call it once a frame.
    void Count() {
        const double seconds = Clock::Real() - _startTime;
        if (seconds < Interval)
            return;
        _framesPerSecond = RoundToInt(static_cast<float>((Clock::Frame() - _startFrame) / seconds));
        _startTime = Clock::Real();
        _startFrame = Clock::Frame();
    }

    int FramesPerSecond() const { return _framesPerSecond; }

private:
    static constexpr double Interval = 0.5;

    double _startTime = Clock::Real();
    int _startFrame = Clock::Frame();
    int _framesPerSecond = 0;
};

} // namespace halvorn
