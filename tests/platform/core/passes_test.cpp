// The three passes call each component whose type has the hook, in the order the components became
// active, whatever leaves or comes back between and during the passes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_engine.h"

namespace {

using Journal = std::vector<std::string>;

// Notes its fixed updates and updates (no late update: that pass learns to leave it out).
struct Stepper : core::Component {
    Journal* journal = nullptr;
    std::function<void()> on_update;
    void fixed_update() override { journal->push_back(game_object().name() + ".fixed"); }
    void update() override {
        journal->push_back(game_object().name() + ".update");
        if (on_update) on_update();
    }
};
// Notes only its late updates.
struct Latecomer : core::Component {
    Journal* journal = nullptr;
    void late_update() override { journal->push_back(game_object().name() + ".late"); }
};
// Its hooks come from the type it grows from.
struct LateStepper : Stepper {};
// Keeps its update to itself.
class Secretive : public core::Component {
public:
    Journal* journal = nullptr;

private:
    void update() override { journal->push_back(game_object().name() + ".update"); }
};

struct PassesTest : ::testing::Test {
    Journal journal;
    testing_support::TestEngine t;

    Stepper& stepper(const std::string& name) {
        auto& s = t.engine.create_object(name).add_component<Stepper>();
        s.journal = &journal;
        return s;
    }
    // One frame with exactly two physics steps.
    Journal two_step_frame() {
        journal.clear();
        t.engine.frame(2 * core::Time::kFixedStep);
        return journal;
    }
};

TEST_F(PassesTest, EachPassCallsItsComponentsInOrderAsTheyLeaveAndComeBack) {
    Stepper& a = stepper("A");
    stepper("B");
    t.engine.create_object("L").add_component<Latecomer>().journal = &journal;
    stepper("C");
    t.frames(2);
    const Journal all{"A.fixed", "B.fixed", "C.fixed", "A.fixed", "B.fixed", "C.fixed",
                      "A.update", "B.update", "C.update", "L.late"};
    EXPECT_EQ(two_step_frame(), all);
    EXPECT_EQ(two_step_frame(), all);

    // Gone between frames, then back: the others keep every call; it comes after them.
    a.set_enabled(false);
    EXPECT_EQ(two_step_frame(), (Journal{"B.fixed", "C.fixed", "B.fixed", "C.fixed", "B.update", "C.update", "L.late"}));
    EXPECT_EQ(two_step_frame(), (Journal{"B.fixed", "C.fixed", "B.fixed", "C.fixed", "B.update", "C.update", "L.late"}));
    a.set_enabled(true);
    const Journal back{"B.fixed", "C.fixed", "A.fixed", "B.fixed", "C.fixed", "A.fixed",
                       "B.update", "C.update", "A.update", "L.late"};
    EXPECT_EQ(two_step_frame(), back);
    EXPECT_EQ(two_step_frame(), back);
}

TEST_F(PassesTest, WhatAnUpdateTurnsOffOrOnLaterInThePassWaitsForTheNextPass) {
    Stepper& first = stepper("First");
    Stepper& gone = stepper("Gone");
    Stepper& flicker = stepper("Flicker");
    t.frames(2);
    first.on_update = [&] {
        gone.set_enabled(false);
        flicker.set_enabled(false);
        flicker.set_enabled(true);  // back, but behind the others: not again in this pass
    };
    journal.clear();
    t.engine.frame(0.001f);  // no physics step
    EXPECT_EQ(journal, Journal{"First.update"});
    first.on_update = nullptr;
    journal.clear();
    t.engine.frame(0.001f);
    EXPECT_EQ(journal, (Journal{"First.update", "Flicker.update"}));
}

TEST_F(PassesTest, HooksFromABaseTypeOrKeptPrivateAreCalledAndACopyKeepsThem) {
    t.engine.registry().add<Secretive>("Secretive");
    auto& heir = t.engine.create_object("Heir").add_component<LateStepper>();
    heir.journal = &journal;
    t.engine.create_object("Hidden").add_component<Secretive>().journal = &journal;
    auto& original = t.engine.templates().create("Original");
    original.add_component<Secretive>();
    t.engine.instantiate(original, {}, core::Quaternion::identity())
        .get_component<Secretive>()->journal = &journal;
    t.frames(1);
    journal.clear();
    t.engine.frame(0.001f);
    EXPECT_EQ(journal, (Journal{"Heir.update", "Hidden.update", "Original(Clone).update"}));
}

}  // namespace
