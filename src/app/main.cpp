/*
 * Starts the game and runs its frame loop. The command line fills the options first, then the
 * machine's clock, cores and window are added, and only then is the data folder locked, because
 * its path may come from either step. The application runs inside the lock's lifetime, and an
 * exception from any step after parsing ends in a log entry and a failing exit code.
 */
#include "app/Application.h"
#include "app/FolderClaim.h"
#include "core/shell/Version.h"
#include "engine/base/Log.h"
#include "engine/base/Profiler.h"
#include "engine/jobs/JobSystem.h"
#include "engine/storage/FolderLock.h"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <chrono>
#include <filesystem>

namespace halvorn {
namespace {

/// The real clock, window, speakers and cores.
void UseThisMachine(EngineOptions& options) {
    // One clock reading serves twice, as seconds for the wall time and as raw ticks for the seed,
    // so starts at different moments get different seeds.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    options.WallTime = std::chrono::duration<double>(now).count();
    options.Seed = now.count();
    options.Workers = JobSystem::DefaultWorkerCount();
    options.Audio = AudioMode::Device;
    options.Machine.Display = DisplayKind::Window;
    options.Machine.Title = "Halvorn";
    // A folder given on the command line wins over the user's default one.
    if (options.DataFolder.empty())
        options.DataFolder = UserDataFolder("halvorn");
}

void Run(const ApplicationOptions& options) {
    Application game(options);
    // The stopwatch starts after the application is built, so the time spent on building it is not
    // part of the first step.
    for (Stopwatch frame; !Platform::Instance()->IsQuitRequested();) {
        const double seconds = frame.Milliseconds() / 1000;
        // Restarting before the step makes the time spent in Step and Draw count towards the next
        // frame.
        frame.Restart();
        game.Step(seconds);
        game.GetEngine().Draw();
    }
}

/// A missing folder is made at the first save, but a file in its place would make every save fail.
std::string RefuseFile(const std::string& path) {
    // With an error code these calls report trouble without throwing. An empty result tells the
    // validator that the path is accepted.
    std::error_code error;
    const bool isFile = std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error);
    return isFile ? path + " is a file, not a folder" : std::string();
}

/// Two copies of the game on one folder would each write over what the other saved.
void RefuseFolder(const FolderLock& lock, const std::string& message) {
    Log::Error("{}", message);
    const char* title = lock.IsInUse() ? "Halvorn is already running" : "Halvorn cannot use its data folder";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message.c_str(), nullptr);
}

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    using namespace halvorn;

    ApplicationOptions options;
    CLI::App arguments("Halvorn, a horde roguelite for one to four local players.", "halvorn");
    arguments.set_version_flag("--version", fmt::format("Halvorn {}", ApplicationVersion()));
    arguments.add_option("--data-dir", options.Engine.DataFolder, "Keep saves and settings in this folder")
        ->type_name("DIR")
        ->check(CLI::Validator(RefuseFile, ""));
    arguments.add_flag("--developer", options.Developer, "Show the debug buttons, in the hub and in levels");
    // On a parse error, and also for help and version, this macro returns from main, before any
    // folder is locked.
    CLI11_PARSE(arguments, argc, argv);

    try {
        UseThisMachine(options.Engine);
        const FolderLock lock(options.Engine.DataFolder);
        if (const auto refusal = RefusalToUse(lock, options.Engine.DataFolder)) {
            RefuseFolder(lock, *refusal);
            return EXIT_FAILURE;
        }
        WarnIfUnclaimed(lock, options.Engine.DataFolder);
        // The engine keeps only a pointer, so the lock has to outlive Run.
        options.Engine.Claim = &lock;
        Run(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}
