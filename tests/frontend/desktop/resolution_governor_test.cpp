// The 3D view's resolution under quality auto: lowered at once by frames over their budget, raised a step
// by a long run of frames with room to spare, and left alone by a lone slow frame or a frame rate held.

#include <gtest/gtest.h>

#include "frontend/desktop/resolution_governor.h"

namespace {

using frontend::ResolutionGovernor;

constexpr double kBudget = 1.0 / 60;

float run(ResolutionGovernor& g, int frames, double seconds) {
    for (int i = 0; i < frames; ++i) g.after_frame(seconds);
    return g.scale();
}

TEST(ResolutionGovernor, FramesOverTheBudgetLowerTheResolutionDownToItsFloor) {
    ResolutionGovernor g(kBudget, 1.0f);
    // Twice the budget: the side comes down by a fifth at a time, one change per settled frame pair.
    const float first = run(g, ResolutionGovernor::kSettleFrames + 2, 2 * kBudget);
    EXPECT_FLOAT_EQ(first, 0.8f);
    EXPECT_FLOAT_EQ(run(g, 200, 2 * kBudget), ResolutionGovernor::kLowest);
    // A little over it: to the step that aims at four fifths of the budget (0.75 x sqrt(0.8 / 1.05)).
    ResolutionGovernor h(kBudget, 0.75f);
    EXPECT_FLOAT_EQ(run(h, ResolutionGovernor::kSettleFrames + 2, 1.05 * kBudget), 0.65f);
}

TEST(ResolutionGovernor, RoomToSpareRaisesItAStepAtATimeUpToFullSize) {
    ResolutionGovernor g(kBudget, 0.5f);
    const int calm = ResolutionGovernor::kSettleFrames + ResolutionGovernor::kCalmFrames;
    EXPECT_FLOAT_EQ(run(g, calm - 1, 0.3 * kBudget), 0.5f);
    EXPECT_FLOAT_EQ(run(g, 1, 0.3 * kBudget), 0.55f);
    EXPECT_FLOAT_EQ(run(g, 20 * calm, 0.3 * kBudget), ResolutionGovernor::kHighest);
}

TEST(ResolutionGovernor, ALoneSlowFrameOrAFrameRateHeldLeavesItAlone) {
    ResolutionGovernor g(kBudget, 0.75f);
    for (int i = 0; i < 50; ++i) {
        g.after_frame(0.8 * kBudget);
        g.after_frame(i % 10 == 0 ? 3 * kBudget : 0.8 * kBudget);
    }
    EXPECT_FLOAT_EQ(g.scale(), 0.75f);
    // Scales between the steps come to the nearest one.
    EXPECT_FLOAT_EQ(ResolutionGovernor(kBudget, 0.77f).scale(), 0.75f);
    EXPECT_FLOAT_EQ(ResolutionGovernor(kBudget, 0.1f).scale(), ResolutionGovernor::kLowest);
}

}  // namespace
