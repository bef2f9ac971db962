#pragma once
// The player's two volume levels, as the menu's bars store them ("Sound" for every effect, "Music" for
// all music), put on the mixer's two channels at the end of every frame, so a level stored during a
// frame is heard from the next one on, in every scene. A level never stored reads 0: silent until the
// menu has written its first-run defaults. Levels above 1 (a raised full bar) are heard as 1.

#include "platform/core/engine.h"

namespace audio {
class Mixer;
}

class VolumeLevels : public core::Module {
public:
    explicit VolumeLevels(core::Engine& engine) : engine_(engine) {}
    void end_frame() override;

private:
    core::Engine& engine_;
    // What was last put on the mixer's channels (nothing else sets them): a frame that reads the same
    // levels leaves the mixer alone.
    const audio::Mixer* set_on_ = nullptr;
    float sound_ = 0, music_ = 0;
};
