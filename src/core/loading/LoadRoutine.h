#pragma once

#include "core/loading/SceneType.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"

namespace halvorn {

class LoadingManager;
class LoadingScreen;
struct LoadHooks;

/// A load that LoadingManager has accepted.
struct LoadRequest {
    SceneType Scene = SceneType::Menu;
    bool ShowsLoadingScreen = true;
    /// Seconds.
    float Delay = 0;
    /// It continues the start-up bar.
    bool IsPostIntro = false;
};

/// One walk through a scene load: it raises LoadingManager's events in order, waits for the work they start, and moves
/// the bar. Each heavy stage has a frame of its own, so that the loading screen stays alive.
class LoadRoutine {
public:
    /// The whole load, and every restart of it.
    static Routine Perform(LoadingManager& manager, LoadRequest request);

    /// Waits whole milliseconds of engine time; not at all for a delay of 0 or less.
    static Routine WaitOut(float delay);

    /// Asks the world for a scene. Throws std::runtime_error when there is none with this key.
    static std::shared_ptr<const SceneLoad> OpenScene(std::string_view key, SceneLoadMode mode);

private:
    LoadRoutine(LoadingManager& manager, const LoadRequest& request);

    Routine Run();
    void Accept();
    Routine FadeIn();
    Routine ReplaceScene();
    Routine InitializeAssets();
    Routine GenerateLevel();
    Routine CreateCharacters();
    Routine CreateProps();
    Routine PrepareGame();
    Routine PrepareMenu();
    Routine FinalizeGame();
    void EndLoading();
    Routine WrapUpGame();
    Routine FadeOut();

    /// Moves the dots on, and waits for the next frame.
    Wait Frame();
    /// Seconds since the last fade began.
    float Elapsed() const;
    bool IsGame() const { return _request.Scene == SceneType::Game; }
    bool IsMenu() const { return _request.Scene == SceneType::Menu; }
    void SetProgress(float progress);
    void AddProgress(float amount);

    LoadingManager& _manager;
    const LoadHooks& _hooks;
    LoadRequest _request;
    /// Null when the load shows none.
    LoadingScreen* _screen;
    double _startTime = 0;
    float _progress = 0;
    bool _mustRestart = false;
};

} // namespace halvorn
