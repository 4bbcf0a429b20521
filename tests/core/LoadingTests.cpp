/*
 * Drives the scene loader, the frame loop, the persistent managers and the settings through scenes
 * built from a few objects. The fixture's constructor registers the scenes, loads Init and steps
 * once, which yields the loader that the event recorder subscribes to. Start-up goes on from there
 * to the menu, so tests that need a settled menu call Finish first. Events append their names to
 * one string, which the tests compare with the expected order after asking for a load and stepping
 * frames. Hooks answer the loader's questions about the map and atlases, so a test can hold a load
 * at a stage.
 */
#include "core/CoreContent.h"
#include "core/components/SceneRequests.h"
#include "core/loading/LoadHooks.h"
#include "core/loading/LoadingManager.h"
#include "core/loading/LoadingScreen.h"
#include "core/loading/StartUp.h"
#include "core/settings/SettingsManager.h"
#include "core/shell/PersistentManagers.h"
#include "core/shell/UpdateCaller.h"
#include "core/shell/UpdateManager.h"
#include "engine/assets/ContentTypes.h"
#include "engine/behaviour/BehaviourNode.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/input/VirtualDevices.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

constexpr char BareScreen[] =
    R"({"asset": "ObjectTemplate", "components": [{"component": "LoadingScreen"}], "children": [
    {"name": "Screen", "components": [{"component": "UIGroup"}], "children": [
        {"name": "Progress", "components": [{"component": "UIImage"}]}, {"name": "Hint", "components": [{"component": "UIText"}]},
        {"name": "Emblem"}, {"name": "LoadingText"}, {"name": "Dots"}]}]})";

constexpr char English[] = R"({"asset": "Locale", "name": "English", "order": 0})";

// Counts the three kinds of call apart, so a test can tell which of them the loop or a caller
// passed on.
struct Ticker : Component, IUpdate, ILateUpdate, IFixedUpdate {
    void UpdateComponent(float) override { ++Updates; }
    void LateUpdateComponent(float) override { ++LateUpdates; }
    void FixedUpdateComponent(float) override { ++FixedUpdates; }

    int Updates = 0, LateUpdates = 0, FixedUpdates = 0;
};

/// A boss's thought: it counts each tick of its tree on the first Ticker of its object.
struct Think : Task {
    TaskStatus OnUpdate() override {
        ++Owner().GetComponent<Ticker>()->Updates;
        return TaskStatus::Running;
    }
};

/// The shell with scenes that hold only a frame loop, and a record of the events that a load raises.
class Loading : public testing::Test {
protected:
    Loading() {
        World& world = *World::Instance();
        // The callback runs when the world builds the scene, and only then are the loader and
        // screen pointers filled.
        world.RegisterScene("Init", [this] {
            SceneObject& root = SceneObject::Create("Root");
            _screen = GetAsset<ObjectTemplate>("screen").Instantiate(&root).GetComponent<LoadingScreen>();
            auto& managers = root.AddComponent<PersistentManagers>();
            managers.Add<SettingsManager>(_ranges);
            _loader = &managers.Add<LoadingManager>(_screen);
            SceneObject::Create("StartUp").AddComponent<LoadInitScene>(nullptr);
        });
        world.RegisterScene("Intro", [] { SceneObject::Create("Intro").AddComponent<IntroLoadScene>(); });
        for (const char* name : {"Menu", "Game"}) {
            world.RegisterScene(name, [this] {
                SceneObject& managers = SceneObject::Create("Managers");
                auto& loop = managers.AddComponent<UpdateManager>();
                // Every load of Menu or Game builds a new ticker and moves this pointer to it, so
                // a reference taken before a load must not be used after it.
                _ticker = &managers.AddComponent<Ticker>();
                loop.Add(*_ticker);
            });
        }
        world.LoadScene("Init");
        // The step builds Init and so sets _loader, which RecordEvents needs. The start-up load
        // has raised none of its events by then, so the record begins with its release.
        _engine.Step();
        RecordEvents();
    }

    void RecordEvents() {
        const auto record = [this](auto& event, std::string name) {
            event.Subscribe(_loader, [this, name] { _events += name + " "; });
        };
        record(_loader->OnReleaseAssetCatalog, "release");
        record(_loader->OnScenePreloading, "preloading");
        record(_loader->OnSceneLoading, "loading");
        record(_loader->OnSceneLoaded, "scene");
        record(_loader->OnAssetCatalogInitializing, "assets");
        record(_loader->OnAssetCatalogInitialized, "assets-done");
        record(_loader->OnSoundsRegistering, "sounds");
        record(_loader->OnPlayerCreation, "players");
        record(_loader->OnBossCreation, "bosses");
        record(_loader->OnPropsCreation, "props");
        record(_loader->OnNavMeshGeneration, "grid");
        record(_loader->OnPlayerCreated, "players-done");
        record(_loader->OnMainMenuPreparation, "menu-preparation");
        record(_loader->OnGameScenePreparation, "preparation");
        record(_loader->OnGameSceneFinalization, "finalization");
        record(_loader->OnMainMenuLoaded, "menu-loaded");
        record(_loader->OnGameSceneLoaded, "loaded");
        record(_loader->OnMainMenuReady, "menu-ready");
        record(_loader->OnGameSceneReady, "ready");
    }

    void StepWhile(const std::function<bool()>& condition) {
        // The cap turns a load that never ends into a failed test. The condition is asked once
        // more after the loop, so one that counts its calls loses one there. The assertion leaves
        // just this function, and the caller runs on.
        for (int frame = 0; frame < 1000 && condition(); ++frame)
            _engine.Step();
        ASSERT_FALSE(condition());
    }

    /// The events since the last call, once the load is over.
    std::string Finish() {
        StepWhile([] { return !LoadingManager::IsSettled(); });
        return std::exchange(_events, {});
    }

    /// A query that holds the first few times it is asked.
    static std::function<bool()> TrueFor(int times) {
        // The count lives in the lambda's own copy: for 2 the answers are true, true, false, and
        // false from then on.
        return [times]() mutable { return times-- > 0; };
    }

    // Each longer sequence is built from those above it, and members are initialised in the order
    // of declaration, so that order must stay.
    const std::string _common = "preloading loading scene assets assets-done sounds players ";
    const std::string _menu = _common + "menu-preparation menu-loaded menu-ready ";
    const std::string _untilAtlases = _common + "bosses props grid players-done preparation ";
    const std::string _game = _untilAtlases + "finalization loaded ready ";

    TestEngine _engine{
        {{"screen.json", BareScreen}, {"text/en.json", English}, {"think.json", R"({"asset": "Think"})"}},
        [](ContentTypes& types) {
            RegisterCoreContent(types);
            types.AddAsset<TaskNode<Think>>("Think");
        }};
    // The devices need the input system, so they stand after the engine and are destroyed before
    // it.
    VirtualKeyboard _keyboard{*InputSystem::Instance()};
    VirtualMouse _mouse{*InputSystem::Instance()};
    const SettingRanges _ranges;
    LoadingManager* _loader = nullptr;
    LoadingScreen* _screen = nullptr;
    Ticker* _ticker = nullptr;
    std::string _events;
};

TEST_F(Loading, StartUpLeadsToTheMenuAndEachLoadRaisesItsEventsInOrder) {
    EXPECT_TRUE(LoadingManager::InInitScreen());
    EXPECT_EQ(Finish(), "release " + _menu);

    _loader->LoadScene(SceneType::Game);
    EXPECT_TRUE(LoadingManager::InGameScene());
    EXPECT_EQ(SettingsManager::Store().GetBool("ConfimationRunning"), true);
    EXPECT_EQ(Finish(), "release " + _game);
    EXPECT_FALSE(SettingsManager::Store().Has("ConfimationRunning"));

    _loader->ReloadScene(false);
    // Passing false reloads the scene without a release event, so the record starts at preloading.
    EXPECT_EQ(Finish(), _game);
    _loader->LoadMainMenuDelayed(0.5f);
    EXPECT_FALSE(LoadingManager::IsLoading());
    // Half a second is 30 frames; the two extra make sure that the load has begun.
    _engine.Step(32);
    EXPECT_EQ(Finish(), "release " + _menu);
    EXPECT_EQ(_engine.Logged.Errors, std::vector<std::string>());
}

TEST_F(Loading, AnUnfinishedFightIsResumedBehindABarThatNeverFalls) {
    // The first question sends start-up to the fight in place of the menu; later ones are answered
    // no.
    _loader->Hooks().HasUnfinishedFight = TrueFor(1);
    _loader->Hooks().IsGeneratingMap = TrueFor(5);
    // Map progress stays at 0 while the bar is already further on, so a bar that simply took over
    // the value would fall back.
    _loader->Hooks().MapProgress = [] { return 0.f; };
    StepWhile([] { return !LoadingManager::IsLoading(); });
    float highest = LoadingManager::INTRO_SCENE_PROCESS;
    StepWhile([&] {
        EXPECT_GE(_screen->Progress(), std::exchange(highest, _screen->Progress()));
        return LoadingManager::IsLoading();
    });
    EXPECT_EQ(Finish(), "release " + _game);
}

TEST_F(Loading, ItWaitsForEveryManagerAndRetriesTheFloorWhileTheGameStandsStill) {
    Finish();
    int attempts = 0;
    LoadHooks& hooks = _loader->Hooks();
    hooks.GenerateMap = [&] { ++attempts; };
    // Attempts 1 and 2 count as failed, and the third passes.
    hooks.HasMapFailed = [&] { return attempts < 3; };
    bool isBusy = true;
    hooks.IsBakingProps = [&] { return isBusy; };

    _loader->LoadScene(SceneType::Game);
    _engine.Step(200);
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(_events.ends_with("props "));
    EXPECT_EQ(_screen->Alpha(), 1);
    EXPECT_FLOAT_EQ(_screen->Progress(), 0.87f);
    EXPECT_EQ(UpdateManager::Time(), UpdateManager::StartTime);
    EXPECT_EQ(_ticker->Updates + _ticker->LateUpdates + _ticker->FixedUpdates, 0);

    isBusy = false;
    Finish();
    EXPECT_EQ(LoadingManager::FinishedLoadingTime(), UpdateManager::StartTime);
    EXPECT_GT(_ticker->FixedUpdates, 0);
    EXPECT_EQ(_screen->Alpha(), 0);
}

TEST_F(Loading, ARefusedRequestOnlyLogs) {
    Finish();
    _loader->LoadMainMenu();
    EXPECT_TRUE(_engine.Logged.Contains("Target scene was loaded already: 2. Menu"));
    EXPECT_FALSE(LoadingManager::IsLoading());

    _loader->LoadScene(SceneType::Game, true, false, 1);
    EXPECT_TRUE(LoadingManager::IsLoading());
    // A request in its delay can still be replaced. Each of the two accepted requests raises its
    // own release, hence two of them in the final record.
    _loader->LoadScene(SceneType::Game);
    EXPECT_EQ(_engine.Logged.Errors, std::vector<std::string>()) << "a request still in its delay has not begun";
    _loader->LoadScene(SceneType::Menu);
    EXPECT_EQ(_engine.Logged.Errors, std::vector<std::string>{"Already loading!"});
    EXPECT_EQ(Finish(), "release release " + _game);
}

TEST_F(Loading, AForcedRequestOrOneDuringTheFadeOutReplacesTheRunningLoad) {
    // Stops in the frame of the ready event, when the load is done but the screen is still fading.
    StepWhile([&] { return !_events.ends_with("menu-ready "); });
    _events.clear();
    _loader->LoadScene(SceneType::Game, false);
    EXPECT_EQ(_screen->Alpha(), 0);
    StepWhile([&] { return !_events.ends_with("bosses "); });
    _events.clear();
    // Forced in the middle of the game's load: nothing more of that load may be recorded, and the
    // menu's sequence runs from its start.
    _loader->LoadScene(SceneType::Menu, true, false, 0, true);
    EXPECT_EQ(Finish(), "release " + _menu);
}

TEST_F(Loading, AnAbortDuringTheAtlasesStartsOverOnce) {
    Finish();
    _loader->Hooks().IsGeneratingAtlases = TrueFor(4);
    // The abort is asked for before the load and takes effect when it reaches the atlases. The
    // load then starts over from preloading without a second release, and the next pass runs to
    // the end because the request was used up.
    _loader->AbortPreparationAndRestart();
    _loader->LoadScene(SceneType::Game);
    EXPECT_EQ(Finish(), "release " + _untilAtlases + _game);
}

TEST_F(Loading, PauseStopsTheClockAndTheListsButNotTheFloor) {
    Finish();
    UpdateManager& loop = *UpdateManager::Instance();
    auto& floor = loop.Owner().AddComponent<Ticker>();
    // No frame passes between this line and the pause, so both true answers are used up while
    // paused.
    loop.SetMapDrawer(floor, TrueFor(2));
    int pauseEvents = 0;
    loop.OnPause.Subscribe(&loop, [&] { ++pauseEvents; });
    const auto state = [&] { return std::tuple(UpdateManager::Time(), _ticker->Updates, _ticker->LateUpdates); };

    const auto before = state();
    loop.SetPaused(true);
    // A second pause changes nothing but still raises the event, so two are counted.
    loop.SetPaused(true);
    _engine.Step(5);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(floor.Updates, 2);
    EXPECT_EQ(pauseEvents, 2);
}

TEST_F(Loading, PausedTreesStandStillWhileForwardedCallsGoOn) {
    Finish();
    UpdateManager& loop = *UpdateManager::Instance();
    // Trees are ticked through this caller in the loop's list, so a pause that stops the list
    // stops them too. The update callers below are not added to the list and go on.
    loop.Add(loop.Owner().AddComponent<BehaviorManagerUpdateCaller>());
    SceneObject& boss = SceneObject::Create("Boss");
    // Added before the other two, because Think counts on the first Ticker it finds.
    const Ticker& thoughts = boss.AddComponent<Ticker>();
    auto& tree = boss.AddComponent<BehaviourTree>(BehaviourTree::Settings{&GetAsset<BehaviourNode>("think")});
    Ticker& late = boss.AddComponent<Ticker>();
    Ticker& early = boss.AddComponent<Ticker>();
    boss.AddComponent<UpdateCaller>(nullptr, &late);
    boss.AddComponent<UpdateCaller>(&early, nullptr);
    boss.AddComponent<UpdateCaller>(&tree, nullptr);
    _engine.Step(3);
    const int thought = thoughts.Updates;
    EXPECT_GT(thought, 0);

    loop.SetPaused(true);
    _engine.Step(5);
    EXPECT_EQ(thoughts.Updates, thought);
    EXPECT_EQ(std::tuple(late.Updates, late.LateUpdates), std::tuple(0, thought + 5));
    EXPECT_EQ(std::tuple(early.Updates, early.LateUpdates), std::tuple(thought + 5, 0));
    EXPECT_EQ(_engine.Logged.Errors.size(), 1u);

    loop.SetPaused(false);
    _engine.Step();
    EXPECT_EQ(thoughts.Updates, thought + 1);
}

TEST_F(Loading, SceneRequestsWaitTheirTurnAndTheCatalogueOnePassesTheLoader) {
    Finish();
    SceneObject& requests = SceneObject::Create("Requests");
    const LoadScene& button = requests.AddComponent<LoadScene>(LoadScene::Settings{.Type = SceneType::Game});
    _engine.Step(5);
    EXPECT_FALSE(LoadingManager::IsLoading());
    button.Load();
    EXPECT_EQ(Finish(), "release " + _game);

    SceneObject::Create("Timer").AddComponent<LoadScene>(
        LoadScene::Settings{.Type = SceneType::Menu, .LoadOnStart = true, .LoadDelay = 0.5f});
    _engine.Step(20);
    EXPECT_FALSE(LoadingManager::IsLoading());
    _engine.Step(15);
    EXPECT_TRUE(LoadingManager::IsLoading());
    EXPECT_EQ(Finish(), "release " + _menu);

    // A handle turns empty when its object is destroyed, so it shows that the menu is really gone.
    const Handle<SceneObject> menu = &UpdateManager::Instance()->Owner();
    // This request goes by scene name and passes the loader by, so no event is recorded and the
    // loader does not count as loading.
    SceneObject::Create("Catalogue").AddComponent<LoadCatalogScene>(LoadCatalogScene::Settings{.SceneAdress = "Game"});
    _engine.Step(3);
    EXPECT_EQ(World::Instance()->ActiveScene(), "Game");
    EXPECT_FALSE(menu);
    EXPECT_EQ(_events, "");
    EXPECT_FALSE(LoadingManager::IsLoading());
}

TEST_F(Loading, ASecondPersistentRootRemovesItself) {
    Handle<SceneObject> second;
    {
        // Holds back the waking until the block ends, so the second root wakes with its manager
        // already added.
        const WakeBatch batch;
        second = SceneObject::Create("Second");
        second->AddComponent<PersistentManagers>().Add<LoadingManager>();
    }
    _engine.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(LoadingManager::Instance(), _loader);
}

TEST_F(Loading, SettingsReachTheMachineAndTouchComesOnWhenNothingElseIsLeft) {
    Finish();
    EXPECT_EQ(Platform::Instance()->TargetFrameRate(), 31);
    SettingsManager::TargetFrameRate().Change(TargetFrameRateType::Unlimited_);
    SettingsManager::Width().Change(800);
    SettingsManager::UseTouchUI().Change(false);
    EXPECT_EQ(Platform::Instance()->TargetFrameRate(), 0);
    EXPECT_EQ(Platform::Instance()->RequestedMode().Size.x, 800);
    SettingsManager::Height().Change(900);
    EXPECT_EQ(Platform::Instance()->RequestedMode().Size, IVec2(800, 900));
    Platform::Instance()->SetOrientation(ScreenOrientation::LandscapeRight);
    SettingsManager::Fullscreen().Change(false);
    // The request is swapped and not the settings: 800 by 900 on a turned screen becomes 900 by
    // 800, and the later width of 1000 meets the stored height of 900.
    EXPECT_EQ(Platform::Instance()->RequestedMode().Size, IVec2(900, 800)) << "an upright size on a turned screen";
    SettingsManager::Width().Change(1000);
    EXPECT_EQ(Platform::Instance()->RequestedMode().Size, IVec2(1000, 900)) << "already wide";

    VirtualGamepad pad(*InputSystem::Instance());
    _mouse.Unplug();
    _engine.Step();
    EXPECT_FALSE(SettingsManager::UseTouchUI());
    // With the mouse and the pad gone touch comes on, although the keyboard is still plugged in.
    pad.Unplug();
    _engine.Step();
    EXPECT_TRUE(SettingsManager::UseTouchUI());
}

} // namespace
} // namespace halvorn
