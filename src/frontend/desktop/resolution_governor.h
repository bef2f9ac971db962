#pragma once
// The quality settings of the window's renderer, and the governor that picks the 3D view's resolution
// under "auto": frames that run over their budget lower it at once, a long run of frames with room to
// spare raises it a step. On a software rasteriser the 3D view's pixels are most of a frame's work, so
// a lower resolution buys time in proportion to its area, and the UI, drawn at full size, stays sharp.

#include "app/options.h"
#include "frontend/desktop/renderer.h"

namespace frontend {

// The renderer's settings for a quality; for auto, those it starts from.
void apply_quality(app::Quality quality, RenderSettings& settings);
// At a fixed full scale (quality high) the 3D view is drawn straight onto the window, which then needs a
// depth buffer: a target of its own of the window's size would only be copied onto it, its colour a
// second screenful of memory and the copy a full-screen pass each frame.
bool draws_on_window(app::Quality quality);
// Under auto, what follows the resolution the governor chose: the shadow map's size.
void follow_scale(RenderSettings& settings);

class ResolutionGovernor {
public:
    // The lowest holds the snow city's frame on two software-rendering threads; below it the stretched
    // view turns soft faster than frames get cheaper, since the stretch and the UI keep their size.
    static constexpr float kLowest = 0.4f, kHighest = 1.0f, kStep = 0.05f;
    // Frames fewer than this many after a change are not judged: the change shows in later frames.
    static constexpr int kSettleFrames = 4;
    // The frames of room to spare that earn a step up.
    static constexpr int kCalmFrames = 60;

    // budget: the seconds a frame may take (a period of the frame rate).
    ResolutionGovernor(double budget, float scale);

    // After each frame that drew the 3D view: the seconds of its work, from events to the swap. Returns
    // the scale the next frames are drawn at.
    float after_frame(double seconds);
    float scale() const { return scale_; }

private:
    double budget_;
    float scale_;
    int settling_ = kSettleFrames;
    int over_ = 0;  // frames over the budget in a row
    int calm_ = 0;  // frames in a row well within it
    double last_ = 0;
};

}  // namespace frontend
