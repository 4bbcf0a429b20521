/*
 * Drives a whole TestEngine frame by frame and checks the order of component callbacks, scene
 * changes, transforms, routines and templates. Most of the object tests read one shared string
 * into which Tracer components and routines write, and compare it with the exact sequence
 * expected. Objects wake as soon as they are added, while Start, updates, routine resumptions and
 * scene loads wait for Game.Step.
 */
#include "engine/assets/ContentTypes.h"
#include "engine/base/Clock.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/World.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <malloc.h>

namespace halvorn {
namespace {

/// Writes its callbacks into a shared trace.
class Tracer : public Component {
public:
    // The trace is held by reference and must outlive the component.
    Tracer(std::string& trace, std::string name, UpdateStage update = UpdateStage::Normal,
           LateStage late = LateStage::Normal)
        : Component(update, late), _trace(trace), _name(std::move(name)) {}

    std::function<void()> WhenUpdated;

private:
    void Note(std::string_view what) { _trace += fmt::format("{}.{} ", _name, what); }
    void Wake() override { Note("wake"); }
    void OnEnable() override { Note("on"); }
    void Start() override { Note("start"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("off"); }
    void OnDestroy() override { Note("end"); }
    void Update() override {
        // Noted before the hook runs, so the update shows up even when the hook throws.
        Note("update");
        if (WhenUpdated)
            WhenUpdated();
    }

    std::string& _trace;
    std::string _name;
};

struct Scene : testing::Test {
    // Declared before the engine and so destroyed after it: a callback that runs while the engine
    // is torn down still has a string to write to.
    std::string Trace;
    TestEngine Game;

    // The name serves both the object and its trace entries. Stages are handed on to the Tracer,
    // and those left out are Normal.
    template <class... Stages>
    Tracer& Add(std::string name, Stages... stages) {
        return SceneObject::Create(name).AddComponent<Tracer>(Trace, name, stages...);
    }

    // Empties the trace, so that the next check sees only what happened since.
    std::string TakeTrace() { return std::exchange(Trace, {}); }
};

TEST_F(Scene, StagesDecideTheOrderOfAFrame) {
    Add("a", UpdateStage::Simulation, LateStage::Simulation);
    Add("b");
    EXPECT_EQ(TakeTrace(), "a.wake a.on b.wake b.on ");
    Game.Step();
    // Starts come first, in the order of creation. The Simulation stage comes after Normal among
    // the updates but before it among the late updates.
    EXPECT_EQ(TakeTrace(), "a.start b.start b.update a.update a.late b.late ");
}

TEST_F(Scene, AnInactiveObjectWakesWhenItsAncestorsAreActive) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    parent.CreateChild("child").AddComponent<Tracer>(Trace, "a");
    Game.Step();
    EXPECT_EQ(TakeTrace(), "");
    parent.SetActive(true);
    // No step lies between the two calls, so the object wakes and is switched off again without a
    // start.
    parent.SetActive(false);
    EXPECT_EQ(TakeTrace(), "a.wake a.on a.off ");
}

TEST_F(Scene, AnObjectThatDestroysItselfLastsTheFrame) {
    Tracer& tracer = Add("a");
    const Handle<Tracer> handle = tracer;
    const Handle<SceneObject> child = tracer.Owner().CreateChild("child");
    // Destroys the child, then the tracer's own object, and then throws. The frame still reaches
    // the late update, the end comes after it, and the exception becomes one logged error.
    tracer.WhenUpdated = [&] {
        child->Destroy();
        tracer.Owner().Destroy();
        throw std::runtime_error("broken");
    };
    Game.Step();
    EXPECT_EQ(TakeTrace(), "a.wake a.on a.start a.update a.late a.off a.end ");
    EXPECT_FALSE(handle || child);
    EXPECT_EQ(Game.Logged.Errors.size(), 1u);
}

TEST_F(Scene, TheOldSceneEndsBeforeTheNewOneWakes) {
    // The Never stages keep updates out of the trace, so only the changes of scene show.
    Add("old", UpdateStage::Never, LateStage::Never);
    Add("kept", UpdateStage::Never, LateStage::Never).Owner().KeepAcrossScenes();
    World::Instance()->RegisterScene("Next", [&] {
        Add("new");
        Trace += "built ";
    });
    Game.Step();
    TakeTrace();
    EXPECT_FALSE(World::Instance()->LoadScene("Unknown")->IsValid);
    const auto load = World::Instance()->LoadScene("Next");
    Game.Step();
    EXPECT_TRUE(load->IsDone);
    // The old scene ends before the builder runs, and the new object's wake waits until the
    // builder has returned. The kept object has no entry: it neither ends nor wakes again.
    EXPECT_EQ(TakeTrace(), "old.off old.end built new.wake new.on new.start ");
}

TEST_F(Scene, ChangingParentKeepsTheWorldPose) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetLocalPose({1, 2, 3}, Euler(0, 90, 0));
    parent.SetLocalScale(Vec3(2));
    SceneObject& child = SceneObject::Create("child");
    child.SetPosition({5, 2, 3});
    child.SetParent(&parent);
    // The child is (4, 0, 0) from the parent. Undoing the quarter turn gives (0, 0, 4), and the
    // scale of 2 halves it.
    EXPECT_LT(Distance(child.LocalPosition(), Vec3(0, 0, 2)), 1e-4f);
    EXPECT_LT(Distance(child.Forward(), Axis::Forward), 1e-4f);
    parent.SetPosition({0, 0, 0});
    EXPECT_LT(Distance(child.Position(), Vec3(4, 0, 0)), 1e-4f);
}

// A reference parameter stays a reference in a coroutine's frame, so the string must live until
// the routine has ended.
Routine Inner(std::string& trace, bool fails) {
    co_await Until(FramePoint::PostLateUpdate);
    trace += fmt::format("inner@{} ", Clock::Frame());
    if (fails)
        throw std::runtime_error("broken");
}

Routine Outer(std::string& trace, bool fails) {
    co_await NextFrame();
    // An exception in the inner routine comes out here and ends the outer one too.
    co_await Inner(trace, fails);
    co_await Delay(0.04f);
    trace += fmt::format("outer@{} ", Clock::Frame());
}

TEST_F(Scene, RoutinesNestAndFailAlone) {
    const Object owner;
    StartRoutine(&owner, Outer(Trace, true));
    const RoutineHandle healthy = StartRoutine(&owner, Outer(Trace, false));
    Game.Step(10);
    // Both inner routines finish their wait in the frame in which they were begun. Only the
    // healthy outer one goes on, three frames later.
    EXPECT_EQ(Trace, "inner@2 inner@2 outer@5 ");
    EXPECT_EQ(Game.Logged.Errors.size(), 1u);
    EXPECT_FALSE(healthy.IsRunning());
}

// The function is taken by value, since the routine runs on after the call that made it has
// returned.
Routine EndFromInside(std::string& trace, std::function<void()> end) {
    co_await NextFrame();
    // Ending the routine from inside does not cut it off here: it runs on to its next wait and is
    // not resumed from there.
    end();
    trace += "on ";
    co_await NextFrame();
    trace += "too-late ";
}

TEST_F(Scene, ARoutineMayEndItselfOrItsOwner) {
    auto owner = std::make_unique<Object>();
    SceneObject& object = SceneObject::Create("object");
    const Object lasting;
    // Declared ahead so that the lambda can capture it. The lambda runs after the first wait, when
    // the handle has been assigned.
    RoutineHandle self;
    StartRoutine(owner.get(), EndFromInside(Trace, [&] { owner.reset(); }));
    StartRoutine(&object, EndFromInside(Trace, [&] { object.Destroy(); }));
    self = StartRoutine(&lasting, EndFromInside(Trace, [&] { self.Stop(); }));
    Game.Step(3);
    EXPECT_EQ(Trace, "on on on ");
}

/// Its frame holds more than the routines' pool keeps.
Routine HoldsMuch(int& finished) {
    std::array<char, 256 * 1024> room{};
    co_await NextFrame();
    // Using the array after the wait keeps it alive across the suspension, so it has to lie in the
    // routine's frame.
    const size_t at = static_cast<size_t>(finished) % room.size();
    room[at] = 1;
    finished += room[at];
}

size_t HeapInUse() {
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both
    // are needed.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

TEST_F(Scene, LargeRoutineFramesAreGivenBack) {
    const Object owner;
    int finished = 0;
    StartRoutine(&owner, HoldsMuch(finished));
    Game.Step(2);
    // Measured after one full run, so that what is set up once does not count. A hundred frames of
    // 256 KiB kept would come to 25 MiB, far above the 1 MiB allowed.
    const size_t before = HeapInUse();
    for (int i = 0; i < 100; ++i) {
        StartRoutine(&owner, HoldsMuch(finished));
        Game.Step(2);
    }
    EXPECT_EQ(finished, 101);
    EXPECT_LT(HeapInUse(), before + 1024 * 1024);
}

struct Beacon : Component {
    struct Settings {
        std::string Target;

        void Describe(Fields& fields) { FIELD(Target); }
    };

    explicit Beacon(const Settings& settings) : Tuning(settings) {}
    // Follows the found child without a check, so the children must exist and be in place before
    // the component wakes.
    void Wake() override { Found = Owner().Find(Tuning.Target)->Position(); }

    // Refers to the settings it was given, which must outlive the component.
    const Settings& Tuning;
    Vec3 Found{};
};

TEST(ObjectTemplate, WakesOnceItIsWholeAndPosed) {
    const TestEngine game({{"mast.json", R"({"asset": "ObjectTemplate",
        "components": [{"component": "Beacon", "target": "tip"}], "children": [{"name": "tip", "position": [0, 3, 0]}]})"}},
                          [](ContentTypes& types) { types.AddComponent<Beacon>("Beacon"); });
    const SceneObject& mast = GetAsset<ObjectTemplate>("mast").Instantiate({1, 0, 0}, NoRotation);
    // The position given to Instantiate plus the child's own: (1, 0, 0) + (0, 3, 0).
    EXPECT_EQ(mast.GetComponent<Beacon>()->Found, Vec3(1, 3, 0));
}

} // namespace
} // namespace halvorn
