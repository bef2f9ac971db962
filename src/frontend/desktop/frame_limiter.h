#pragma once
// Holds a window's frames to a rate when nothing else does. With vsync the display paces the swaps and
// the limiter stays idle; but vsync may be granted and still not pace (Xvfb, some compositors), so it
// first watches the frames: when they come much faster than the rate, it takes over. Without vsync it
// paces from the first frame.
//
// after_frame() is called once a frame is shown; the caller sleeps for what it returns before the next
// frame begins. A frame that runs late starts the next at once, with no burst to catch up.

#include <chrono>

namespace frontend {

class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    enum class Pacing { Watching, Display, Limiter };

    // rate: frames a second; vsync: whether the window was granted it.
    FrameLimiter(double rate, bool vsync);

    Clock::duration after_frame(Clock::time_point now);

    Pacing pacing() const { return pacing_; }
    double rate() const { return rate_; }
    // True once, at the after_frame() that handed the pace to the limiter after watching.
    bool took_over() const { return took_over_; }

    // Frames not judged after the first (the first are slow: loading, shaders), and frames judged.
    static constexpr int kSettleFrames = 10;
    static constexpr int kWatchedFrames = 30;

private:
    double rate_;
    Clock::duration period_;
    Pacing pacing_;
    bool took_over_ = false;
    bool started_ = false;
    Clock::time_point last_;  // watching: the last frame's end; limiting: when the last frame was let go
    int seen_ = 0;
    Clock::duration watched_{};
};

}  // namespace frontend
