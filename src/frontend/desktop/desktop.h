#pragma once
// The desktop front-end: a window that plays the game. Each frame: SDL events go to the input mapping,
// the engine runs one frame of real time and paints in its drawing phase (a core::Module), then the
// frame is shown. F11 toggles full screen, F12 saves a screenshot to the data folder, F3 shows the
// frame time. The window's focus is reported to the game (services::App, else the engine), and the
// game's quit request closes it.
//
// main() calls frontend::run_desktop (app/frontends.h); tests open a Desktop on their own engine and
// step it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "app/options.h"
#include "frontend/desktop/audio_output.h"
#include "frontend/desktop/frame_limiter.h"
#include "frontend/desktop/input_mapper.h"
#include "frontend/desktop/painter.h"
#include "frontend/desktop/resolution_governor.h"
#include "frontend/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace frontend {

struct DesktopOptions {
    WindowOptions window;
    std::filesystem::path data_dir = ".";  // where F12 screenshots go
    bool show_stats = false;               // the F3 overlay from the start
    bool audio = true;                     // open the sound device (when the engine has a mixer)
    // Frames a second that the frame limiter holds to when vsync does not pace the window (as under
    // Xvfb), so that it does not spin; 0: the display's refresh rate, or 60 when it is not known.
    int frame_rate = 0;
    // The picture's quality; auto lets the frame time choose the 3D view's resolution.
    app::Quality quality = app::Quality::Auto;
};

class Desktop {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null when the window, its GL context or the renderer cannot be had (logged once). Call
    // find_no_display_reason() first for a clear word about a missing display.
    static std::unique_ptr<Desktop> open(core::Engine& engine, services::Log& log, DesktopOptions options);
    Desktop(Key, core::Engine& engine, services::Log& log, DesktopOptions options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // One frame of dt seconds (real time since the last frame when not given): events, the engine's
    // frame, painting, showing, and then, when dt is not given, the frame limiter's pause. False once
    // the window has been closed.
    bool step(std::optional<float> dt = std::nullopt);
    // Steps until the window is closed or quit() is called.
    void run();
    void quit() { quit_ = true; }

    // The frame as it stands, painted again and read back: RGBA rows from the top.
    std::vector<std::uint8_t> capture();
    bool save_screenshot(const std::filesystem::path& file);

    Window& window() { return *window_; }
    FramePainter& painter() { return *painter_; }
    core::Engine& engine() { return engine_; }
    bool has_audio() const { return audio_ != nullptr; }
    bool stats_shown() const { return show_stats_; }
    const FrameLimiter& limiter() const { return *limiter_; }
    // Whether the last step drew and showed a frame (a screen that did not change is not drawn again).
    bool frame_painted() const { return frame_painted_; }
    // Frame times of the frames stepped since the last clear (at most the last few thousand), seconds.
    const std::vector<float>& frame_times() const { return frame_times_; }
    void clear_frame_times() { frame_times_.clear(); }

    // Called by the drawing module in the engine's frame.
    // A share sheet open over the game takes the player's input (share_painter.h).
    bool sheet_takes(const SDL_Event& event);
    void paint();

private:
    void handle(const SDL_Event& event);
    void handle_key(const SDL_KeyboardEvent& key);
    std::string stats_text() const;
    void follow_scene_sounds();
    void paint_to_read();

    core::Engine& engine_;
    services::Log& log_;
    DesktopOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FramePainter> painter_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<FrameLimiter> limiter_;
    std::unique_ptr<ResolutionGovernor> governor_;  // quality auto
    bool quit_ = false;
    bool show_stats_ = false;
    bool screenshot_requested_ = false;
    bool repaint_ = true;         // the next frame is painted even when it shows what the last one did
    bool frame_painted_ = false;  // this frame drew something to show
    float last_dt_ = 0;
    std::uint64_t last_counter_ = 0;
    std::vector<float> frame_times_;
    const core::Scene* sounds_of_scene_ = nullptr;  // the scene whose clips were last followed
};

}  // namespace frontend
