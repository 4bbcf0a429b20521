#pragma once

#include "engine/runtime/Engine.h"
#include "support/LogCapture.h"

namespace halvorn {

/// A headless engine in a data folder of its own, with the log captured.
class TestEngine {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    /// With only the given content.
    explicit TestEngine(std::vector<ContentFile> content = {}, std::function<void(ContentTypes&)> registerContent = {});

    /// With any options; an empty data folder becomes a temporary one.
    explicit TestEngine(EngineOptions options);

    void Step(int frames = 1);
    Engine& Get() { return _engine; }

    LogCapture Logged;

private:
    TemporaryFolder _folder;
    Engine _engine;
};

} // namespace halvorn
