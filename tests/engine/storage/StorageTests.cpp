#include "engine/storage/FileSystem.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Folders.h"
#include "engine/storage/JsonScan.h"
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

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

TEST(FileSystem, OnlyARegularFileIsReadAndNothingElseMakesItWait) {
    const TemporaryFolder folder;
    const FileSystem files(folder.Path());
    ASSERT_EQ(mkfifo(files.PathOf("pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", files.PathOf("endless"));
    std::filesystem::create_directory(files.PathOf("folder"));
    const std::pair<std::string_view, std::string_view> refused[] = {
        {"pipe", "a named pipe"}, {"endless", "a device"}, {"folder", "a folder"}};
    for (const auto& [name, kind] : refused) {
        const FileContent content = files.ReadAtMost(name, 100);
        EXPECT_EQ(content.Status, ReadStatus::NotAFile) << name;
        EXPECT_EQ(content.Kind, kind);
        EXPECT_EQ(files.Read(name), std::nullopt);
    }

    ASSERT_TRUE(files.WriteAtomically("file", "twelve bytes"));
    std::filesystem::create_symlink(files.PathOf("file"), files.PathOf("link"));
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
    const FileSystem files(folder.Path(), [&](FileOperation step, std::string_view name) {
        if (step == FileOperation::Read)
            reads.emplace_back(name);
        return false;
    });
    for (const std::string_view bytes : {"a", "bb", "cc", "dddd"})
        ASSERT_TRUE(files.KeepCopy("save", bytes));
    reads.clear();
    EXPECT_EQ(files.KeepCopy("save", "xx"), "save.damaged-5");
    EXPECT_EQ(reads, (std::vector<std::string>{"save.damaged-2", "save.damaged-3"}));

    for (int number = 6; number <= 1000; ++number)
        std::filesystem::create_directory(files.PathOf(fmt::format("save.damaged-{}", number)));
    ASSERT_TRUE(files.WriteAtomically("save", "new"));
    EXPECT_EQ(files.KeepCopy("save", "new"), std::nullopt);
    EXPECT_EQ(files.MoveAside("save"), std::nullopt);
    EXPECT_EQ(files.Read("save"), "new");
    std::filesystem::remove(files.PathOf("save.damaged-700"));
    EXPECT_EQ(files.MoveAside("save"), "save.damaged-700");
    EXPECT_EQ(files.Read("save.damaged-700"), "new");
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
        std::filesystem::remove(lock);
    }
    EXPECT_EQ(FolderLock(folder.Path()).State(), FolderLock::Claim::Held);
    EXPECT_EQ(FolderLock(folder.Path() + "/.lock/below").State(), FolderLock::Claim::Unclaimed);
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

TEST(JsonScan, NamesRepeatedKeysAtAnyDepthAndWhereATextIsRefused) {
    struct Case {
        std::string_view Text;
        std::vector<std::string> Repeated;
        std::string_view Refusal;
    };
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
        EXPECT_TRUE(scan.Refusal.starts_with(entry.Refusal)) << scan.Refusal;
        EXPECT_EQ(scan.Refusal.empty(), entry.Refusal.empty());
        EXPECT_EQ(value.is_object(), entry.Refusal.empty());
    }

    std::string many = R"({"a": 0)";
    for (int i = 0; i < 1000; ++i)
        many += R"(, "a": 0)";
    nlohmann::ordered_json value;
    EXPECT_EQ(ReadJsonObject(many + "}", value, 64).RepeatCount, 1000);
    EXPECT_LT(ReadJsonObject(many + "}", value, 64).RepeatedKeys.size(), 100);
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    EXPECT_EQ(ReadJsonObject(deep, value, 64).Refusal, "it holds no JSON object");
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
        EXPECT_EQ(value.dump(), Json::parse(text).dump());
    }
    // A value inside more than two lists and objects is dropped, with its key.
    Json value;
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
    EXPECT_EQ(scan.RoundedWholeNumbers, (std::vector<std::string>{"d[0]", "e"}));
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
    EXPECT_EQ(store.GetInt("big"), std::nullopt);
    EXPECT_EQ(store.GetFloat("big"), 9007199254740993.0f);
    store.SetInt("count", 7);
    ASSERT_TRUE(store.Save());
    const auto written = nlohmann::json::parse(*files.Read("store"));
    EXPECT_EQ(written["big"].get<int64_t>(), 9007199254740993);
    EXPECT_EQ(written["low"].get<int64_t>(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(written["high"].get<uint64_t>(), std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(written["count"].is_number_integer());
    EXPECT_FALSE(files.Exists("store.damaged-1"));

    // What does not fit 64 bits is kept only as a double, so the file is kept as it was first.
    const std::string huge = R"({"huge": 123456789012345678901234567890})";
    ASSERT_TRUE(files.WriteAtomically("store", huge));
    const PreferenceStore reread("store");
    EXPECT_EQ(files.Read("store.damaged-1"), huge);
}

} // namespace
} // namespace halvorn
