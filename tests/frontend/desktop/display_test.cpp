// The game in a real window under Xvfb (run by run_under_xvfb.sh; ctest label "display"): the window
// opens and shows the street, F12 saves what it shows, a mouse click on the pause button pauses, the
// arrow key drives the bus. Events are pushed into SDL's queue as the window system would deliver them.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include <SDL.h>
#include <stb_image.h>

#include "app/game_app.h"
#include "frontend/desktop/desktop.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/vehicle/controller.h"
#include "platform/vehicle/controls.h"
#include "support/temp_folder.h"
#include "test_scene.h"

namespace {

using namespace desktop_test;

// Shows its panel and stops the clock, as the in-game pause button does.
// Remembers the focus changes it was told of.
struct FocusProbe : core::Component {
    std::vector<bool> seen;
    void on_focus(bool has_focus) override { seen.push_back(has_focus); }
};

struct PauseMenu : core::Component {
    core::Ref<core::GameObject> panel;
    void pause() {
        if (panel) panel->set_active(true);
        engine().time().set_time_scale(0);
    }
};

core::GameObject& ui_box(core::GameObject& parent, std::string name, core::Vector2 anchor, core::Vector2 at,
                         core::Vector2 size, core::Color color) {
    auto& o = parent.create_child(std::move(name));
    o.add_component<ui::RectTransform>().set_fixed(anchor, at, size);
    o.add_component<ui::Image>().color = color;
    return o;
}

// The street with a drivable bus and a HUD: a pause button top right, a hidden pause panel.
void build_drivable_street(core::Scene& s) {
    build_street(s);
    auto& ground = *s.find_root("Ground");
    ground.add_component<physics::BoxCollider>().size = {0.8f, 0.1f, 0.8f};  // times the 40 x 40 scale
    auto& bus = *s.find_root("Bus");
    bus.transform().set_position({0, 0.1f, 0});
    bus.add_component<physics::Body>();
    auto& box = bus.add_component<physics::BoxCollider>();
    box.size = {2.5f, 2.0f, 10};
    box.center = {0, 1.4f, 0};
    bus.add_component<vehicle::Controller>();
    bus.add_component<vehicle::PlayerDriver>();

    auto& hud = s.create("HUD");
    hud.add_component<ui::Canvas>();
    hud.add_component<FocusProbe>();
    hud.add_component<vehicle::MobileControls>();  // the on-screen pedals the arrow keys stand in for
    auto& menu = hud.add_component<PauseMenu>();
    auto& button = ui_box(hud, "Pause Button", {1, 0}, {-70, 70}, {100, 100}, core::Color::rgb(240, 240, 240));
    button.add_component<ui::Button>().on_click([&menu] { menu.pause(); });
    auto& panel = ui_box(hud, "Pause Panel", {0.5f, 0.5f}, {0, 0}, {600, 400}, core::Color::rgb(20, 30, 90));
    panel.set_active(false);
    menu.panel = &panel;
}

struct DisplayTest : ::testing::Test {
    // A folder of this run's own: other builds' test runs share /tmp at the same time.
    testing_support::TempFolder folder{"busgame-display-test"};
    std::filesystem::path data = folder.path();
    std::unique_ptr<app::GameApp> game;
    std::unique_ptr<frontend::Desktop> desktop;

    void SetUp() override {
        if (!frontend::find_no_display_reason().empty()) GTEST_SKIP() << "no display";
        app::Options options;
        options.memory_store = true;
        options.data_dir = data;
        options.resources = BUS_TEST_RESOURCES;
        game = std::make_unique<app::GameApp>(options, std::vector<core::SceneEntry>{{"Street", build_drivable_street}});
        game->engine().registry().add<PauseMenu>("PauseMenu").field("panel", &PauseMenu::panel);
        game->engine().registry().add<FocusProbe>("FocusProbe");
        ASSERT_TRUE(game->start());
        frontend::DesktopOptions desktop_options;
        desktop_options.data_dir = data;
        desktop_options.audio = false;
        desktop = frontend::Desktop::open(game->engine(), game->log(), desktop_options);
        ASSERT_NE(desktop, nullptr);
        steps(3);
    }
    void TearDown() override {
        desktop.reset();
        game.reset();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(desktop->step(1.0f / 60.0f));
    }
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void push_key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(desktop->window().sdl());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        push(e);
    }
    void push_click(core::Vector2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(desktop->window().sdl());
        e.motion.x = int(at.x);
        e.motion.y = int(at.y);
        push(e);
        for (bool down : {true, false}) {
            SDL_Event b{};
            b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            b.button.windowID = e.motion.windowID;
            b.button.button = SDL_BUTTON_LEFT;
            b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            b.button.clicks = 1;
            b.button.x = e.motion.x;
            b.button.y = e.motion.y;
            push(b);
        }
    }
    core::GameObject& object(const char* path) {
        core::GameObject* o = game->engine().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST_F(DisplayTest, WindowShowsTheStreetAndF12SavesIt) {
    const frontend::Size size = desktop->window().drawable_size();
    EXPECT_EQ(size.width, 1280);
    EXPECT_EQ(size.height, 720);

    push_key(SDLK_F12, true);
    push_key(SDLK_F12, false);
    steps(1);
    std::filesystem::path shot;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        if (entry.path().extension() == ".png") shot = entry.path();
    ASSERT_FALSE(shot.empty()) << "no screenshot in " << data;
    int w = 0, h = 0, n = 0;
    unsigned char* raw = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(raw, nullptr);
    const std::vector<std::uint8_t> px(raw, raw + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(raw);
    ASSERT_EQ(w, 1280);

    const auto& view = desktop->painter().view();
    EXPECT_TRUE(near(pixel(px, w, {300, 20}), kSky)) << pixel(px, w, {300, 20});
    const glm::vec2 road = project(view, {-2.2f, 0, -8}, w, h);
    EXPECT_TRUE(grey(pixel(px, w, road))) << pixel(px, w, road) << " at " << road.x << "," << road.y;
    const glm::vec2 bus = project(view, {0, 1.35f, -5.6f}, w, h);
    EXPECT_TRUE(yellow(pixel(px, w, bus))) << pixel(px, w, bus) << " at " << bus.x << "," << bus.y;
    // The pause button is drawn over the scene, top right.
    const auto button = ui::screen_rect(object("/HUD/Pause Button"), {1280, 720});
    ASSERT_TRUE(button);
    const glm::vec2 centre{button->center().x, button->center().y};
    EXPECT_GT(centre.x, 1000);
    EXPECT_TRUE(near(pixel(px, w, centre), core::Color::rgb(240, 240, 240), 6)) << pixel(px, w, centre);
}

TEST_F(DisplayTest, ClickOnThePauseButtonPauses) {
    auto& button = object("/HUD/Pause Button");
    const auto rect = ui::screen_rect(button, {1280, 720});
    ASSERT_TRUE(rect);
    push_click(rect->center());
    steps(2);
    EXPECT_TRUE(object("/HUD/Pause Panel").active_self());
    EXPECT_EQ(game->engine().time().time_scale(), 0.0f);

    // The panel shows on screen, in its own colour.
    const auto px = desktop->capture();
    EXPECT_TRUE(near(pixel(px, 1280, {640, 360}), core::Color::rgb(20, 30, 90), 4)) << pixel(px, 1280, {640, 360});
}

// A paused game shows the same picture frame after frame: it is drawn and shown once, then again only
// when something on screen changes or the window system has lost what the window showed.
TEST_F(DisplayTest, AStillScreenIsNotDrawnAgain) {
    push_key(SDLK_ESCAPE, true);
    push_key(SDLK_ESCAPE, false);
    steps(3);
    ASSERT_EQ(game->engine().time().time_scale(), 0.0f);
    steps(1);
    EXPECT_FALSE(desktop->frame_painted());
    const auto still = desktop->capture();
    EXPECT_TRUE(near(pixel(still, 1280, {640, 360}), core::Color::rgb(20, 30, 90), 4)) << pixel(still, 1280, {640, 360});

    object("/HUD/Pause Panel").set_active(false);
    steps(1);
    EXPECT_TRUE(desktop->frame_painted());
    steps(1);
    EXPECT_FALSE(desktop->frame_painted());

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.windowID = SDL_GetWindowID(desktop->window().sdl());
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    push(exposed);
    steps(1);
    EXPECT_TRUE(desktop->frame_painted());
}

TEST_F(DisplayTest, ClickBesideTheButtonDoesNotPause) {
    push_click({1000, 120});
    steps(2);
    EXPECT_FALSE(object("/HUD/Pause Panel").active_self());
    EXPECT_EQ(game->engine().time().time_scale(), 1.0f);
}

TEST_F(DisplayTest, EscPressesTheShownPauseButton) {
    push_key(SDLK_ESCAPE, true);
    push_key(SDLK_ESCAPE, false);
    steps(2);
    EXPECT_EQ(game->engine().time().time_scale(), 0.0f);
}

TEST_F(DisplayTest, FocusChangesReachTheGameAndQuitClosesTheWindow) {
    auto& probe = *object("/HUD").get_component<FocusProbe>();
    probe.seen.clear();
    for (Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(desktop->window().sdl());
        e.window.event = change;
        push(e);
    }
    steps(1);
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(game->app_services().has_focus());

    game->app_services().quit();
    EXPECT_FALSE(desktop->step(1.0f / 60.0f));
}

TEST_F(DisplayTest, F11TogglesFullScreen) {
    EXPECT_FALSE(desktop->window().fullscreen());
    push_key(SDLK_F11, true);
    push_key(SDLK_F11, false);
    steps(1);
    EXPECT_TRUE(desktop->window().fullscreen());
    push_key(SDLK_F11, true);
    steps(1);
    EXPECT_FALSE(desktop->window().fullscreen());
}

TEST_F(DisplayTest, F3ShowsTheFrameTime) {
    const auto before = desktop->capture();
    push_key(SDLK_F3, true);
    steps(2);
    EXPECT_TRUE(desktop->stats_shown());
    // The overlay's dark box at the bottom's middle, below its text; the top-left corner (where the
    // level label is) stays as it was.
    const auto after = desktop->capture();
    const auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
    const glm::vec2 box{640, 710};
    EXPECT_LT(brightness(pixel(after, 1280, box)) * 10, brightness(pixel(before, 1280, box)) * 7)
        << pixel(before, 1280, box) << " then " << pixel(after, 1280, box);
    EXPECT_TRUE(near(pixel(after, 1280, {8, 8}), kSky)) << pixel(after, 1280, {8, 8});
}

TEST_F(DisplayTest, ArrowKeyDrivesTheBus) {
    auto& bus = object("/Bus");
    steps(30);  // settle on the ground
    const float start = bus.transform().position().z;
    push_key(SDLK_UP, true);
    steps(120);
    push_key(SDLK_UP, false);
    steps(1);
    EXPECT_GT(bus.transform().position().z - start, 2.0f);
    EXPECT_GT(bus.get_component<vehicle::Controller>()->speed(), 1.0f);
}

// The game's own city scene (build index 2) at its first passenger level: what a player sees first.
struct CityDriveTest : DisplayTest {
    void SetUp() override {
        if (!frontend::find_no_display_reason().empty()) GTEST_SKIP() << "no display";
        app::Options options;
        options.memory_store = true;
        options.data_dir = data;
        options.resources = BUS_TEST_RESOURCES;
        options.start_scene = 2;
        game = std::make_unique<app::GameApp>(options);
        game->store().set_int("mode", 1);
        game->store().set_int("level_no", 1);
        ASSERT_TRUE(game->start());
        frontend::DesktopOptions desktop_options;
        desktop_options.data_dir = data;
        desktop_options.audio = false;
        desktop = frontend::Desktop::open(game->engine(), game->log(), desktop_options);
        ASSERT_NE(desktop, nullptr);
        steps(3);
    }
    // The first object of that name in the scene, shown or not.
    core::GameObject* named(std::string_view name) {
        core::GameObject* found = nullptr;
        game->engine().active_scene()->for_each_object([&](core::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(std::string_view button) {
        core::GameObject* o = named(button);
        ASSERT_NE(o, nullptr);
        const auto rect = ui::screen_rect(*o, {1280, 720});
        ASSERT_TRUE(rect) << button;
        push_click(rect->center());
        steps(2);
    }
};

// The sky (the camera's background) shows along the top, the road behind the bus is asphalt, and the
// bus's back shows its body colour.
TEST_F(CityDriveTest, StartShowsTheStreetAndTheBus) {
    click("Start Button");
    steps(30);
    ASSERT_FALSE(named("Start Panel")->active_self());
    core::GameObject* bus = game->engine().find_with_tag("Player");
    ASSERT_NE(bus, nullptr);
    core::GameObject* body = bus->find_child("Bus Model/Body");
    ASSERT_NE(body, nullptr);

    const auto px = desktop->capture();
    const auto& view = desktop->painter().view();
    const core::Color sky = game->engine().main_camera()->background;
    int sky_pixels = 0;
    for (int x = 0; x < 1280; x += 4) sky_pixels += near(pixel(px, 1280, {float(x), 2}), sky) ? 1 : 0;
    EXPECT_GT(sky_pixels, 8) << "no sky along the top";

    // The nearest stretch of road behind the bus that the camera sees.
    std::optional<glm::vec2> road;
    for (float d = 6.0f; d < 20.0f && !road; d += 0.5f) {
        const core::Vector3 behind = bus->transform().transform_point({0, 0, -d});
        const glm::vec2 p = project(view, {behind.x, 0.01f, behind.z}, 1280, 720);
        if (on_screen(p, 1280, 720)) road = p;
    }
    ASSERT_TRUE(road) << "no road behind the bus in view";
    EXPECT_TRUE(grey(pixel(px, 1280, *road))) << pixel(px, 1280, *road) << " at " << road->x << "," << road->y;

    const core::Vector3 back = body->transform().transform_point({0, -0.25f, -0.5f});
    const glm::vec2 at = project(view, back.glm(), 1280, 720);
    ASSERT_TRUE(on_screen(at, 1280, 720)) << at.x << "," << at.y;
    const Rgb seen = pixel(px, 1280, at);
    const core::Color paint = body->get_component<core::MeshRenderer>()->color;
    // Lit or shaded, the hue is the paint's: compare the shares of red, green and blue.
    const float sum = float(seen.r + seen.g + seen.b) + 1, paint_sum = paint.r + paint.g + paint.b + 1e-3f;
    EXPECT_NEAR(float(seen.r) / sum, paint.r / paint_sum, 0.08f) << seen << " at " << at.x << "," << at.y;
    EXPECT_NEAR(float(seen.g) / sum, paint.g / paint_sum, 0.08f) << seen;
    EXPECT_NEAR(float(seen.b) / sum, paint.b / paint_sum, 0.08f) << seen;
}

TEST_F(CityDriveTest, PauseButtonShowsThePausePanelAndStopsTime) {
    click("Start Button");
    click("Pause Button");
    EXPECT_TRUE(named("Pause Panel")->active_in_hierarchy());
    EXPECT_EQ(game->engine().time().time_scale(), 0.0f);
}

TEST_F(CityDriveTest, UpArrowDrivesTheBus) {
    click("Start Button");
    core::GameObject* bus = game->engine().find_with_tag("Player");
    ASSERT_NE(bus, nullptr);
    steps(30);
    const core::Vector3 start = bus->transform().position();
    const core::Vector3 ahead = bus->transform().forward();
    push_key(SDLK_UP, true);
    steps(120);
    push_key(SDLK_UP, false);
    steps(1);
    EXPECT_GT(core::Vector3::dot(bus->transform().position() - start, ahead), 2.0f);
}

}  // namespace
