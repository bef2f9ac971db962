// The frame limiter on a clock of our own: it paces a window without vsync from the first frame, takes
// over from a vsync that does not pace, stays idle behind one that does, and never bursts after a late
// frame.

#include <gtest/gtest.h>

#include "frontend/desktop/frame_limiter.h"

namespace {

using frontend::FrameLimiter;
using Clock = FrameLimiter::Clock;
using std::chrono::microseconds;

constexpr auto kPeriod = microseconds(16667);  // 60 fps

// Frames that each take `work` before they are shown; returns the pauses the limiter asks for.
std::vector<Clock::duration> run(FrameLimiter& limiter, Clock::time_point& now, int frames, Clock::duration work) {
    std::vector<Clock::duration> pauses;
    for (int i = 0; i < frames; ++i) {
        now += work;
        const auto pause = limiter.after_frame(now);
        pauses.push_back(pause);
        now += pause;
    }
    return pauses;
}

bool near_period(Clock::duration d) { return d > kPeriod - microseconds(5) && d < kPeriod + microseconds(5); }

TEST(FrameLimiter, WithoutVsyncItHoldsTheRateFromTheFirstFrames) {
    FrameLimiter limiter(60, /*vsync=*/false);
    EXPECT_EQ(limiter.pacing(), FrameLimiter::Pacing::Limiter);
    Clock::time_point now{};
    run(limiter, now, 1, microseconds(3000));
    const Clock::time_point start = now;
    const auto pauses = run(limiter, now, 60, microseconds(3000));
    EXPECT_TRUE(near_period((now - start) / 60)) << (now - start).count();
    EXPECT_GT(pauses.back(), microseconds(13000));
}

TEST(FrameLimiter, ALateFrameStartsTheNextAtOnceWithoutABurst) {
    FrameLimiter limiter(60, false);
    Clock::time_point now{};
    run(limiter, now, 5, microseconds(2000));
    EXPECT_EQ(run(limiter, now, 1, microseconds(80000)).front(), Clock::duration::zero());
    // The frames after it are paced again, each a full period after the one before.
    const Clock::time_point start = now;
    run(limiter, now, 10, microseconds(2000));
    EXPECT_TRUE(near_period((now - start) / 10)) << (now - start).count();
}

TEST(FrameLimiter, TakesOverFromAVsyncThatDoesNotPaceAndStaysIdleBehindOneThatDoes) {
    // The first frame has no interval to judge.
    const int watched = 1 + FrameLimiter::kSettleFrames + FrameLimiter::kWatchedFrames;
    {
        FrameLimiter limiter(60, /*vsync=*/true);
        Clock::time_point now{};
        for (const auto pause : run(limiter, now, watched, microseconds(4000))) EXPECT_EQ(pause, Clock::duration::zero());
        EXPECT_TRUE(limiter.took_over());
        EXPECT_EQ(limiter.pacing(), FrameLimiter::Pacing::Limiter);
        EXPECT_GT(run(limiter, now, 1, microseconds(4000)).front(), microseconds(12000));
        EXPECT_FALSE(limiter.took_over());  // said once
    }
    {
        FrameLimiter limiter(60, true);
        Clock::time_point now{};
        // The swap waits for the display: every frame takes a period, a slow first one too.
        run(limiter, now, 1, microseconds(400000));
        run(limiter, now, watched, kPeriod);
        EXPECT_EQ(limiter.pacing(), FrameLimiter::Pacing::Display);
        EXPECT_EQ(run(limiter, now, 1, microseconds(1000)).front(), Clock::duration::zero());
    }
}

}  // namespace
