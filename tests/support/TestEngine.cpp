/*
 * Runs an engine in frames of fixed length, so a test's time depends on the number of steps and
 * not on the clock.
 */
#include "support/TestEngine.h"

namespace halvorn {
namespace {

EngineOptions InFolder(EngineOptions options, const TemporaryFolder& folder) {
    if (options.DataFolder.empty())
        options.DataFolder = folder.Path();
    return options;
}

} // namespace

TestEngine::TestEngine(std::vector<ContentFile> content, std::function<void(ContentTypes&)> registerContent)
    : TestEngine(EngineOptions{.LoadsContentFolder = false,
                               .ExtraContent = std::move(content),
                               .RegisterContent = std::move(registerContent)}) {}

// The folder is declared before the engine, so its path exists when InFolder reads it, and the
// engine is gone before the folder is.
TestEngine::TestEngine(EngineOptions options) : _engine(InFolder(std::move(options), _folder)) {}

void TestEngine::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _engine.Step(FrameSeconds);
}

} // namespace halvorn
