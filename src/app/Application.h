#pragma once

#include "engine/runtime/Engine.h"

namespace halvorn {

/// Everything the game takes from the world outside.
struct ApplicationOptions {
    /// The game's own content types are registered in addition to any named here.
    EngineOptions Engine;
    /// Shows the debug buttons of the menu and of levels.
    bool Developer = false;
};

/// The whole game: an engine that knows the game's content and its four scenes. The first frame opens the Init scene,
/// which leads by itself to the menu. One application exists at a time; when it is gone, another can be made.
class Application {
public:
    /// Throws as Engine does.
    explicit Application(ApplicationOptions options);

    /// Runs one frame, which comes `seconds` after the last, without drawing it.
    void Step(double seconds) { _engine.Step(seconds); }

    Engine& GetEngine() { return _engine; }

private:
    const ApplicationOptions _options;
    Engine _engine;
};

/// Adds every asset and component type of the game.
void RegisterGameContent(ContentTypes& types);

} // namespace halvorn
