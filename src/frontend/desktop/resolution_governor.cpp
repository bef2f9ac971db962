#include "frontend/desktop/resolution_governor.h"

#include <algorithm>
#include <cmath>

namespace frontend {

bool draws_on_window(app::Quality quality) { return quality == app::Quality::High; }

void apply_quality(app::Quality quality, RenderSettings& settings) {
    settings.own_target = !draws_on_window(quality);
    settings.shadow_interval = quality == app::Quality::High ? 1 : 2;
    switch (quality) {
    case app::Quality::High:
        settings.resolution_scale = 1.0f;
        settings.shadow_map_size = 1024;
        break;
    case app::Quality::Medium:
        settings.resolution_scale = 0.75f;
        settings.shadow_map_size = 1024;
        break;
    case app::Quality::Low:
        settings.resolution_scale = 0.45f;
        settings.shadow_map_size = 512;
        break;
    case app::Quality::Auto:  // from the lowest up, which costs the least memory where it stays there
        settings.resolution_scale = ResolutionGovernor::kLowest;
        follow_scale(settings);
        break;
    }
}

void follow_scale(RenderSettings& settings) {
    // A finer shadow map than the view's pixels can show is memory and time for nothing.
    settings.shadow_map_size = settings.resolution_scale >= 0.75f ? 1024 : 512;
}

namespace {

float on_step(float scale) {
    const float steps = std::round(scale / ResolutionGovernor::kStep);
    return std::clamp(steps * ResolutionGovernor::kStep, ResolutionGovernor::kLowest, ResolutionGovernor::kHighest);
}

}  // namespace

ResolutionGovernor::ResolutionGovernor(double budget, float scale) : budget_(budget), scale_(on_step(scale)) {}

float ResolutionGovernor::after_frame(double seconds) {
    if (settling_ > 0) {
        --settling_;
        return scale_;
    }
    over_ = seconds > budget_ ? over_ + 1 : 0;
    calm_ = seconds < budget_ * 0.6 ? calm_ + 1 : 0;
    const float before = scale_;
    if (over_ >= 2) {
        // Aim at four fifths of the budget, taking the frame's work as the view's pixels; at most a
        // fifth off the side at a time, since some of the work does not shrink with them.
        const double frame = std::min(seconds, last_);
        const double shrink = std::clamp(std::sqrt(budget_ * 0.8 / frame), 0.8, 1.0 - double(kStep));
        scale_ = on_step(std::min(float(double(scale_) * shrink), scale_ - kStep));
    } else if (calm_ >= kCalmFrames) {
        scale_ = on_step(scale_ + kStep);
    }
    last_ = seconds;
    if (scale_ != before) {
        settling_ = kSettleFrames;
        over_ = calm_ = 0;
    }
    return scale_;
}

}  // namespace frontend
