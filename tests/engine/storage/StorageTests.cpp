#include "engine/storage/FileSystem.h"
#include "engine/storage/Folders.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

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
