/*
 * Paints the engine's state into a framebuffer in an OpenGL context of its own, then hands the
 * pixels back or writes them to a file. Both ways go through paint_target(), which has ready() set
 * everything up on first use and leaves the target bound for reading; they unbind it afterwards.
 * The script command at the end turns the result of a shot into an expectation.
 */
#include "frontend/desktop/offscreen.h"

#include "frontend/desktop/screenshot.h"
#include "frontend/runner/runner.h"

namespace frontend {

OffscreenShooter::~OffscreenShooter() {
    // The framebuffer and the painter hold OpenGL objects, so their context must be current while
    // they go and must outlive them.
    if (context_) context_->make_current();
    target_.reset();
    painter_.reset();
}

bool OffscreenShooter::ready() {
    // The context is made current on every call, as another one may have taken its place since the
    // last shot.
    if (painter_) {
        context_->make_current();
        return true;
    }
    if (failed_) return false;
    // Set before the attempt and cleared at its very end, so each early return below counts as the
    // failure.
    failed_ = true;  // one attempt: a machine without off-screen GL says so once
    context_ = OffscreenContext::open(log_);
    if (!context_) return false;
    painter_ = FramePainter::create(log_);
    if (!painter_) return false;
    target_ = std::make_unique<Framebuffer>(size_.width, size_.height);
    if (!target_->complete()) {
        log_.error(services::cat("screenshot: no off-screen target of ", size_.width, "x", size_.height, " pixels"));
        // ready() takes an existing painter as proof that all is set up; left in place, it would
        // make the next call paint into the incomplete target.
        painter_.reset();
        return false;
    }
    failed_ = false;
    return true;
}

bool OffscreenShooter::paint_target(core::Engine& engine) {
    if (!ready()) return false;
    target_->bind();
    painter_->paint(engine, size_, engine.time().unscaled_delta_time());
    return true;
}

std::vector<std::uint8_t> OffscreenShooter::paint(core::Engine& engine) {
    if (!paint_target(engine)) return {};
    auto pixels = read_pixels(size_.width, size_.height);
    // Unbound after the read, which works on the framebuffer bound at that moment.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

bool OffscreenShooter::shoot(core::Engine& engine, const std::filesystem::path& file) {
    if (!paint_target(engine)) {
        log_.error(services::cat("screenshot ", file.string(), ": not taken, there is no off-screen OpenGL"));
        return false;
    }
    const bool written = write_framebuffer_png(file, size_.width, size_.height, log_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return written;
}

namespace {

void shoot_line(CommandContext& ctx, OffscreenShooter& shooter) {
    const std::string file = ctx.arg(0).text;
    const bool ok = shooter.shoot(ctx.engine(), file);
    ctx.expect(ok, services::cat("screenshot ", file, " written"), "no screenshot (see the log)");
}

}  // namespace

void add_screenshot_command(Runner& runner, OffscreenShooter& shooter) {
    // The command holds a reference, so the shooter must outlive every run of it.
    runner.add_command("screenshot", {"screenshot FILE", 1, 1, [&shooter](CommandContext& ctx) { shoot_line(ctx, shooter); }});
}

void add_screenshot_command(Runner& runner, services::Log& log) {
    auto shooter = std::make_shared<OffscreenShooter>(log);
    runner.add_command("screenshot", {"screenshot FILE", 1, 1, [shooter](CommandContext& ctx) { shoot_line(ctx, *shooter); }});
}

}  // namespace frontend
