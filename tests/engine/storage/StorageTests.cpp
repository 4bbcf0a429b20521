#include "engine/storage/FileSystem.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace halvorn {
namespace {

TEST(FileSystem, AFailedWriteLeavesTheOldFile) {
    using enum FileOperation;
    const TemporaryFolder folder;
    std::optional<FileOperation> failing;
    const FileSystem files(folder.Path() + "/new",
                           [&](FileOperation step, std::string_view) { return step == failing; });
    ASSERT_TRUE(files.WriteAtomically("file", "old"));
    for (const FileOperation step : {Create, Write, Flush, Rename}) {
        failing = step;
        EXPECT_FALSE(files.WriteAtomically("file", "new"));
        EXPECT_EQ(files.Read("file"), "old");
        EXPECT_FALSE(files.Exists("file.tmp"));
    }
}

TEST(FileSystem, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    ASSERT_TRUE(files.WriteAtomically("victim", "precious"));
    std::filesystem::create_symlink(files.PathOf("victim"), files.PathOf("file.tmp"));
    ASSERT_TRUE(files.WriteAtomically("file", "new"));
    EXPECT_EQ(files.Read("victim"), "precious");
    EXPECT_EQ(files.Read("file"), "new");
    EXPECT_FALSE(std::filesystem::is_symlink(files.PathOf("file")));
}

TEST(FileSystem, ACopyOfADamagedFileIsKeptOnce) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    EXPECT_EQ(files.KeepCopy("save", "one"), "save.damaged-1");
    EXPECT_EQ(files.KeepCopy("save", "two"), "save.damaged-2");
    EXPECT_EQ(files.KeepCopy("save", "one"), "save.damaged-1");
    EXPECT_EQ(files.Read("save.damaged-2"), "two");
    EXPECT_FALSE(files.Exists("save.damaged-3"));
}

TEST(FolderLock, OneProcessAtATimeAndNoneAfterItsEnd) {
    const TemporaryFolder folder;
    const std::string data = folder.Path() + "/data";
    {
        const FolderLock first(data);
        EXPECT_FALSE(first.IsInUse());
        EXPECT_TRUE(FolderLock(data).IsInUse());
    }
    EXPECT_FALSE(FolderLock(data).IsInUse());
    EXPECT_EXIT(
        {
            const FolderLock killed(data);
            if (!killed.IsInUse())
                std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_FALSE(FolderLock(data).IsInUse());
}

TEST(PreferenceStore, KeepsValuesAndReadsDamageAsAbsent) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    ASSERT_TRUE(files.WriteAtomically("store", R"({"huge": 1e300, "text": "x", "list": [1]})"));
    PreferenceStore store("store");
    EXPECT_FALSE(store.GetInt("huge") || store.GetFloat("huge") || store.GetBool("text") || store.Has("list"));
    store.SetFloat("volume", 0.3f);
    store.SetInt("count", -4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore("store").GetFloat("volume"), 0.3f);
    EXPECT_EQ(PreferenceStore("store").GetInt("count"), -4);

    ASSERT_TRUE(files.WriteAtomically("store", "{\"count\": \xff"));
    EXPECT_FALSE(PreferenceStore("store").Has("count"));
}

} // namespace
} // namespace halvorn
