#pragma once
// Screenshots of runs without a window: the current state of the engine painted off-screen (SDL's
// offscreen video driver, EGL on Mesa) into a PNG. The context is made at the first shot.

#include <filesystem>
#include <memory>

#include "frontend/desktop/painter.h"
#include "frontend/desktop/renderer.h"
#include "frontend/desktop/window.h"
#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace frontend {

class Runner;

class OffscreenShooter {
public:
    explicit OffscreenShooter(services::Log& log, Size size = {1280, 720}) : log_(log), size_(size) {}
    ~OffscreenShooter();
    OffscreenShooter(const OffscreenShooter&) = delete;
    OffscreenShooter& operator=(const OffscreenShooter&) = delete;

    // False, with the reason logged, when there is no off-screen GL or the file cannot be written.
    bool shoot(core::Engine& engine, const std::filesystem::path& file);
    // RGBA rows from the top, or empty when painting is impossible.
    std::vector<std::uint8_t> paint(core::Engine& engine);
    Size size() const { return size_; }
    // Null before the first paint.
    FramePainter* painter() { return painter_.get(); }
    // What the last paint showed; empty before the first.
    const SceneView& last_view() const { return painter_ ? painter_->view() : empty_; }

private:
    bool ready();
    // Paints the engine's state into the off-screen target, left bound; false without off-screen GL.
    bool paint_target(core::Engine& engine);

    services::Log& log_;
    Size size_;
    bool failed_ = false;
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<FramePainter> painter_;
    std::unique_ptr<Framebuffer> target_;
    SceneView empty_;
};

// Adds `screenshot FILE` to a headless run: the frame as it stands, 1280 x 720, written as a PNG. A
// screenshot that cannot be taken or written is a failed expectation of its line (the log says why).
void add_screenshot_command(Runner& runner, OffscreenShooter& shooter);
// The same with a shooter of its own, made at the first screenshot and kept by the command.
void add_screenshot_command(Runner& runner, services::Log& log);

}  // namespace frontend
