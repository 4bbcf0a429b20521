/*
 * Builds the engine's facilities from the options, loads content into them and drives them one
 * frame at a time. Construction makes `Facilities` first, because the loading, the shader lookup
 * and the interface hookup that follow all work on its members. After that `Step` moves the state
 * forward and `Draw` puts it on show. On destruction the jobs are completed and the scene is
 * cleared while every member still stands, and then the members go in reverse order.
 */
#include "engine/runtime/Engine.h"

#include "engine/animation/AnimationContent.h"
#include "engine/assets/ContentTypes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/synth/SynthContent.h"
#include "engine/base/Clock.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Shader.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Random.h"
#include "engine/models/ModelContent.h"
#include "engine/navigation/PathAgent.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/UISystem.h"

namespace halvorn {
namespace {

ContentTypes GatherTypes(const EngineOptions& options) {
    ContentTypes types;
    types.AddAsset<ObjectTemplate>("ObjectTemplate");
    RegisterModelContent(types);
    RegisterAnimationContent(types);
    RegisterInputContent(types);
    RegisterBehaviourContent(types);
    types.AddComponent<PathAgent>("PathAgent");
    RegisterSynthContent(types);
    types.AddComponent<AudioListener>("AudioListener");
    RegisterGraphicsContent(types);
    RegisterUIContent(types);
    // The caller's types are added after the engine's own. An unset hook is skipped, since calling
    // an empty std::function throws.
    if (options.RegisterContent)
        options.RegisterContent(types);
    return types;
}

std::vector<ContentFile> GatherContent(const EngineOptions& options) {
    std::vector<ContentFile> files;
    if (options.LoadsContentFolder)
        files = ReadContentFolder(options.Resources + "/content");
    for (const ContentFile& extra : options.ExtraContent) {
        // Each extra drops every earlier file with its path, other extras included, so the last
        // one given stays. A folder with a and b plus two extras for b ends as a and the second
        // extra.
        std::erase_if(files, [&](const ContentFile& file) { return file.Path == extra.Path; });
        files.push_back(extra);
    }
    return files;
}

/// Every file of the data folder, the engine's own included.
std::vector<std::string> StoredFiles(const EngineOptions& options) {
    std::vector<std::string> files = options.StoredFiles;
    files.emplace_back(Preferences::FileName);
    return files;
}

} // namespace

/// In the order they are made. Each may use those above it until it is destroyed.
struct Engine::Facilities {
    // A copy, and the first member, because the initialisers below read it.
    const EngineOptions Options;
    Clock Time{Options.WallTime};
    Random Dice{Options.Seed};
    FileSystem Files{Options.DataFolder, Options.FileFault, Options.Claim, StoredFiles(Options)};
    Preferences StoredPreferences;
    JobSystem Jobs{Options.Workers};
    Platform Machine{Options.Machine};
    AssetCatalog Assets;
    Graphics Drawing{Machine};
    InputSystem Input;
    /// Without a window the only devices are those that a test or a playtest plugs in.
    std::unique_ptr<SdlInput> RealDevices =
        Machine.Display() == DisplayKind::Window ? std::make_unique<SdlInput>(Input, Machine) : nullptr;
    AudioMixer Audio{Options.Audio, Options.Resources + "/songs"};
    Localization Texts;
    UISystem Interface{Options.Resources + "/fonts"};
    RoutineScheduler Routines;
    // Made last and so destroyed first, while the scheduler and the other facilities still exist.
    World Scene;

    explicit Facilities(const EngineOptions& options) : Options(options) {}
};

Engine::Engine(const EngineOptions& options) : _facilities(std::make_unique<Facilities>(options)) {
    // An exception from here on destroys the facilities without running `~Engine`, whose body is
    // for a fully constructed engine.
    _facilities->Assets.Load(GatherContent(options), GatherTypes(options));
    _facilities->Drawing.SetInterfaceShader(_facilities->Assets.Find<Shader>("shaders/interface"));
    // Without a window nothing may depend on the machine.
    _facilities->Texts.Adopt(_facilities->Assets,
                             options.Machine.Display == DisplayKind::Window ? SystemLanguage() : "");
    _facilities->Interface.Connect(_facilities->Machine, _facilities->Drawing, _facilities->Assets);
}

Engine::~Engine() {
    // Comes before the clearing, so that no job is left working on objects that are gone.
    _facilities->Jobs.CompleteAll();
    _facilities->Scene.Clear();
}

void Engine::Step(double seconds) {
    // The clock moves before anything reads it. Routine waits are measured against it:
    // WaitFrames(1) called in frame 7 asks for frame 8.
    _facilities->Time.Advance(seconds);
    _facilities->Drawing.BeginFrame();
    // The order carries input forward within one step: events, then devices, then the interface,
    // then the scene.
    _facilities->Machine.PumpEvents();
    _facilities->Input.Update();
    _facilities->Interface.ProcessInput();
    _facilities->Scene.RunFrame();
    _facilities->Interface.FinishFrame();
    _facilities->Audio.Update(Clock::Delta());
}

void Engine::Draw() {
    _facilities->Drawing.DrawFrame();
    _facilities->Machine.Present();
}

} // namespace halvorn
