// The engine's lifecycle order, proved with a component that writes every call it gets into a journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_engine.h"

namespace {

using Journal = std::vector<std::string>;

// Each hook appends the object's name and the hook to a journal owned by the test, so one list of
// strings pins down the order of hooks and of objects together. The journal must outlive the
// component, since on_disable and on_destroy write through the same raw pointer.
class Recorder : public core::Component {
public:
    explicit Recorder(Journal& journal, bool log_updates = false) : journal_(&journal), log_updates_(log_updates) {}

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        // Off by default, so a test can run several frames and compare the whole journal without a
        // line for each update.
        if (log_updates_) note("update");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }

    // The name is read at the time of the call, so a copy's lines show up as "T(Clone).awake" and
    // not under the template's name.
    void note(const std::string& what) { journal_->push_back(game_object().name() + "." + what); }

private:
    Journal* journal_;
    bool log_updates_;
};

// Writes a line each time its routine is resumed, the first run included, so the journal's size
// counts the resumptions.
class Ticker : public core::Component {
public:
    explicit Ticker(Journal& journal) : journal_(&journal) {}
    core::Routine tick() {
        // The loop has no exit of its own: the ticks end only when the routine is no longer
        // resumed.
        for (;;) {
            journal_->push_back("tick");
            co_await core::next_frame();
        }
    }

private:
    Journal* journal_;
};

struct LifecycleTest : ::testing::Test {
    Journal journal;
    // Declared after the journal and so destroyed before it, which lets components write their
    // last lines during the engine's teardown.
    testing_support::TestEngine t;

    void SetUp() override {
        t.engine.registry().add<Recorder>("Recorder");
        t.engine.registry().add<Ticker>("Ticker");
    }
};

TEST_F(LifecycleTest, LoadedSceneWakesAndActivatesEverythingBeforeAnyStart) {
    t.load([&](core::Scene& s) {
        auto& a = s.create("A");
        a.add_component<Recorder>(journal);
        a.create_child("A1").add_component<Recorder>(journal);
        auto& hidden = s.create("Hidden");
        hidden.set_active(false);
        hidden.add_component<Recorder>(journal);
        s.create("B").add_component<Recorder>(journal);
    });
    // Each object gets awake and enable as a pair, parent before child and A's subtree before B;
    // the starts follow in the same order once all pairs are done. Hidden leaves no line because
    // it was inactive before its component was added.
    const Journal expected = {"A.awake",  "A.enable",  "A1.awake", "A1.enable", "B.awake",
                              "B.enable", "A.start",   "A1.start", "B.start"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, OrderOfCallsForEachWayOfComingAlive) {
    struct Case {
        const char* name;
        std::function<void(testing_support::TestEngine&, Journal&)> act;
        Journal inside_call;  // what happened during the action itself
        Journal next_frame;   // what the next frame added
    };
    // Actions take the engine and journal as arguments because each case runs on a fresh pair made
    // in the loop, not on the fixture's members.
    const std::vector<Case> cases = {
        {"copy of a template wakes inside the call, starts next frame",
         [](testing_support::TestEngine& t, Journal& j) {
             auto& tmpl = t.engine.templates().create("T");
             // No line for plain "T" is expected, so adding to a template wakes nothing. The
             // copy's update line also shows that the journal pointer and the logging flag came
             // along with the copy.
             tmpl.add_component<Recorder>(j, true);
             t.engine.instantiate(tmpl, {}, core::Quaternion::identity());
         },
         {"T(Clone).awake", "T(Clone).enable"},
         {"T(Clone).start", "T(Clone).update"}},
        {"activating an inactive object wakes it first",
         [](testing_support::TestEngine& t, Journal& j) {
             auto& o = t.engine.create_object("O");
             // Must come before the component is added: on an active object it would wake at once,
             // as the last case shows.
             o.set_active(false);
             o.add_component<Recorder>(j, true);
             o.set_active(true);
         },
         {"O.awake", "O.enable"},
         {"O.start", "O.update"}},
        {"a disabled component wakes with its object but is not enabled or started",
         [](testing_support::TestEngine& t, Journal& j) {
             auto& o = t.engine.create_object("D");
             o.set_active(false);
             o.add_component<Recorder>(j, true).set_enabled(false);
             o.set_active(true);
         },
         {"D.awake"},
         {}},
        {"deactivating and destroying",
         [](testing_support::TestEngine& t, Journal& j) {
             auto& o = t.engine.create_object("X");
             o.add_component<Recorder>(j);
             // Drops the awake and enable lines, leaving only what the next two calls write. The
             // object is already disabled when destroyed, so no second disable is expected, and
             // destroy arrives with the next frame.
             j.clear();
             o.set_active(false);
             t.engine.destroy(o);
         },
         {"X.disable"},
         {"X.destroy"}},
        {"a component added to a live object wakes at once",
         [](testing_support::TestEngine& t, Journal& j) { t.engine.create_object("N").add_component<Recorder>(j, true); },
         {"N.awake", "N.enable"},
         {"N.start", "N.update"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;  // outlives the engine, whose teardown still writes to it
        testing_support::TestEngine t2;
        t2.engine.registry().add<Recorder>("Recorder");
        // Runs a frame before the action, so the action meets an engine that is already going.
        t2.frames(1);
        c.act(t2, j);
        EXPECT_EQ(j, c.inside_call);
        j.clear();
        t2.frames(1);
        EXPECT_EQ(j, c.next_frame);
    }
}

TEST_F(LifecycleTest, StartRunsOnceEvenAfterReactivation) {
    auto& o = t.engine.create_object("S");
    o.add_component<Recorder>(journal);
    t.frames(1);
    // No frame runs between the two switches, yet both hooks are expected, and the two frames
    // after them must bring no second start.
    o.set_active(false);
    o.set_active(true);
    t.frames(2);
    const Journal expected = {"S.awake", "S.enable", "S.start", "S.disable", "S.enable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DeactivatedObjectsRoutinesStopAndStayStopped) {
    auto& o = t.engine.create_object("R");
    auto& ticker = o.add_component<Ticker>(journal);
    ticker.start_routine(ticker.tick());  // runs to its first wait at once
    t.frames(2);
    // One tick from start_routine itself and one from each of the two frames.
    EXPECT_EQ(journal.size(), 3u);
    o.set_active(false);
    t.frames(2);
    // Reactivation does not revive the routine; if it did, the three frames would bring the count
    // to 6.
    o.set_active(true);
    t.frames(3);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(LifecycleTest, RoutinesOfAChildStopWhenItsParentGoesInactive) {
    auto& parent = t.engine.create_object("P");
    auto& child = parent.create_child("C");
    auto& ticker = child.add_component<Ticker>(journal);
    ticker.start_routine(ticker.tick());
    // The child's own active flag is untouched, so the stop has to come from its parent's state.
    // Only the tick made by start_routine remains.
    parent.set_active(false);
    t.frames(3);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestructionAtTheEndOfTheFrame) {
    auto& o = t.engine.create_object("Gone");
    auto& rec = o.add_component<Recorder>(journal);
    core::Ref<core::GameObject> obj(o);
    core::Ref<Recorder> comp(rec);
    t.engine.destroy(o);
    EXPECT_TRUE(obj);  // still there until the frame ends
    // From here on the plain references to the object and component must not be used; only the
    // handles can be asked.
    t.frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    auto& o = t.engine.create_object("Keep");
    auto& rec = o.add_component<Recorder>(journal);
    core::Ref<Recorder> comp(rec);
    t.engine.destroy(rec);
    t.frames(1);
    EXPECT_FALSE(comp);
    // The object is still usable after the frame that removed its component, unlike when the
    // object itself is destroyed.
    EXPECT_TRUE(o.components().empty());
    EXPECT_EQ(journal.back(), "Keep.destroy");
}

TEST_F(LifecycleTest, MessagesReachEveryComponentThatHasTheMethod) {
    struct Clicker : core::Component {
        int clicks = 0;
        void Click() { ++clicks; }
    };
    t.engine.registry().add<Clicker>("Clicker").method("Click", &Clicker::Click);
    auto& o = t.engine.create_object("Cam");
    auto& a = o.add_component<Clicker>();
    // A second component of the same type: if delivery stopped at the first receiver, the sum
    // would be 1.
    auto& b = o.add_component<Clicker>();
    o.send_message("Click", {}, core::Receiver::NotRequired);
    EXPECT_EQ(a.clicks + b.clicks, 2);

    auto& silent = t.engine.create_object("Silent");
    silent.send_message("Click", {}, core::Receiver::NotRequired);
    // Has to be checked before the default call below, whose log line contains the same words.
    EXPECT_FALSE(t.logged("has no receiver"));
    silent.send_message("Click");
    EXPECT_TRUE(t.logged("message \"Click\" has no receiver on /Silent"));
}

}  // namespace
