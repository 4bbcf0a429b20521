/*
 * Turns the command line into the options of one playtest, runs it and prints its report. Parsing
 * writes straight into the options and refuses combinations that contradict each other. A data
 * folder given by the user is locked and checked before the game is built on it, while a temporary
 * one needs neither. The exit code tells success only when Run does.
 */
#include "app/FolderClaim.h"
#include "engine/storage/FolderLock.h"
#include "playtest/Playtest.h"

#include <CLI/CLI.hpp>

namespace halvorn {
namespace {

// The words come from the enum itself, so a new value is accepted without a change here, but the
// option_text at each use is written by hand and must be kept in step. Case does not matter:
// KEYBOARD is taken as keyboard.
template <NamedEnum E>
CLI::CheckedTransformer ByName() {
    std::map<std::string, E> names;
    for (const E value : EnumValues<E>())
        names[CLI::detail::to_lower(std::string(EnumName(value)))] = value;
    return CLI::CheckedTransformer(names, CLI::ignore_case);
}

// The parser keeps references to the options and writes through them later, so they must outlive
// the parse.
void AddArguments(CLI::App& arguments, PlaytestOptions& options) {
    // Both numbers must be read and be at least 1: "1280" yields only one number and "0x720" has a
    // zero side, so both are refused.
    const auto readSize = [&options](const std::string& text) {
        if (std::sscanf(text.c_str(), "%5dx%5d", &options.Size.x, &options.Size.y) != 2 ||
            std::min(options.Size.x, options.Size.y) < 1)
            throw CLI::ValidationError("--size", "must be like 1280x720");
    };
    arguments.add_option("--until", options.Until, "How far to play")
        ->transform(CLI::CheckedTransformer(GoalNames()))
        ->option_text("menu|fight|level-won|game-over|run-won");
    arguments.add_option("--seed", options.Seed, "Decides the whole game, when there are no workers");
    arguments.add_option("--players", options.Players, "All but the first use pads")->check(CLI::Range(1, 4));
    arguments.add_option("--input", options.Input, "The first player's only device")
        ->transform(ByName<InputKind>())
        ->option_text("keyboard|pad|touch");
    arguments.add_option("--difficulty", options.Difficulty, "Chosen at the first start")
        ->transform(ByName<DifficultyType>())
        ->option_text("autoaim|normal|hard");
    arguments.add_flag("--invulnerable", options.IsInvulnerable, "Switch the game's own setting on");
    arguments.add_flag("--idle", options.IsIdle, "Stand still in fights");
    arguments.add_flag("--newcomer", options.IsNewcomer,
                       "The first player reads each hint for 3 s and does as it says, and otherwise stands and fires "
                       "at the nearest enemy");
    arguments.add_flag("--keep-build", options.KeepsBuilds, "Take no offer, and fight with the start builds");
    arguments.add_flag("--rejoin", options.Rejoins, "The second player leaves each fight and comes back");
    arguments.add_option("--workers", options.Workers, "Job threads")->check(CLI::Range(0, 64));
    arguments.add_option_function<std::string>("--size", readSize, "The screen")->type_name("WxH");
    arguments.add_option("--data-dir", options.DataFolder, "Instead of a temporary folder")->type_name("DIR");
    arguments.add_option("--shots", options.ShotsFolder, "Save pictures here")->type_name("DIR");
    arguments.add_option("--monkey", options.MonkeyFrames, "Then send random input")->type_name("FRAMES");
    arguments.add_option("--frames", options.FrameLimit, "Stop playing after this many frames");
    arguments.add_flag("--verbose", options.IsVerbose, "Print the game's whole log");
    // Runs after the whole command line is read, so the order of the flags does not matter; a
    // check on a single option could miss one that comes later.
    arguments.final_callback([&options] {
        if (options.Rejoins && options.Players < 2)
            throw CLI::ValidationError("--rejoin", "needs a second player");
        if (options.IsNewcomer && options.IsIdle)
            throw CLI::ValidationError("--newcomer", "cannot be idle too");
    });
}

} // namespace
} // namespace halvorn

int main(int argc, char** argv) {
    using namespace halvorn;

    PlaytestOptions options;
    CLI::App arguments("A bot plays Halvorn from a cold start. The last line printed is a JSON report.");
    AddArguments(arguments, options);
    // On a bad argument or a call for help, the macro prints the message and returns from main.
    CLI11_PARSE(arguments, argc, argv);

    try {
        // A temporary folder is the playtest's alone; a given one may be a game's.
        std::optional<FolderLock> lock;
        if (!options.DataFolder.empty())
            lock.emplace(options.DataFolder);
        if (const auto refusal = lock ? RefusalToUse(*lock, options.DataFolder) : std::nullopt) {
            Log::Error("{}", *refusal);
            return EXIT_FAILURE;
        }
        if (lock) {
            WarnIfUnclaimed(*lock, options.DataFolder);
            // The playtest keeps this pointer, so the lock is declared before it and released
            // after it.
            options.Claim = &*lock;
        }
        Playtest playtest(options);
        const bool succeeded = playtest.Run();
        // Printed after a failed run too, so that its report can still be read.
        fmt::print("{}\n", playtest.Report());
        return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        Log::Error("{}", error.what());
        return EXIT_FAILURE;
    }
}
