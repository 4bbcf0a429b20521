#pragma once

#include "engine/runtime/EngineOptions.h"

#include <memory>

namespace halvorn {

/// Owns every facility of the engine and runs them through a frame. Each is reached through its own `Instance()`.
/// One engine exists at a time; when it is gone, another can be made.
class Engine {
public:
    /// Throws ContentError for bad content, and std::runtime_error when the machine lacks something.
    explicit Engine(const EngineOptions& options);
    ~Engine();

    /// Runs one frame, which comes `seconds` after the last, without drawing it.
    void Step(double seconds);
    /// Draws the frame and shows it, then waits for the frame cap.
    void Draw();

private:
    struct Facilities;

    std::unique_ptr<Facilities> _facilities;
};

} // namespace halvorn
