/*
 * Runs small behaviour trees and compares the exact order in which their tasks start, update and
 * end. A Stage component on the same object carries the flags that conditions read and the trace
 * that Work tasks write. The fixture loads the trees from text, plants one on an object, and then
 * sets flags, clears the trace and steps the engine for each check. Reading a trace as brackets
 * and letters shows which branch was active in which frame.
 */
#include "engine/assets/ContentTypes.h"
#include "engine/behaviour/BehaviourNode.h"
#include "engine/behaviour/BehaviourTree.h"
#include "engine/scene/SceneObject.h"
#include "support/AllocationCount.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>

namespace halvorn {
namespace {

/// What the tasks of one object see and do.
struct Stage : Component {
    std::set<std::string> Flags;
    std::string Trace;
};

struct Flag : ConditionTask {
    std::string Name;

    void Describe(Fields& fields) override { FIELD(Name); }
    bool Holds() override { return Owner().GetComponent<Stage>()->Flags.contains(Name); }
};

/// Writes "(" when started, its name on every update and ")" when ended.
struct Work : Task {
    std::string Name;
    // With 0 the task runs until something else ends it, because Done is raised to 1 before it is
    // first compared.
    int Frames = 0;
    int Done = 0;

    void Describe(Fields& fields) override {
        FIELD(Name);
        FIELD(Frames);
    }
    void Write(const std::string& text) { Owner().GetComponent<Stage>()->Trace += text; }
    void OnStart() override {
        // The same task object is started again by repeats and restarts, so the count must begin
        // anew.
        Done = 0;
        Write("(");
    }
    TaskStatus OnUpdate() override {
        Write(Name);
        return ++Done == Frames ? TaskStatus::Success : TaskStatus::Running;
    }
    void OnEnd() override { Write(")"); }
};

// In "guarded", a runs while near is set and hurt is not, and b runs otherwise. "steps" has no
// recheck, so its condition is asked only when the sequence begins.
constexpr char Trees[] = R"({"assets": {
    "guarded": {"asset": "Selector", "recheck": true, "children": [
        {"asset": "Sequence", "recheck": true, "children": [
            {"asset": "Flag", "name": "near"},
            {"asset": "Inverter", "child": {"asset": "Flag", "name": "hurt"}},
            {"asset": "Work", "name": "a"}]},
        {"asset": "Work", "name": "b"}]},
    "steps": {"asset": "Sequence", "children": [
        {"asset": "Flag", "name": "near"},
        {"asset": "Repeat", "count": 2, "child": {"asset": "Work", "name": "a", "frames": 1}},
        {"asset": "Work", "name": "b", "frames": 2}]},
    "together": {"asset": "Parallel", "children": [
        {"asset": "Work", "name": "a", "frames": 1},
        {"asset": "Work", "name": "b"},
        {"asset": "Sequence", "children": [
            {"asset": "Work", "name": "c", "frames": 2}, {"asset": "Flag", "name": "never"}]}]},
    "waits": {"asset": "Sequence", "children": [
        {"asset": "Flag", "name": "near"},
        {"asset": "Parallel", "children": [
            {"asset": "Wait", "seconds": [1, 1]}, {"asset": "Wait", "seconds": [2, 2]}]}]}
}})";

class BehaviourTreeTest : public testing::Test {
protected:
    Stage& Plant(const std::string& tree) {
        SceneObject& object = SceneObject::Create("actor");
        Stage& stage = object.AddComponent<Stage>();
        object.AddComponent<BehaviourTree>(BehaviourTree::Settings{&GetAsset<BehaviourNode>("trees/" + tree)});
        return stage;
    }

    std::string Run(Stage& stage, std::set<std::string> flags, int frames = 1) {
        // Flags are replaced, not added to, so a frame sees just those given here. The step moves
        // the whole engine, including other planted trees.
        stage.Flags = std::move(flags);
        stage.Trace.clear();
        _engine.Step(frames);
        return stage.Trace;
    }

    // The two task types have to be registered before the trees are read, so they are passed to
    // the engine's constructor.
    TestEngine _engine{{{"trees.json", Trees}}, [](ContentTypes& types) {
                           types.AddAsset<TaskNode<Flag>>("Flag");
                           types.AddAsset<TaskNode<Work>>("Work");
                       }};
};

TEST_F(BehaviourTreeTest, ConditionsEndTheRunningBranchBeforeAnotherStarts) {
    Stage& stage = Plant("guarded");
    EXPECT_EQ(Run(stage, {}, 2), "(bb");
    // The bracket that closes b comes before the one that opens a: the old branch must end before
    // the new one starts.
    EXPECT_EQ(Run(stage, {"near"}, 2), ")(aa");
    EXPECT_EQ(Run(stage, {"near", "hurt"}, 2), ")(bb");
}

TEST_F(BehaviourTreeTest, ASequenceKeepsItsPlaceThroughAPauseAndRestartsWhenComplete) {
    Stage& stage = Plant("steps");
    Stage& other = Plant("steps");
    BehaviourTree& tree = *stage.Owner().GetComponent<BehaviourTree>();
    EXPECT_EQ(Run(stage, {"near"}), "(a)");
    // The missing flag does not matter halfway through. The second repeat finishes and b starts
    // within the same frame.
    EXPECT_EQ(Run(stage, {}), "(a)(b");
    tree.SetEnabled(false);
    EXPECT_EQ(Run(stage, {}, 3), "");
    tree.SetEnabled(true);
    // b had done one of its two frames before the pause and needs just one more. The sequence is
    // then complete and starts over in the next frame, where near is needed again.
    EXPECT_EQ(Run(stage, {"near"}, 2), "b)(a)");
    // The second object uses the same tree asset but has no flags, so a shared state between the
    // two would show here.
    EXPECT_EQ(other.Trace, "");
}

TEST_F(BehaviourTreeTest, AParallelRunsEachChildOnceAndAbortsTheRestOnFailure) {
    // The first frame gives "(a)(b(c". In the second, a is not run again, b and c update, and c
    // ends with success. The flag after c then fails, which fails the parallel and closes b with
    // the last bracket.
    EXPECT_EQ(Run(Plant("together"), {}, 2), "(a)(b(cbc))");
}

TEST_F(BehaviourTreeTest, AParallelFirstStartedMidFightAsksTheHeapForNothing) {
    if (!AllocationCount::IsAvailable())
        GTEST_SKIP() << "the sanitizer's allocator is not counted";
    Stage& stage = Plant("waits");
    // Without the flag the sequence stops at its condition, so the parallel has not been started
    // when counting begins.
    EXPECT_EQ(Run(stage, {}, 2), "");
    // Done before counting, because inserting into a set allocates.
    stage.Flags.insert("near");
    const AllocationCount allocations;
    _engine.Step();
    EXPECT_EQ(allocations.Count(), 0);
}

} // namespace
} // namespace halvorn
