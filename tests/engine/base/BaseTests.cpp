/*
 * Covers the small tools the engine rests on: handles that notice the death of their object,
 * events, logging and named enums. Several tests combine lifetime with control flow, such as an
 * event destroyed by its own handler or a handle whose slot is taken over. Captured log lines and
 * allocation counts serve as evidence where a return value would show nothing.
 */
#include "engine/base/Capacity.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/base/NamedEnum.h"
#include "support/AllocationCount.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace halvorn {
namespace {

// Monday follows -1 and is 0, and Saturday follows 4 and is 5. The trailing comma must not add a
// value.
NAMED_ENUM(Weekday, Never = -1, Monday, Friday = 4, Saturday, );

struct Counter : Object {
    NESTED_NAMED_ENUM(Mode, Up, Down);

    int Total = 0;
    void Add(int amount) { Total += amount; }
    void Bump() { ++Total; }
};

TEST(Handle, StaysEmptyWhenItsSlotIsReused) {
    auto first = std::make_unique<Counter>();
    const Handle<Counter> handle = first.get();
    EXPECT_EQ(handle.Get(), first.get());
    first.reset();
    // May take over the slot just freed, in which case the old handle must not find this object.
    const Counter second;
    EXPECT_FALSE(handle);
    // Tells a handle whose object has died from one that was never set.
    EXPECT_TRUE(handle.WasSet());
}

TEST(Handle, ANewPeakOfObjectsAsksTheHeapForNoSlots) {
    // Under a sanitizer nothing is counted, and only the sanitizer watches the table.
    const int counted = AllocationCount::IsAvailable() ? 1 : 0;
    constexpr int Peak = 5000;
    std::vector<std::unique_ptr<Object>> objects(Peak);
    const auto makeAll = [&] {
        for (auto& object : objects)
            object = std::make_unique<Object>();
    };
    makeAll();
    objects.clear();
    // The vector grows before counting starts, so its own allocation is not measured.
    objects.resize(2 * Peak);
    {
        const AllocationCount allocations;
        makeAll();
        // One allocation for each object and none for the slot table, although twice as many
        // objects live as before.
        EXPECT_EQ(allocations.Count(), counted * 2 * Peak);
    }
    const AllocationCount allocations;
    objects.clear();
    EXPECT_EQ(allocations.Count(), 0);
}

TEST(Event, CallsLivingOwnersInOrder) {
    Event<int> event;
    Counter counter;
    auto shortLived = std::make_unique<Object>();
    event.Subscribe(&counter, &Counter::Add);
    event.Subscribe(shortLived.get(), [&] { counter.Total *= 10; });
    event.Subscribe(&counter, &Counter::Bump);
    event.Raise(2);
    // (0 + 2) * 10 + 1 = 21, a result that only this order gives. Without the middle handler the
    // next raise adds 2 + 1.
    EXPECT_EQ(counter.Total, 21);
    shortLived.reset();
    event.Raise(2);
    EXPECT_EQ(counter.Total, 24);
}

TEST(Event, SurvivesWhatItsHandlersDo) {
    LogCapture log;
    auto event = std::make_unique<Event<>>();
    Object first, second, third;
    std::string calls;
    // During the first Raise this handler removes itself and the second, adds two more and then
    // throws. The error is logged, the removed handler is skipped, the third still runs, and the
    // added ones wait for the next Raise.
    event->Subscribe(&first, [&] {
        event->Unsubscribe(&first);
        event->Unsubscribe(&second);
        event->Subscribe(&third, [&] {
            // The handler destroys the event that is calling it and then still uses its captures,
            // so the closure must outlive the call. The handler after it must not run any more.
            event.reset();
            calls += "destroyed ";
        });
        event->Subscribe(&third, [&] { calls += "too-late "; });
        throw std::runtime_error("broken");
    });
    event->Subscribe(&second, [&] { calls += "second "; });
    event->Subscribe(&third, [&] { calls += "third "; });
    event->Raise();
    event->Raise();
    EXPECT_EQ(calls, "third third destroyed ");
    EXPECT_EQ(log.Errors.size(), 1u);
}

TEST(Log, WritesAFixedLineAsItStandsAndFormatsTheRest) {
    static constexpr char Full[] = "To many entities to spawn another one!";
    std::vector<std::pair<const char*, std::string>> lines;
    // Keeps the address of the text beside a copy of it. The address is only compared, since
    // formatted text may be gone after the call.
    const LogSink sink([&](LogLevel, std::string_view text) { lines.emplace_back(text.data(), text); });
    Log::Error(Full);
    Log::Warning("{{}} stays a pair of braces");
    Log::Info("{} of {}", 3, "four");

    ASSERT_EQ(lines.size(), 3u);
    // Not a copy, which would cost memory in every frame of a full level.
    EXPECT_EQ(lines[0].first, Full);
    EXPECT_EQ(lines[0].second, Full);
    EXPECT_EQ(lines[1].second, "{} stays a pair of braces");
    EXPECT_EQ(lines[2].second, "3 of four");
}

TEST(Log, AListThatPassesItsRoomSaysSoOnce) {
    LogCapture log;
    std::vector<int> list;
    list.reserve(2);
    bool hasPassed = false;
    for (int item = 0; item < 6; ++item) {
        // The third item finds the list full at 2 places and causes the warning. The flag then
        // silences the later calls, including the one below that passes the needed size itself.
        NoteIfFull(list, hasPassed, "The list of tests");
        list.push_back(item);
    }
    NoteIfFull(list, hasPassed, "The list of tests", list.capacity());
    ASSERT_EQ(log.Warnings.size(), 1u);
    EXPECT_EQ(log.Warnings[0], "The list of tests passed the 2 places it was given, and grows");
}

TEST(NamedEnum, CountsOnFromGivenValues) {
    EXPECT_EQ(EnumName(Weekday::Monday), "Monday");
    EXPECT_EQ(ParseEnum<Weekday>("Saturday"), Weekday::Saturday);
    EXPECT_EQ(ParseEnum<Weekday>("Sunday"), std::nullopt);
    EXPECT_EQ(EnumValues<Weekday>().size(), 4u);
    EXPECT_EQ(EnumName(Counter::Mode::Down), "Down");
}

} // namespace
} // namespace halvorn
