#include "frontend/desktop/frame_limiter.h"

namespace frontend {

FrameLimiter::FrameLimiter(double rate, bool vsync)
    : rate_(rate),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate))),
      pacing_(vsync ? Pacing::Watching : Pacing::Limiter) {}

FrameLimiter::Clock::duration FrameLimiter::after_frame(Clock::time_point now) {
    took_over_ = false;
    const bool first = !started_;
    started_ = true;
    switch (pacing_) {
    case Pacing::Display:
        return {};
    case Pacing::Watching: {
        const Clock::duration interval = now - last_;
        last_ = now;
        if (first || ++seen_ <= kSettleFrames) return {};
        watched_ += interval;
        if (seen_ < kSettleFrames + kWatchedFrames) return {};
        // Paced swaps average a period; a third shorter is no display's pace.
        if (watched_ < period_ * kWatchedFrames * 2 / 3) {
            pacing_ = Pacing::Limiter;
            took_over_ = true;
            last_ = now;
        } else {
            pacing_ = Pacing::Display;
        }
        return {};
    }
    case Pacing::Limiter: {
        // The next frame is due a period after the last was let go, or now when that has passed.
        const Clock::time_point due = first ? now : last_ + period_;
        if (due <= now) {
            last_ = now;
            return {};
        }
        last_ = due;
        return due - now;
    }
    }
    return {};
}

}  // namespace frontend
