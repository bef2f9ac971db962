/*
 * Opens SDL's video subsystem with an OpenGL 3.3 core context, either for a real window or off
 * screen, and can check beforehand whether a display is usable. Both open functions create their
 * object first and store each resource as it is gained, so returning null midway lets the
 * destructor release just what exists. The order matters: the driver is chosen before SDL video
 * starts, and the GL attributes are set before the window is created.
 */
#include "frontend/desktop/window.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "frontend/desktop/gl.h"
#include "frontend/desktop/sanitizer_support.h"

namespace frontend {
namespace {

// A variable set to an empty string counts as not set.
bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL reads these attributes when it creates the window and context, so calling this afterwards
// has no effect on them. They are global to SDL and stay set for later windows.
void request_gl_33_core(bool depth) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Unless the 3D view is drawn onto it, the view has targets of its own (renderer.h) and the UI
    // needs no depth: the framebuffer holds colour only.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Only the drivers of the displays the environment names, so SDL neither falls back to a driver that
// shows nothing nor probes (and complains about) a compositor that is not there. SDL_VIDEODRIVER set by
// hand wins.
void choose_video_driver() {
    if (env_set("SDL_VIDEODRIVER")) return;
    // SDL tries the names in order: with both displays set, Wayland first and X11 if that fails.
    if (env_set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, env_set("DISPLAY") ? "wayland,x11" : "wayland");
    else SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

}  // namespace

// Starts SDL video as a trial and stops it again; an empty result means no obstacle was found.
// With SDL_VIDEODRIVER set by hand it returns empty without trying.
std::string find_no_display_reason() {
    prepare_leak_reports();
    if (env_set("SDL_VIDEODRIVER")) return {};
    if (!env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    choose_video_driver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return services::cat("SDL cannot use it: ", SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    std::string reason;
    // SDL falls back to drivers that show nothing when the real ones fail.
    if (driver == "offscreen" || driver == "dummy")
        reason = services::cat("SDL found only its \"", driver, "\" video driver");
    // SDL counts starts and stops of a subsystem, so this undoes just the trial's own start.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return reason;
}

std::unique_ptr<Window> Window::open(services::Log& log, const WindowOptions& options) {
    auto w = std::make_unique<Window>(Key{});
    prepare_leak_reports();
    choose_video_driver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.error(services::cat("window: SDL video does not start: ", SDL_GetError()));
        return nullptr;
    }
    // Set after success alone, so that the destructor does not stop a subsystem this object never
    // started.
    w->video_ = true;
    request_gl_33_core(options.depth);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This flag takes the desktop's size and does not switch the display's mode.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        log.error(services::cat("window: SDL cannot open a ", options.width, "x", options.height,
                                " OpenGL window: ", SDL_GetError()));
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        log.error(services::cat("window: no OpenGL 3.3 core context: ", SDL_GetError()));
        return nullptr;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just made
    // current. Failing to get vsync is not fatal: the reason is kept and the window opens without
    // it.
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
        w->no_vsync_reason_ = "switched off";
    } else if (SDL_GL_SetSwapInterval(1) != 0) {
        w->no_vsync_reason_ = services::cat("not available: ", SDL_GetError());
    } else {
        w->vsync_ = true;
    }
    log.info(services::cat("window: OpenGL ", reinterpret_cast<const char*>(glGetString(GL_VERSION)), " on ",
                           reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    return w;
}

// Reverse order of creation: the context needs its window, and the window needs the video
// subsystem. Each test covers an open that stopped early.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, for GL viewports. On a high-DPI display it can exceed window_size: a 1280x720 window
// at scale 2 may have 2560x1440 pixels.
Size Window::drawable_size() const {
    Size s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

// In SDL's window coordinates, the units mouse events use.
Size Window::window_size() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

// 0 means unknown, either because a query failed or because SDL does not know the rate, so check
// it before dividing.
int Window::refresh_rate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this is true for
// both kinds of full screen.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::set_fullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

std::unique_ptr<OffscreenContext> OffscreenContext::open(services::Log& log) {
    auto c = std::make_unique<OffscreenContext>(Key{});
    prepare_leak_reports();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log.error(services::cat("screenshot: SDL's offscreen video driver does not start: ", SDL_GetError()));
        return nullptr;
    }
    c->video_ = true;
    request_gl_33_core(false);
    // The window exists because SDL ties a context to one; it stays hidden.
    c->window_ = SDL_CreateWindow("busgame", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (c->window_) c->context_ = SDL_GL_CreateContext(c->window_);
    // Catches both failures, as the context stays null when there was no window.
    if (!c->context_) {
        log.error(services::cat("screenshot: no off-screen OpenGL 3.3 context: ", SDL_GetError()));
        return nullptr;
    }
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// GL calls go to the thread's current context, so this is needed after another one was made
// current.
void OffscreenContext::make_current() { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace frontend
