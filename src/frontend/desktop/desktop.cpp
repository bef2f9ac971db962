/*
 * Runs a game engine inside an SDL window and decides for each frame whether there is anything new
 * to show. open() builds the parts in dependency order and lastly points a drawing module, which
 * the engine holds, at the new Desktop. step() then passes events to the input mapper and runs one
 * engine frame; the engine's drawing phase comes back through that module into paint(), which sets
 * frame_painted_, and only then is the window swapped. repaint_ carries the need for a forced
 * paint from event handling and captures to the next paint(). The engine must outlive the Desktop,
 * whose destructor looks up services in it.
 */
#include "frontend/desktop/desktop.h"

#include <algorithm>
#include <thread>

#include <SDL.h>

#include "app/frontends.h"
#include "frontend/desktop/share_painter.h"
#include "frontend/desktop/gl.h"
#include "frontend/desktop/screenshot.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/services/app/app.h"

namespace frontend {
namespace {

// Paints in the engine's drawing phase; does nothing once its desktop is gone.
class DesktopDraw final : public core::Module {
public:
    // Not owned. The module stays with the engine after a Desktop is destroyed, so null is a
    // normal state here.
    Desktop* desktop = nullptr;
    void draw() override {
        if (desktop) desktop->paint();
    }
};

// At this many entries step() drops the older half, so the costly erase at the front comes once in
// 4096 frames, not on each one.
constexpr std::size_t kKeptFrameTimes = 8192;

// One module serves an engine for good: a second Desktop opened on it takes over the first one's
// module, where adding another would paint each frame twice.
DesktopDraw& draw_module(core::Engine& engine) {
    if (auto* existing = engine.find_service<DesktopDraw>()) return *existing;
    return engine.add_module<DesktopDraw>();
}

// Displays from 30 to 360 Hz are believed; anything else (0: not known) is taken as 60.
std::unique_ptr<FrameLimiter> make_limiter(const Window& window, int frame_rate, services::Log& log) {
    // A rate from the options wins over the display's but passes the same range check: 144 stays
    // 144, 20 becomes 60.
    int rate = frame_rate > 0 ? frame_rate : window.refresh_rate();
    if (rate < 30 || rate > 360) rate = 60;
    if (!window.vsync())
        log.info(services::cat("window: vsync is ", window.no_vsync_reason(), "; a frame limiter holds the frames at ",
                               rate, " fps"));
    return std::make_unique<FrameLimiter>(double(rate), window.vsync());
}

}  // namespace

std::unique_ptr<Desktop> Desktop::open(core::Engine& engine, services::Log& log, DesktopOptions options) {
    auto desktop = std::make_unique<Desktop>(Key{}, engine, log, std::move(options));
    // Settled before Window::open, which gets these options; the painter comes after the window
    // because its GL objects need the window's context. Either null return destroys the half-built
    // Desktop, so the destructor has to cope with members that are still empty.
    desktop->options_.window.depth = draws_on_window(desktop->options_.quality);
    desktop->window_ = Window::open(log, desktop->options_.window);
    if (!desktop->window_) return nullptr;
    desktop->painter_ = FramePainter::create(log);
    if (!desktop->painter_) return nullptr;
    // A stream of frames: the shadow map may come a frame late in exchange for overlapping work.
    RenderSettings& settings = desktop->painter_->renderer().settings();
    settings.pipelined_shadows = true;
    apply_quality(desktop->options_.quality, settings);
    desktop->input_ = std::make_unique<InputMapper>(engine, log);
    desktop->limiter_ = make_limiter(*desktop->window_, desktop->options_.frame_rate, log);
    // The governor's budget is one limiter period, about 16.7 ms at 60 fps. It is made after
    // apply_quality so that it starts from the scale in the settings by then.
    if (desktop->options_.quality == app::Quality::Auto)
        desktop->governor_ = std::make_unique<ResolutionGovernor>(1.0 / desktop->limiter_->rate(), settings.resolution_scale);
    if (auto* mixer = engine.find_service<audio::Mixer>(); mixer && desktop->options_.audio)
        desktop->audio_ = AudioOutput::open(*mixer, log);
    // A sound card will play the clips: they are made off the game thread, before or as they first play.
    if (auto* clips = engine.find_service<audio::ClipLibrary>(); clips && desktop->audio_) {
        // The mixer lookup needs no check, since audio_ exists only if a mixer was found above.
        // The lambda keeps a bare pointer to the clip library, and the destructor takes it out of
        // the mixer again.
        engine.find_service<audio::Mixer>()->set_clip_maker([clips](const audio::ClipPtr& clip) { clips->make_in_background(clip); });
        clips->prepare_in_background();
    }
    // Hooked up last: from here an engine frame can call paint(), which uses the window and the
    // painter unchecked.
    draw_module(engine).desktop = desktop.get();
    return desktop;
}

// show_stats_ reads options_, not the moved-from parameter, which works because options_ is
// declared first in the class.
Desktop::Desktop(Key, core::Engine& engine, services::Log& log, DesktopOptions options)
    : engine_(engine), log_(log), options_(std::move(options)), show_stats_(options_.show_stats) {}

Desktop::~Desktop() {
    // Let go only if it still points here; a newer Desktop on the same engine may have claimed the
    // module.
    if (auto* module = engine_.find_service<DesktopDraw>(); module && module->desktop == this)
        module->desktop = nullptr;
    if (audio_) engine_.find_service<audio::Mixer>()->set_clip_maker({});
    audio_.reset();    // the callback stops before the mixer can go
    input_.reset();
    painter_.reset();  // its GL objects go while the window's context is still current
    window_.reset();
}

bool Desktop::step(std::optional<float> dt) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The first step has no earlier counter to measure from and counts as a sixtieth of a second.
    const float measured =
        last_counter_ ? float(double(now - last_counter_) / double(SDL_GetPerformanceFrequency())) : 1.0f / 60.0f;
    last_counter_ = now;
    last_dt_ = dt.value_or(measured);

    input_->begin_frame(window_->drawable_size(), window_->window_size());
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    input_->end_frame();
    // Looked at before the engine runs, so a quit the game asks for during its frame ends the loop
    // at the next step, without another engine frame.
    if (auto* app = engine_.find_service<services::App>(); app && app->quit_requested()) quit_ = true;
    if (quit_) return false;

    // Cleared before the engine's frame because paint() sets it from inside that call.
    frame_painted_ = false;
    engine_.frame(last_dt_);
    // Compared after the frame, in which the scene may have changed. The pointer starts null, so
    // the first active scene counts as a change too.
    if (engine_.active_scene() != sounds_of_scene_) {
        sounds_of_scene_ = engine_.active_scene();
        follow_scene_sounds();
    }
    // Saved between painting and swapping. The picture is painted again through paint(), so a
    // frame that had nothing new can still end up marked as painted and be swapped.
    if (screenshot_requested_) {
        screenshot_requested_ = false;
        save_screenshot(next_screenshot_path(options_.data_dir));
    }
    // A frame that would show what the window shows already is neither drawn nor shown.
    if (frame_painted_) window_->swap();

    // Covers events, engine, painting and swap, but not the limiter's pause below, which would
    // make idle time look like work.
    const float spent = float(double(SDL_GetPerformanceCounter() - now) / double(SDL_GetPerformanceFrequency()));
    if (frame_times_.size() >= kKeptFrameTimes) frame_times_.erase(frame_times_.begin(), frame_times_.begin() + kKeptFrameTimes / 2);
    frame_times_.push_back(spent);
    // Frames that drew nothing are kept from the governor: their short times say nothing about
    // what the 3D view costs at this scale.
    if (frame_painted_ && governor_) {
        RenderSettings& settings = painter_->renderer().settings();
        settings.resolution_scale = governor_->after_frame(spent);
        follow_scale(settings);
    }
    // A caller that gives its own dt is not held back, so tests can step as fast as the machine
    // allows.
    if (!dt) {
        const auto pause = limiter_->after_frame(FrameLimiter::Clock::now());
        if (limiter_->took_over())
            log_.info(services::cat("window: vsync does not pace the frames; a frame limiter holds them at ",
                                    limiter_->rate(), " fps"));
        if (pause > FrameLimiter::Clock::duration::zero()) std::this_thread::sleep_for(pause);
    }
    return !quit_;
}

// The clips the last scene alone held go (the menu's music while a level plays); those of the new one
// that went before are made again.
void Desktop::follow_scene_sounds() {
    // Without an audio device open() started no clip making, so there is nothing to follow.
    auto* clips = engine_.find_service<audio::ClipLibrary>();
    if (!clips || !audio_) return;
    clips->release_unheld();
    clips->prepare_in_background();
}

void Desktop::run() {
    while (step()) {
    }
}

void Desktop::paint() {
    const auto repaint = repaint_ ? FramePainter::Repaint::Always : FramePainter::Repaint::WhenChanged;
    // The request is used up by one paint. If the engine's frame does not reach paint(), it stays
    // set for the next.
    repaint_ = false;
    // The flag is only raised here, never lowered, so a second paint in the same step cannot
    // cancel the first.
    if (painter_->paint(engine_, window_->drawable_size(), last_dt_, show_stats_ ? stats_text() : std::string(), repaint))
        frame_painted_ = true;
}

std::string Desktop::stats_text() const {
    if (frame_times_.empty()) return "frame -- ms";
    // The mean of the last second or so, steadier to read than one frame.
    const std::size_t n = std::min<std::size_t>(frame_times_.size(), 60);
    float sum = 0;
    for (std::size_t i = frame_times_.size() - n; i < frame_times_.size(); ++i) sum += frame_times_[i];
    const float mean = sum / float(n);
    // Taken from the last frame's dt, not from the mean work time: 5 ms of work in a frame of 1/60
    // s reads as 5.00 ms and 60 fps.
    const float fps = last_dt_ > 0 ? 1.0f / last_dt_ : 0.0f;
    const auto& stats = painter_->renderer().stats();
    const float scale = painter_->renderer().settings().resolution_scale;
    char text[200];
    std::snprintf(text, sizeof text, "%.2f ms work  |  %.0f fps  |  3D at %.0f%%%s\n%d meshes, %d triangles (%d in shadows)",
                  double(mean * 1000.0f), double(fps), double(scale * 100.0f), governor_ ? " (auto)" : "", stats.meshes,
                  stats.triangles, stats.shadow_triangles);
    return text;
}

std::vector<std::uint8_t> Desktop::capture() {
    paint_to_read();
    const Size size = window_->drawable_size();
    return read_pixels(size.width, size.height);
}

// Painted afresh: after a swap the back buffer's content is the driver's to keep or not.
void Desktop::paint_to_read() {
    // The window's own framebuffer is bound before painting and again for reading, so the pixels
    // come from the back buffer whatever the painter bound in between.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    repaint_ = true;
    paint();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
}

bool Desktop::save_screenshot(const std::filesystem::path& file) {
    paint_to_read();
    const Size size = window_->drawable_size();
    return write_framebuffer_png(file, size.width, size.height, log_);
}

void Desktop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        // What the window showed may be gone or the wrong size.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
            repaint_ = true;
        // Focus goes to the App service or, without one, straight to the engine, but never to
        // both.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            const bool focus = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (auto* app = engine_.find_service<services::App>()) app->set_focus(focus);
            else engine_.broadcast_focus(focus);
        }
        break;
    case SDL_KEYDOWN:
        // The function keys are handled first, so they work even while a share sheet takes the
        // input. The mapper still gets the same event when no sheet takes it.
        handle_key(event.key);
        if (!sheet_takes(event)) input_->handle(event);
        break;
    default:
        if (!sheet_takes(event)) input_->handle(event);
        break;
    }
}

bool Desktop::sheet_takes(const SDL_Event& event) {
    auto* sheets = engine_.find_service<android::ShareSheets>();
    return sheets && share_sheet_takes(*sheets, event);
}

void Desktop::handle_key(const SDL_KeyboardEvent& key) {
    // A held key sends repeats, which would flip full screen and the overlay back and forth.
    if (key.repeat) return;
    switch (key.keysym.sym) {
    case SDLK_F11:
        window_->set_fullscreen(!window_->fullscreen());
        break;
    case SDLK_F12:
        // Only noted here, because events are handled before this step's frame is painted; step()
        // saves the file afterwards.
        screenshot_requested_ = true;
        break;
    case SDLK_F3:
        show_stats_ = !show_stats_;
        break;
    default:
        break;
    }
}

int run_desktop(app::GameApp& game, const app::Options& options) {
    services::Log& log = game.log();
    if (const std::string why = find_no_display_reason(); !why.empty()) {
        log.error(services::cat("no display found (", why, "); to play without a window run: busgame --headless --script FILE"));
        SDL_Quit();
        return 1;
    }
    DesktopOptions desktop_options;
    desktop_options.data_dir = game.data_dir();
    desktop_options.window.fullscreen = options.fullscreen;
    desktop_options.quality = options.quality;
    auto desktop = Desktop::open(game.engine(), log, desktop_options);
    if (!desktop) {
        SDL_Quit();
        return 1;
    }
    desktop->run();
    // Destroyed before SDL_Quit, since its destructor still closes the audio device, the GL
    // objects and the window.
    desktop.reset();
    SDL_Quit();
    return 0;
}

}  // namespace frontend
