/*
 * Checks how files are written, read, copied and cleaned up in a data folder, how a folder is
 * claimed by one process, and how JSON and preferences are read. Most tests run on the real file
 * system in a temporary folder and plant pipes, links, sockets or folders where a plain file is
 * expected. A hook given to FileSystem sees each step by name and can make it fail. Cases that
 * give up rights or kill the process run in a child, so the other tests keep theirs.
 */
#include "engine/storage/FileSystem.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Folders.h"
#include "engine/storage/JsonScan.h"
#include "engine/storage/PreferenceStore.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace halvorn {
namespace {

/// The names in a folder, in order.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // The directory iterator gives no fixed order.
    std::ranges::sort(names);
    return names;
}

/// Leaves a socket bound at the path, as a program that ended without removing it does.
void MakeSocket(const std::string& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The path starts out as zeros and one byte is left over, so it stays terminated. A path
    // longer than the field would be cut short and bound under another name.
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    EXPECT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0) << path;
    // Closing ends the socket but leaves its name in the folder.
    close(socket);
}

/// Leaves an administrator's rights behind, which let a program write anywhere, so that a folder that may not be
/// written stays so.
void BecomeAnotherUser() {
    constexpr uid_t Nobody = 65534;
    // The user goes last, since without an administrator's rights the groups can no longer be
    // changed. A process that is not the administrator skips all of this. A failure ends the
    // process, as the checks after it would mean nothing with full rights.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
        fmt::print(stderr, "The administrator's rights could not be left behind\n");
        std::exit(1);
    }
}

TEST(FileSystem, AFailedWriteLeavesTheOldFile) {
    using enum FileOperation;
    const TemporaryFolder folder;
    // Empty at first, and an empty optional equals no step, so the first write goes through. The
    // hook refers to this variable, so setting it later picks the step that fails.
    std::optional<FileOperation> failing;
    const FileSystem files(folder.Path() + "/new",
                           [&](FileOperation step, std::string_view) { return step == failing; });
    ASSERT_TRUE(files.WriteAtomically("file", "old"));
    for (const FileOperation step : {Create, Write, Flush, Rename}) {
        failing = step;
        EXPECT_FALSE(files.WriteAtomically("file", "new"));
        EXPECT_EQ(files.Read("file"), "old");
        // The temporary file must be gone as well, whichever step failed.
        EXPECT_EQ(Names(folder.Path() + "/new"), std::vector<std::string>{"file"});
    }
}

TEST(FileSystem, WhatStandsUnderATemporaryNameIsLeftAloneAndStopsNoWrite) {
    const TemporaryFolder folder;
    std::vector<std::string> made;
    // Notes the name of each file about to be created; returning false lets the step go on.
    const FileSystem files(folder.Path(), [&](FileOperation step, std::string_view name) {
        if (step == FileOperation::Create)
            made.emplace_back(name);
        return false;
    });
    ASSERT_TRUE(files.WriteAtomically("victim", "precious"));
    // A leftover of an older version, then whatever can stand under the name that the last write went through.
    std::filesystem::create_directories(files.PathOf("file.tmp/x"));
    std::vector<std::pair<std::string, std::filesystem::file_type>> planted{
        {"file.tmp", std::filesystem::file_type::directory}};
    const std::function<void(const std::string&)> plants[] = {
        [](const std::string& path) { std::filesystem::create_directories(path + "/x"); },
        [&](const std::string& path) { std::filesystem::create_symlink(files.PathOf("victim"), path); },
        [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
        [](const std::string& path) { std::ofstream(path) << "someone's"; }};
    // One round more than there are plants. Each round writes first and then blocks the temporary
    // name that the write used, which is free again after the rename, so the next write has to
    // find its way round one more obstacle. The last round only writes.
    for (size_t round = 0; round <= std::size(plants); ++round) {
        made.clear();
        ASSERT_TRUE(files.WriteAtomically("file", fmt::format("round {}", round)));
        EXPECT_EQ(files.Read("file"), fmt::format("round {}", round));
        if (round == std::size(plants))
            break;
        plants[round](files.PathOf(made.back()));
        // symlink_status looks at the link itself and not at its target, here and in the check
        // below.
        planted.emplace_back(made.back(), std::filesystem::symlink_status(files.PathOf(made.back())).type());
    }
    for (const auto& [name, type] : planted)
        EXPECT_EQ(std::filesystem::symlink_status(files.PathOf(name)).type(), type) << name;
    EXPECT_TRUE(files.Exists("file.tmp/x"));
    // A write through the planted link would have ended up in this file.
    EXPECT_EQ(files.Read("victim"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(files.PathOf("file")));
    // Five planted names, the file and the victim: no temporary file is left over.
    EXPECT_EQ(Names(folder.Path()).size(), planted.size() + 2);
}

TEST(FileSystem, OnlyARegularFileOrNothingIsReplacedByAWrite) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    const LogCapture logged;
    // Each case has a name, a way to plant it, and the beginning of what the log must say after
    // the path.
    const std::tuple<std::string_view, std::function<void(const std::string&)>, std::string_view> others[] = {
        {"pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "is a named pipe: it is left as it is"},
        {"device", [](const std::string& path) { std::filesystem::create_symlink("/dev/null", path); }, "is a device"},
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "is a folder"},
        {"socket", MakeSocket, "is a socket"},
        {"nowhere", [](const std::string& path) { std::filesystem::create_symlink("elsewhere/file", path); },
         "leads to no file, and is not written over"}};
    for (const auto& [name, plant, message] : others) {
        SCOPED_TRACE(name);
        const std::string path = files.PathOf(name);
        plant(path);
        // Taken before the write, so that the same type afterwards shows that nothing was put in
        // its place.
        const auto type = std::filesystem::symlink_status(path).type();
        EXPECT_FALSE(files.WriteAtomically(name, "bytes"));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        EXPECT_TRUE(logged.Contains(fmt::format("{} {}", path, message)));
    }
    // The refused writes left no temporary files either.
    EXPECT_EQ(Names(folder.Path()).size(), std::size(others));
    EXPECT_TRUE(files.WriteAtomically("file", "first") && files.WriteAtomically("file", "second"));
    EXPECT_EQ(files.Read("file"), "second");
}

TEST(FileSystem, ACopyOfADamagedFileIsKeptOnce) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    EXPECT_EQ(files.KeepCopy("save", "one"), "save.damaged-1");
    EXPECT_EQ(files.KeepCopy("save", "two"), "save.damaged-2");
    // The same bytes were kept before, so the name of that copy comes back and no third one is
    // made.
    EXPECT_EQ(files.KeepCopy("save", "one"), "save.damaged-1");
    EXPECT_EQ(files.Read("save.damaged-2"), "two");
    EXPECT_FALSE(files.Exists("save.damaged-3"));
}

TEST(FileSystem, OnlyARegularFileIsReadAndNothingElseMakesItWait) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    ASSERT_EQ(mkfifo(files.PathOf("pipe").c_str(), 0600), 0);
    // Reading this device would go on without end, so a limit on the size alone would not be
    // enough of an answer: it must be refused for its kind.
    std::filesystem::create_symlink("/dev/zero", files.PathOf("endless"));
    std::filesystem::create_directory(files.PathOf("folder"));
    MakeSocket(files.PathOf("socket"));
    // A link is judged by what it leads to, which is a pipe here and a plain file further down.
    std::filesystem::create_symlink(files.PathOf("pipe"), files.PathOf("piped"));
    // What is refused is not even opened, as opening a device or a pipe can do something by itself.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, files.PathOf("pipe").c_str(), IN_OPEN), 0);
    const std::pair<std::string_view, std::string_view> refused[] = {{"pipe", "a named pipe"},
                                                                     {"piped", "a named pipe"},
                                                                     {"endless", "a device"},
                                                                     {"folder", "a folder"},
                                                                     {"socket", "a socket"}};
    for (const auto& [name, kind] : refused) {
        const FileContent content = files.ReadAtMost(name, 100);
        EXPECT_EQ(content.Status, ReadStatus::NotAFile) << name;
        EXPECT_EQ(content.Kind, kind);
        EXPECT_EQ(files.Read(name), std::nullopt);
    }
    // The watch does not block, so a read without events fails at once. That means none of the
    // reads above opened the pipe.
    std::array<char, 4096> events;
    EXPECT_LT(read(watch, events.data(), events.size()), 0);
    // Opens the pipe on purpose to show that the watch does report it; without this, the silence
    // above would prove nothing. O_NONBLOCK keeps the open from waiting for a writer.
    close(open(files.PathOf("pipe").c_str(), O_RDONLY | O_NONBLOCK));
    EXPECT_GT(read(watch, events.data(), events.size()), 0);
    close(watch);

    ASSERT_TRUE(files.WriteAtomically("file", "twelve bytes"));
    std::filesystem::create_symlink(files.PathOf("file"), files.PathOf("link"));
    // The limit is inclusive: twelve bytes fit in 12. One less refuses the file, but its size is
    // still reported.
    EXPECT_EQ(files.ReadAtMost("link", 12).Bytes, "twelve bytes");
    const FileContent large = files.ReadAtMost("file", 11);
    EXPECT_EQ(large.Status, ReadStatus::TooLarge);
    EXPECT_EQ(large.Size, 12);
    EXPECT_TRUE(large.Bytes.empty());
    EXPECT_EQ(files.ReadAtMost("missing", 12).Status, ReadStatus::Missing);
}

TEST(FileSystem, OnlyCopiesOfTheSameSizeAreReadAndTheirNumberIsBounded) {
    const TemporaryFolder folder;
    std::vector<std::string> reads;
    // Collects the names of the files that are read, without making a read fail.
    const FileSystem files(folder.Path(), [&](FileOperation step, std::string_view name) {
        if (step == FileOperation::Read)
            reads.emplace_back(name);
        return false;
    });
    for (const std::string_view bytes : {"a", "bb", "cc", "dddd"})
        ASSERT_TRUE(files.KeepCopy("save", bytes));
    // Forgets reads made while the first four copies were kept.
    reads.clear();
    EXPECT_EQ(files.KeepCopy("save", "xx"), "save.damaged-5");
    // Of the sizes 1, 2, 2 and 4, only the second and third can equal the two new bytes, so the
    // others are not opened.
    EXPECT_EQ(reads, (std::vector<std::string>{"save.damaged-2", "save.damaged-3"}));

    // Together with the five copies these take the numbers up to 1000, which is where the search
    // for a free name gives up.
    for (int number = 6; number <= 1000; ++number)
        std::filesystem::create_directory(files.PathOf(fmt::format("save.damaged-{}", number)));
    ASSERT_TRUE(files.WriteAtomically("save", "new"));
    EXPECT_EQ(files.KeepCopy("save", "new"), std::nullopt);
    EXPECT_EQ(files.MoveAside("save"), std::nullopt);
    // With no name free, the original stays where it is.
    EXPECT_EQ(files.Read("save"), "new");
    std::filesystem::remove(files.PathOf("save.damaged-700"));
    // The one number that was freed is found and used, though higher ones are taken.
    EXPECT_EQ(files.MoveAside("save"), "save.damaged-700");
    EXPECT_EQ(files.Read("save.damaged-700"), "new");
}

TEST(FileSystem, LeftoversOfTheGivenFilesAreRemovedOnceTheFolderIsClaimed) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    // A leftover is a stored name, or a numbered damaged copy of one, followed by ".tmp-" and
    // digits. Leading zeros count as digits.
    const std::vector<std::string> leftovers{"save.tmp-1", "save.tmp-1000", "save.tmp-0042", "save.damaged-3.tmp-7",
                                             "prefs.tmp-12"};
    // Near misses: a number that is absent or has a letter in it, or a name that is not among the
    // stored ones.
    const std::vector<std::string> others{
        "save.tmp",    "save.tmp-",   "save.tmp-1x",         "save.damaged-.tmp-1", "save.damaged-3",
        "save2.tmp-1", "other.tmp-1", "save.damaged-3.tmp-", "save.damaged-x.tmp-1"};
    for (const auto& name : leftovers)
        std::ofstream(files.PathOf(name)) << "part of a write";
    for (const auto& name : others)
        std::ofstream(files.PathOf(name)) << "someone's";
    // What is no regular file under such a name is no leftover of a write, which always makes a new file.
    std::filesystem::create_directories(files.PathOf("save.tmp-2/x"));
    std::filesystem::create_symlink(files.PathOf("other.tmp-1"), files.PathOf("save.tmp-3"));
    ASSERT_EQ(mkfifo(files.PathOf("prefs.tmp-4").c_str(), 0600), 0);
    std::vector<std::string> kept = others;
    kept.insert(kept.end(), {"prefs.tmp-4", "save.tmp-2", "save.tmp-3"});
    // Sorted, since Names returns its list in order.
    std::ranges::sort(kept);

    const LogCapture logged;
    const std::vector<std::string> stored{"save", "prefs"};
    {
        // A copy that does not hold the folder may have a write under way.
        const FolderLock other(folder.Path());
        // A second claim on the folder, which fails although it comes from the same process.
        const FolderLock unheld(folder.Path());
        ASSERT_TRUE(unheld.IsInUse());
        const FileSystem unclaimed(folder.Path(), {}, &unheld, stored);
        // The extra one is the lock file. The leftovers are still there, as this file system was
        // given a claim that does not hold the folder.
        EXPECT_EQ(Names(folder.Path()).size(), leftovers.size() + kept.size() + 1);
    }
    const FolderLock claim(folder.Path());
    // The clean-up happens here, in the constructor, once the claim given to it is held.
    const FileSystem claimed(folder.Path(), {}, &claim, stored);
    std::vector<std::string> left = Names(folder.Path());
    std::erase(left, ".lock");
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(logged.Contains(fmt::format("{} is a folder, where a write of the game leaves its temporary file: it "
                                            "is left as it is",
                                            files.PathOf("save.tmp-2"))));
    EXPECT_TRUE(logged.Contains(fmt::format("{} is a link", files.PathOf("save.tmp-3"))));
    EXPECT_TRUE(logged.Contains(fmt::format("{} is a named pipe", files.PathOf("prefs.tmp-4"))));
    // The link was left in place, and so was the file it leads to.
    EXPECT_EQ(files.Read("other.tmp-1"), "someone's");
}

TEST(FileSystem, AWriteWithNoFreeTemporaryNameSaysWhy) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    // Takes the whole range of temporary names that a write tries.
    for (int number = 1; number <= 1000; ++number)
        std::ofstream(files.PathOf(fmt::format("file.tmp-{}", number)));
    const LogCapture logged;
    EXPECT_FALSE(files.WriteAtomically("file", "bytes"));
    EXPECT_TRUE(logged.Contains(fmt::format("{} could not be written, since every name from file.tmp-1 to "
                                            "file.tmp-1000 is taken ({})",
                                            files.PathOf("file"), std::strerror(EEXIST))));
    // A folder that may not be written gives its own reason.
    std::filesystem::remove(files.PathOf("file.tmp-1"));
    // Entries can still be listed and opened, but none can be added.
    chmod(folder.Path().c_str(), 0555);
    // Runs in a child process, since the rights given up there cannot be taken back. The exit code
    // carries the result out.
    EXPECT_EXIT(
        {
            BecomeAnotherUser();
            const LogCapture denied;
            const bool isWritten = FileSystem(folder.Path()).WriteAtomically("file", "bytes");
            std::exit(!isWritten && denied.Contains(fmt::format("{} could not be made: {}", files.PathOf("file.tmp-1"),
                                                                std::strerror(EACCES)))
                          ? 0
                          : 1);
        },
        testing::ExitedWithCode(0), "");
    // Restored so that the temporary folder can be cleared away.
    chmod(folder.Path().c_str(), 0755);
}

TEST(FileSystem, FilesAreFoundInTheFolderThatWasClaimedWhereverItGoes) {
    const TemporaryFolder parent;
    const std::string data = parent.Path() + "/data";
    const std::string moved = parent.Path() + "/moved";
    const FolderLock claim(data);
    // With a claim, the file system follows the claimed folder itself and not its path, which the
    // renames below rely on.
    const FileSystem files(data, {}, &claim);
    ASSERT_TRUE(files.WriteAtomically("file", "first"));

    // Moved, it is still the one written; a new folder under the old name is another copy's to claim.
    std::filesystem::rename(data, moved);
    EXPECT_TRUE(files.WriteAtomically("file", "second"));
    EXPECT_EQ(files.Read("file"), "second");
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_EQ(ReadWholeFile(moved + "/file"), "second");
    // Claiming makes a new folder under the old name. The claim is a temporary object and ends
    // with this statement.
    ASSERT_EQ(FolderLock(data).State(), FolderLock::Claim::Held);
    EXPECT_TRUE(files.Remove("file"));
    EXPECT_TRUE(files.WriteAtomically("file", "third"));
    // Only the lock file of the second claim is here, so the writes went to the moved folder.
    EXPECT_EQ(Names(data), std::vector<std::string>{".lock"});
    EXPECT_EQ(ReadWholeFile(moved + "/file"), "third");

    // Removed, nothing is written anywhere, and the log says why.
    std::filesystem::remove_all(moved);
    // A folder with the same path as the removed one is still another folder, and nothing may land
    // in it.
    std::filesystem::create_directory(moved);
    const LogCapture logged;
    EXPECT_FALSE(files.WriteAtomically("file", "fourth"));
    EXPECT_FALSE(files.Exists("file"));
    EXPECT_EQ(files.Read("file"), std::nullopt);
    EXPECT_TRUE(Names(moved).empty());
    EXPECT_TRUE(logged.Contains(fmt::format("{} could not be made: the data folder {} was removed while the game ran",
                                            files.PathOf("file.tmp-1"), data)));
}

TEST(FolderLock, OneProcessAtATimeAndNoneAfterItsEnd) {
    const TemporaryFolder folder;
    const std::string data = folder.Path() + "/data";
    {
        const FolderLock first(data);
        EXPECT_FALSE(first.IsInUse());
        // Each of these claims is a temporary object that is gone at the end of its line, so it
        // cannot disturb the next one.
        EXPECT_TRUE(FolderLock(data).IsInUse());
        // Nothing done inside the folder lets a second copy in.
        std::filesystem::remove(data + "/.lock");
        // The claim outlasts its lock file, so a new file under that name does not open the folder
        // to others.
        EXPECT_TRUE(FolderLock(data).IsInUse());
        std::filesystem::create_directory(data + "/.lock");
        EXPECT_TRUE(FolderLock(data).IsInUse());
        std::filesystem::remove(data + "/.lock");
    }
    EXPECT_FALSE(FolderLock(data).IsInUse());
    {
        // A copy that claims only the lock file keeps the folder too.
        const int lockFile = open((data + "/.lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_EQ(flock(lockFile, LOCK_EX | LOCK_NB), 0);
        EXPECT_TRUE(FolderLock(data).IsInUse());
        // Closing the last descriptor gives the lock back.
        close(lockFile);
    }
    EXPECT_FALSE(FolderLock(data).IsInUse());
    // The child is killed while it holds the folder, with no destructor run, and the kernel
    // releases the claim. Had the child not got the claim, it would not kill itself and the check
    // would fail.
    EXPECT_EXIT(
        {
            const FolderLock killed(data);
            if (!killed.IsInUse())
                std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_FALSE(FolderLock(data).IsInUse());
}

TEST(FolderLock, WhatCannotBeOpenedAsTheLockBlocksTheFolder) {
    const TemporaryFolder folder;
    const std::string lock = folder.Path() + "/.lock";
    const std::pair<std::function<void()>, std::string_view> blocks[] = {
        {[&] { std::filesystem::create_directory(lock); }, "a folder"},
        {[&] { std::filesystem::create_symlink(folder.Path() + "/elsewhere", lock); }, "a link"},
        {[&] { mkfifo(lock.c_str(), 0600); }, "no regular file"}};
    for (const auto& [plant, reason] : blocks) {
        plant();
        const FolderLock blocked(folder.Path());
        EXPECT_EQ(blocked.State(), FolderLock::Claim::Blocked) << reason;
        EXPECT_EQ(blocked.Reason(), reason);
        EXPECT_EQ(blocked.Path(), lock);
        // Clears the name for the next case.
        std::filesystem::remove(lock);
    }
    // This claim leaves a regular lock file behind. The next path runs through that file as if it
    // were a folder, which the system refuses with ENOTDIR.
    EXPECT_EQ(FolderLock(folder.Path()).State(), FolderLock::Claim::Held);
    const FolderLock below(folder.Path() + "/.lock/below");
    EXPECT_EQ(below.State(), FolderLock::Claim::Unclaimed);
    EXPECT_EQ(below.Reason(), std::strerror(ENOTDIR));
}

std::string_view NameOf(FolderLock::Claim claim) {
    using enum FolderLock::Claim;
    return claim == Held ? "held" : claim == InUse ? "in use" : claim == Blocked ? "blocked" : "unclaimed";
}

TEST(FolderLock, AFolderThatCannotBeWrittenIsClaimedAndOneThatCannotBeMadeSaysWhy) {
    const TemporaryFolder folder;
    const std::string bare = folder.Path() + "/bare";
    const std::string locked = folder.Path() + "/locked";
    std::filesystem::create_directory(bare);
    std::filesystem::create_directory(locked);
    // This folder has a lock file before it becomes read-only; the bare one has none and cannot
    // get one.
    std::ofstream(locked + "/.lock");
    for (const std::string& path : {folder.Path(), bare, locked})
        chmod(path.c_str(), 0555);
    const std::string expected =
        fmt::format("bare: held, again in use; locked: held; missing: unclaimed, {}\n", std::strerror(EACCES));
    // The child prints what it found to the error stream. The matcher is built from a string and
    // so asks for exactly this text, where a plain string argument would be taken as a pattern to
    // find.
    EXPECT_EXIT(
        {
            BecomeAnotherUser();
            const FolderLock bareLock(bare);
            const FolderLock again(bare);
            const FolderLock lockedLock(locked);
            const FolderLock missing(bare + "/missing");
            fmt::print(stderr, "bare: {}, again {}; locked: {}; missing: {}, {}\n", NameOf(bareLock.State()),
                       NameOf(again.State()), NameOf(lockedLock.State()), NameOf(missing.State()), missing.Reason());
            std::exit(0);
        },
        testing::ExitedWithCode(0), testing::Matcher<const std::string&>(expected));
    for (const std::string& path : {folder.Path(), bare, locked})
        chmod(path.c_str(), 0755);
}

TEST(PreferenceStore, KeepsValuesAndReadsDamageAsAbsent) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    // One value too large for an int or a float, one of the wrong type and one list, which is no
    // preference at all.
    ASSERT_TRUE(files.WriteAtomically("store", R"({"huge": 1e300, "text": "x", "list": [1]})"));
    // The store is given only a name, yet it reads what was just written through the file system,
    // so the temporary folder has to be set up before it.
    PreferenceStore store("store");
    EXPECT_FALSE(store.GetInt("huge") || store.GetFloat("huge") || store.GetBool("text") || store.Has("list"));
    store.SetFloat("volume", 0.3f);
    store.SetInt("count", -4);
    ASSERT_TRUE(store.Save());
    // A new store has nothing in memory, so the value must come from the file.
    EXPECT_EQ(PreferenceStore("store").GetFloat("volume"), 0.3f);
    EXPECT_EQ(PreferenceStore("store").GetInt("count"), -4);

    // The byte 0xFF is not valid UTF-8 and the object is not closed, so nothing is taken from the
    // text, not even the key that was already read.
    ASSERT_TRUE(files.WriteAtomically("store", "{\"count\": \xff"));
    EXPECT_FALSE(PreferenceStore("store").Has("count"));
}

TEST(JsonScan, NamesRepeatedKeysAtAnyDepthAndWhereATextIsRefused) {
    struct Case {
        std::string_view Text;
        std::vector<std::string> Repeated;
        std::string_view Refusal;
    };
    // Repeats are named in the order in which they are met: z inside the second element comes
    // before that element's second x. The same key in two separate objects is no repeat. A text
    // that is refused still reports the repeats found before that point.
    const Case cases[] = {
        {R"({"a": 1, "b": 2})", {}, ""},
        {R"({"a": 1862, "b": 2, "a": 0})", {"a"}, ""},
        {R"({"p": [{"x": 1}, {"x": 1, "y": [1, {"z": 0, "z": 0}], "x": 2}], "x": 3})", {"p[1].y[1].z", "p[1].x"}, ""},
        {R"({"p": [[], {"x": 1}], "q": {"x": 1}, "r": {"q": {}}})", {}, ""},
        {"{\n  \"a\": 1e400}", {}, "the reader stops at line 2, column 12: number overflow parsing '1e400'"},
        {R"({"a": "\ud800"})",
         {},
         "the reader stops at line 1, column 14: syntax error while parsing value - invalid "
         "string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {R"({"a": 1, "a": 2)",
         {"a"},
         "the reader stops at line 1, column 15: syntax error while parsing object - unexpected end of input"},
        {"[1]", {}, "it holds no JSON object"},
        {"", {}, "the reader stops at line 1, column 0: syntax error"}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Text);
        nlohmann::ordered_json value;
        const JsonScan scan = ReadJsonObject(entry.Text, value, 64);
        EXPECT_EQ(scan.RepeatedKeys, entry.Repeated);
        EXPECT_EQ(scan.RepeatCount, entry.Repeated.size());
        // An empty expectation is the start of any text, so the line below checks separately that
        // there was no refusal.
        EXPECT_TRUE(scan.Refusal.starts_with(entry.Refusal)) << scan.Refusal;
        EXPECT_EQ(scan.Refusal.empty(), entry.Refusal.empty());
        EXPECT_EQ(value.is_object(), entry.Refusal.empty());
    }

    // The key stands there 1001 times, which is 1000 repeats. The count stays exact, while the
    // list of names is cut off below 100.
    std::string many = R"({"a": 0)";
    for (int i = 0; i < 1000; ++i)
        many += R"(, "a": 0)";
    nlohmann::ordered_json value;
    EXPECT_EQ(ReadJsonObject(many + "}", value, 64).RepeatCount, 1000);
    EXPECT_LT(ReadJsonObject(many + "}", value, 64).RepeatedKeys.size(), 100);
    // A reader that called itself for each level could run out of stack on a million lists. This
    // must end in an ordinary refusal.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    EXPECT_EQ(ReadJsonObject(deep, value, 64).Refusal, "it holds no JSON object");
    // Depth alone is no reason to refuse an object: levels beyond the limit of 64 are left out of
    // the value.
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 100'000; ++i)
            text += R"({"a": 1, "b": )";
        return text + "0" + std::string(100'000, '}');
    }();
    EXPECT_TRUE(ReadJsonObject(deepObjects, value, 64).Refusal.empty());
}

TEST(JsonScan, TheValueIsWhatAParserGivesAndDropsWhatLiesTooDeep) {
    using Json = nlohmann::ordered_json;
    const std::string_view texts[] = {
        R"({"b": 1, "a": [true, null, "x", -3, 18446744073709551615, 0.5], "b": {"c": [[]]}})",
        R"({"p": [{"x": 1, "y": {"z": [1, 2]}}, [[5]]], "q": 2, "p": 0, "r": {}})"};
    for (const std::string_view text : texts) {
        SCOPED_TRACE(text);
        Json value;
        ReadJsonObject(text, value, 64);
        EXPECT_EQ(value, Json::parse(text));
        // Numbers of different types can compare equal, such as 1 and 1.0. The written text tells
        // them apart and also shows the order of the keys.
        EXPECT_EQ(value.dump(), Json::parse(text).dump());
    }
    // A value inside more than two lists and objects is dropped, with its key.
    Json value;
    // c lies inside b, a and the outermost object, which is three, so b is left empty. In the same
    // way e loses both its elements, while 5 lies inside two and stays.
    ReadJsonObject(R"({"a": {"b": {"c": 1}, "d": 2, "e": [[3], 4]}, "f": [5]})", value, 2);
    EXPECT_EQ(value, Json::parse(R"({"a": {"b": {}, "d": 2, "e": []}, "f": [5]})"));
    ReadJsonObject(R"({"a": {"b": 1, "c": [2]}, "d": 3})", value, 1);
    EXPECT_EQ(value, Json::parse(R"({"a": {}, "d": 3})"));
}

TEST(JsonScan, NamesTheWholeNumbersThatNoSixtyFourBitsHold) {
    nlohmann::ordered_json value;
    const JsonScan scan = ReadJsonObject(
        R"({"a": 9007199254740993, "b": -9223372036854775808, "c": 18446744073709551615,
        "d": [18446744073709551616, 1e20, 2.0], "e": -9223372036854775809})",
        value, 64);
    // d[0] is 2^64, one more than an unsigned 64-bit number holds, and e is one below the lowest
    // signed one. 1e20 and 2.0 are not written as whole numbers and are not named.
    EXPECT_EQ(scan.RoundedWholeNumbers, (std::vector<std::string>{"d[0]", "e"}));
    // This is 2^53 + 1, which a double would round to 2^53, so it must have been kept as an
    // integer.
    EXPECT_EQ(value["a"].get<int64_t>(), 9007199254740993);
    EXPECT_EQ(value["c"].get<uint64_t>(), 18446744073709551615u);
}

TEST(PreferenceStore, WholeNumbersStayWholeBeyondWhatADoubleHolds) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    ASSERT_TRUE(files.WriteAtomically(
        "store", R"({"big": 9007199254740993, "low": -9223372036854775808, "high": 18446744073709551615, "five": 5})"));
    PreferenceStore store("store");
    EXPECT_EQ(store.GetInt("five"), 5);
    // The number is whole but too large for an int, so it reads as absent rather than cut down.
    EXPECT_EQ(store.GetInt("big"), std::nullopt);
    // A float holds it only as 2^53, the nearest float; the file keeps every digit, as below.
    EXPECT_EQ(store.GetFloat("big"), 0x1p53f);
    store.SetInt("count", 7);
    // Saving writes the untouched values again along with the new one, so their digits must
    // survive the way through memory.
    ASSERT_TRUE(store.Save());
    const auto written = nlohmann::json::parse(*files.Read("store"));
    EXPECT_EQ(written["big"].get<int64_t>(), 9007199254740993);
    EXPECT_EQ(written["low"].get<int64_t>(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(written["high"].get<uint64_t>(), std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(written["count"].is_number_integer());
    // Nothing was lost in reading, so no copy was needed.
    EXPECT_FALSE(files.Exists("store.damaged-1"));

    // What does not fit 64 bits is kept only as a double, so the file is kept as it was first.
    const std::string huge = R"({"huge": 123456789012345678901234567890})";
    ASSERT_TRUE(files.WriteAtomically("store", huge));
    // Reading alone makes the copy; no save is needed for it.
    const PreferenceStore reread("store");
    EXPECT_EQ(files.Read("store.damaged-1"), huge);
}

} // namespace
} // namespace halvorn
