#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context, and an off-screen context of the same kind
// for screenshots of headless runs.

#include <memory>
#include <string>

#include "platform/services/log.h"

struct SDL_Window;

namespace frontend {

struct WindowOptions {
    std::string title = "busgame";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;
    bool depth = false;  // a depth buffer, for a 3D view drawn onto the window itself
};

struct Size {
    int width = 0, height = 0;
};

// Why a display is missing, or empty when one can be used. Looks at the environment before SDL does,
// so that a machine without a display gets a clear answer instead of SDL's fall-back drivers.
std::string find_no_display_reason();

class Window {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null, with the reason logged once, when SDL or the GL context cannot be had. Call
    // find_no_display_reason() first to tell "no display" from a real failure.
    static std::unique_ptr<Window> open(services::Log& log, const WindowOptions& options);
    explicit Window(Key) {}
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    void* gl_context() const { return context_; }
    Size drawable_size() const;
    Size window_size() const;
    // Whether the swaps were asked to wait for the display, and why not when they were not.
    bool vsync() const { return vsync_; }
    const std::string& no_vsync_reason() const { return no_vsync_reason_; }
    // The refresh rate of the display the window is on, or 0 when it is not known.
    int refresh_rate() const;
    void swap();
    bool fullscreen() const;
    void set_fullscreen(bool on);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_ = false;
    bool vsync_ = false;
    std::string no_vsync_reason_;
};

// A GL 3.3 context with no window on screen, through SDL's offscreen video driver (EGL on Mesa). Draw
// into a Framebuffer (renderer.h) while it is current.
class OffscreenContext {
    struct Key {
        explicit Key() = default;
    };

public:
    // Null, with the reason logged once, when no such context can be made.
    static std::unique_ptr<OffscreenContext> open(services::Log& log);
    explicit OffscreenContext(Key) {}
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    void make_current();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool video_ = false;
};

}  // namespace frontend
