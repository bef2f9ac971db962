// Scaled and real time, delayed calls by name, waiting routines and physics steps.

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace {

// Its callbacks and routines only count or append to events, so a test reads back what ran and in
// which order.
struct Clock : core::Component {
    int fired = 0;
    int fixed_steps = 0;
    std::vector<std::string> events;
    void Fire() { ++fired; }
    void fixed_update() override { ++fixed_steps; }

    core::Routine scaled_wait() {
        co_await core::wait_seconds(1.0f);
        events.push_back("scaled");
    }
    core::Routine real_wait() {
        co_await core::wait_real_seconds(1.0f);
        events.push_back("real");
    }
    // The flag is held by pointer and read again at each check, so the caller's bool must outlive
    // the wait.
    core::Routine until(const bool* flag) {
        co_await core::wait_until([flag] { return *flag; });
        events.push_back("until");
    }
};

struct TimeTest : ::testing::Test {
    testing_support::TestEngine t;
    Clock* clock = nullptr;
    void SetUp() override {
        // invoke looks methods up by their registered name, so Fire has to be registered here
        // before a test can delay a call to it.
        t.engine.registry().add<Clock>("Clock").method("Fire", &Clock::Fire);
        clock = &t.engine.create_object("Clock").add_component<Clock>();
        t.frames(1);
    }
};

TEST_F(TimeTest, AtTimeScaleZeroOnlyRealTimeMoves) {
    t.engine.time().set_time_scale(0);
    clock->invoke("Fire", 0.5f);
    clock->start_routine(clock->scaled_wait());
    clock->start_routine(clock->real_wait());
    // The set-up has already run a frame, so steps are compared with a count taken here and not
    // with zero.
    const int steps_before = clock->fixed_steps;
    t.run_for(2.0f);
    EXPECT_EQ(clock->fired, 0);
    EXPECT_EQ(clock->events, std::vector<std::string>{"real"});
    EXPECT_EQ(clock->fixed_steps, steps_before);
    EXPECT_FLOAT_EQ(t.engine.time().delta_time(), 0.0f);
    EXPECT_GT(t.engine.time().unscaled_delta_time(), 0.0f);

    // The delayed call and the scaled wait were held, not dropped. 1.1 s at scale 1 covers both
    // the 0.5 s delay and the 1 s wait, so each now comes through once, after "real".
    t.engine.time().set_time_scale(1);
    t.run_for(1.1f);
    EXPECT_EQ(clock->fired, 1);
    EXPECT_EQ(clock->events, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(TimeTest, DelayedCallsFireOnInactiveObjectsAndDieWithTheComponent) {
    clock->invoke("Fire", 0.1f);
    clock->game_object().set_active(false);
    t.run_for(0.2f);
    EXPECT_EQ(clock->fired, 1);

    // The object is destroyed with its call still pending; the 0.3 s run goes well past the 0.1 s
    // delay, so the due time is reached with the component gone.
    auto& other = t.engine.create_object("Other").add_component<Clock>();
    core::Ref<Clock> ref(other);
    other.invoke("Fire", 0.1f);
    t.engine.destroy(other.game_object());
    t.run_for(0.3f);
    EXPECT_FALSE(ref);  // and nothing crashed when the call came due
}

TEST_F(TimeTest, DelayedCallsCanBeCancelledAndAnUnknownNameIsLogged) {
    clock->invoke("Fire", 0.1f);
    EXPECT_TRUE(clock->is_invoking("Fire"));
    clock->cancel_invoke("Fire");
    t.run_for(0.3f);
    EXPECT_EQ(clock->fired, 0);
    // No frame runs before the check: the name is looked up when invoke is called, not when the
    // call falls due.
    clock->invoke("Nope", 0.1f);
    EXPECT_TRUE(t.logged("invoke: Clock on /Clock has no method \"Nope\""));
}

TEST_F(TimeTest, DelayedCallsFireInTheFrameTheirTimeComes) {
    clock->invoke("Fire", 0.05f);
    t.frames(2);  // 2/60 s < 0.05 s
    EXPECT_EQ(clock->fired, 0);
    t.frames(1);  // 3/60 s = 0.05 s
    EXPECT_EQ(clock->fired, 1);
}

TEST_F(TimeTest, PhysicsStepsFollowScaledTimeAtFiftyPerSecond) {
    const int before = clock->fixed_steps;
    t.run_for(1.0f);
    EXPECT_EQ(clock->fixed_steps - before, 50);
    t.engine.time().set_time_scale(0.5f);
    // One second at half scale is 0.5 s of scaled time, which adds 25 steps to the first 50 and
    // makes 75.
    t.run_for(1.0f);
    EXPECT_EQ(clock->fixed_steps - before, 75);
}

TEST_F(TimeTest, FrameTimeIsClampedToAThirdOfASecond) {
    t.engine.frame(5.0f);
    EXPECT_FLOAT_EQ(t.engine.time().unscaled_delta_time(), 1.0f / 3.0f);
}

TEST_F(TimeTest, WaitUntilIsCheckedEveryFrame) {
    bool flag = false;
    clock->start_routine(clock->until(&flag));
    t.frames(3);
    EXPECT_TRUE(clock->events.empty());
    flag = true;
    t.frames(1);
    EXPECT_EQ(clock->events, std::vector<std::string>{"until"});
}

TEST_F(TimeTest, NegativeTimeScaleIsRefused) {
    EXPECT_FALSE(t.engine.time().set_time_scale(-1.0f));
    EXPECT_FLOAT_EQ(t.engine.time().time_scale(), 1.0f);
}

TEST(RandomTest, IntRangeExcludesTheTopFloatRangeIncludesBothEnds) {
    core::Random r(7);
    bool saw_low = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        saw_low |= v == 2;
        const float f = r.range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(saw_low);
    // With the top excluded, 3 to 3 holds no value at all; the low end is returned.
    EXPECT_EQ(r.range(3, 3), 3);
    // Equal seeds must give equal sequences.
    core::Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
