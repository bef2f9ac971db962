#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace core {

bool Time::set_time_scale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) return false;
    scale_ = scale;
    return true;
}

void Time::advance(float unscaled_dt) {
    unscaled_delta_ = std::clamp(unscaled_dt, 0.0f, kMaxFrameStep);
    delta_ = unscaled_delta_ * scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_;
    ++frames_;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Our own mapping, not a standard distribution, so a seed gives the same game on every library.
    return static_cast<int>(a + static_cast<std::int64_t>(engine_() % span));
}

float Random::range(float a, float b) {
    const double unit = double(engine_()) / double(std::mt19937::max());
    return static_cast<float>(a + (double(b) - a) * unit);
}

}  // namespace core
