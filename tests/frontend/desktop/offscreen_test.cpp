// Frames painted off-screen (SDL's offscreen driver, EGL on Mesa): what the renderer draws, and the
// headless `screenshot` command. Skipped where no off-screen GL context can be made.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <tuple>

#include <stb_image.h>
#include <stb_image_write.h>

#include "frontend/desktop/offscreen.h"
#include "frontend/runner/runner.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/particles.h"
#include "platform/ui/ui_types.h"
#include "support/test_engine.h"
#include "support/temp_folder.h"
#include "test_scene.h"

namespace {

using namespace desktop_test;

struct OffscreenTest : ::testing::Test {
    // A data folder with one sprite: a 4 x 4 image, green. One per process, written once: tests run in
    // parallel (and in other checkouts) would otherwise read it while another rewrites it.
    static std::filesystem::path sprite_folder() {
        static const testing_support::TempFolder folder("busgame-desktop-sprites");
        static const bool written = [] {
            std::filesystem::create_directories(folder.path() / "sprites");
            std::vector<std::uint8_t> px(4 * 4 * 4, 0);
            for (std::size_t i = 0; i < px.size(); i += 4) px[i + 1] = px[i + 3] = 255;
            return stbi_write_png((folder.path() / "sprites" / "dot.png").c_str(), 4, 4, 4, px.data(), 16) != 0;
        }();
        (void)written;
        return folder.path();
    }
    testing_support::TestEngine t{core::EngineConfig{sprite_folder(), 0}};
    frontend::OffscreenShooter shooter{t.log, {320, 180}};

    std::vector<std::uint8_t> paint() {
        auto pixels = shooter.paint(t.engine);
        if (pixels.empty()) ADD_FAILURE() << "no off-screen GL";
        return pixels;
    }
    void SetUp() override {
        // Probing once per process: the context is made at the first paint.
        static const bool available = [] {
            services::Log log;
            frontend::OffscreenShooter probe(log, {8, 8});
            testing_support::TestEngine e;
            return !probe.paint(e.engine).empty();
        }();
        if (!available) GTEST_SKIP() << "no off-screen OpenGL on this machine";
    }
};

TEST_F(OffscreenTest, StreetShowsSkyRoadAndBus) {
    t.load(build_street);
    const auto px = paint();
    ASSERT_FALSE(px.empty());
    const auto& view = shooter.last_view();
    const int w = 320, h = 180;
    EXPECT_TRUE(near(pixel(px, w, {160, 3}), kSky)) << pixel(px, w, {160, 3});
    const glm::vec2 road = project(view, {-2.2f, 0, -8}, w, h);
    EXPECT_TRUE(grey(pixel(px, w, road))) << pixel(px, w, road) << " at " << road.x << "," << road.y;
    const glm::vec2 bus = project(view, {0, 1.25f, -5.6f}, w, h);
    EXPECT_TRUE(yellow(pixel(px, w, bus))) << pixel(px, w, bus) << " at " << bus.x << "," << bus.y;
}

// Where the bus's roof throws its shadow on the ground, the ground is darker than without shadows;
// pipelined or not, the first frame has its shadows.
TEST_F(OffscreenTest, TheBusCastsItsShadow) {
    t.load(build_street);
    for (bool pipelined : {false, true}) {
        ASSERT_FALSE(paint().empty());
        auto& settings = shooter.painter()->renderer().settings();
        const auto& view = shooter.last_view();
        const glm::vec3 roof{1.2f, 3.1f, -5.3f};  // the back of the roof, right side: its shadow falls beside the bus
        const glm::vec3 ground = roof + view.light_direction * (-roof.y / view.light_direction.y);
        const glm::vec2 at = project(view, ground, 320, 180);
        ASSERT_TRUE(on_screen(at, 320, 180));

        settings.shadows = false;
        const Rgb lit = pixel(paint(), 320, at);
        settings.shadows = true;
        settings.pipelined_shadows = pipelined;
        const Rgb shaded = pixel(paint(), 320, at);
        EXPECT_LT(shaded.r + shaded.g + shaded.b, (lit.r + lit.g + lit.b) * 8 / 10)
            << shaded << " against " << lit << (pipelined ? " pipelined" : "");
    }
}

TEST_F(OffscreenTest, NoCameraClearsToBlackAndFogTakesDistantColour) {
    t.load([](core::Scene&) {});
    auto px = paint();
    EXPECT_TRUE(near(pixel(px, 320, {160, 90}), core::Color::black()));

    // A red wall far away in thick white fog reads white; a near one stays red.
    t.load([](core::Scene& s) {
        auto& cam = s.create("Camera");
        cam.set_tag("MainCamera");
        cam.add_component<core::Camera>();
        auto& env = s.create("Env").add_component<core::Environment>();
        env.fog_color = core::Color::white();
        env.fog_density = 0.03f;
        auto& near_wall = s.create("Near");
        near_wall.transform().set_position({-3, 0, 4});
        near_wall.transform().set_local_scale({4, 4, 0.1f});
        auto& far_wall = s.create("Far");
        far_wall.transform().set_position({60, 0, 200});
        far_wall.transform().set_local_scale({200, 200, 1});
        for (auto* o : {&near_wall, &far_wall}) {
            auto& r = o->add_component<core::MeshRenderer>();
            r.color = core::Color::rgb(255, 0, 0);
            r.emissive = true;
        }
    });
    px = paint();
    const auto& view = shooter.last_view();
    const Rgb close = pixel(px, 320, project(view, {-3, 0, 3.9f}, 320, 180));
    const Rgb distant = pixel(px, 320, project(view, {60, 0, 199}, 320, 180));
    EXPECT_GT(close.r, 200) << close;
    EXPECT_LT(close.g, 60) << close;
    EXPECT_GT(distant.g, 240) << distant;
}

// The UI over the scene: a half-filled image shows its colour on its left half only, a sprite is drawn
// from its file tinted by the image's colour, a text puts its colour inside its rectangle.
TEST_F(OffscreenTest, UiImagesFillsSpritesAndTexts) {
    ui::register_ui_types(t.engine.registry());
    t.load([](core::Scene& s) {
        auto& canvas = s.create("Canvas");
        canvas.add_component<ui::Canvas>();
        auto add = [&canvas](const char* name, ui::Vector2 at, ui::Vector2 size) -> core::GameObject& {
            auto& o = canvas.create_child(name);
            o.add_component<ui::RectTransform>().set_fixed({0, 0}, at, size);
            return o;
        };
        auto& bar = add("Bar", {100, 100}, {400, 100}).add_component<ui::Image>();
        bar.color = core::Color::rgb(255, 0, 0);
        bar.type = ui::ImageType::Filled;
        bar.set_fill_amount(0.5f);
        auto& sprite = add("Sprite", {700, 100}, {200, 200}).add_component<ui::Image>();
        sprite.sprite = "dot";
        sprite.color = core::Color::rgb(255, 255, 255, 255);
        auto& missing = add("Missing", {1000, 100}, {100, 100}).add_component<ui::Image>();
        missing.sprite = "no-such-sprite";
        missing.color = core::Color::rgb(0, 0, 255);
        // An opaque plain card under the label: filled in its place in the drawing order.
        add("Card", {80, 380}, {640, 240}).add_component<ui::Image>().color = core::Color::rgb(0, 0, 120);
        auto& label = add("Label", {100, 400}, {600, 200}).add_component<ui::Text>();
        label.text = "Level 1";
        label.font_size = 120;
        label.color = core::Color::rgb(255, 255, 0);
    });
    const auto px = paint();
    ASSERT_FALSE(px.empty());
    const int w = 320;  // a quarter of the reference layout
    auto at = [&](float x, float y) { return pixel(px, w, {x / 4, y / 4}); };
    EXPECT_TRUE(near(at(150, 150), core::Color::rgb(255, 0, 0))) << at(150, 150);
    EXPECT_TRUE(near(at(450, 150), core::Color::black())) << at(450, 150);
    EXPECT_TRUE(near(at(800, 200), core::Color::rgb(0, 255, 0))) << at(800, 200);
    EXPECT_TRUE(near(at(1050, 150), core::Color::rgb(0, 0, 255))) << at(1050, 150);
    EXPECT_TRUE(t.logged("sprite \"no-such-sprite\""));
    int yellow_pixels = 0;
    for (int y = 100; y < 150; ++y)
        for (int x = 25; x < 175; ++x) {
            const Rgb c = pixel(px, w, {float(x), float(y)});
            yellow_pixels += c.r > 200 && c.g > 200 && c.b < 60;
        }
    EXPECT_GT(yellow_pixels, 200);
    EXPECT_TRUE(near(at(700, 600), core::Color::rgb(0, 0, 120))) << at(700, 600);
    EXPECT_TRUE(near(at(730, 600), core::Color::black())) << at(730, 600);
}

// The fonts hold ASCII from the start; a character beyond it (a name typed with an accent, or in
// Cyrillic) is baked in before the frame that first shows it is drawn, so it never shows as the stand-in
// for missing glyphs.
TEST_F(OffscreenTest, ATextBeyondAsciiShowsItsOwnGlyphsFromItsFirstFrame) {
    ui::register_ui_types(t.engine.registry());
    core::Ref<ui::Text> label;
    t.load([&](core::Scene& s) {
        auto& canvas = s.create("Canvas");
        canvas.add_component<ui::Canvas>();
        auto& o = canvas.create_child("Name");
        o.add_component<ui::RectTransform>().set_fixed({0, 0}, {100, 100}, {800, 400});
        label = o.add_component<ui::Text>();
        label->font_size = 200;
        label->color = core::Color::rgb(255, 255, 255);
    });
    auto frame_with = [&](const char* text) {
        label->text = text;
        return paint();
    };
    const auto stand_in = frame_with("??");
    ASSERT_FALSE(stand_in.empty());
    const frontend::GlyphAtlas& glyphs = shooter.painter()->glyphs();
    EXPECT_TRUE(glyphs.has(U'a'));
    EXPECT_FALSE(glyphs.has(U'\u00e9'));
    EXPECT_FALSE(glyphs.has(U'\u0416'));
    const auto first = frame_with("\xC3\xA9\xD0\x96");  // "éЖ"
    EXPECT_TRUE(glyphs.has(U'\u00e9'));
    EXPECT_TRUE(glyphs.has(U'\u0416'));
    EXPECT_NE(first, stand_in);
    EXPECT_EQ(first, frame_with("\xC3\xA9\xD0\x96"));
    EXPECT_FALSE(t.logged("font"));
}

// A translucent panel over the whole screen (a stop's fade) darkens the scene and the UI under it, not
// what comes over it, whether the 3D view is drawn on the screen or stretched over it with the panel
// laid on as it goes.
TEST_F(OffscreenTest, AFadeOverTheWholeScreenDarkensTheSceneUnderTheRestOfTheUi) {
    ui::register_ui_types(t.engine.registry());
    t.load([](core::Scene& s) {
        s.create("Camera").add_component<core::Camera>().background = core::Color::rgb(200, 100, 40);
        auto& canvas = s.create("Canvas");
        canvas.add_component<ui::Canvas>();
        auto& hud = canvas.create_child("HUD Card");
        hud.add_component<ui::RectTransform>().set_fixed({0, 0}, {800, 100}, {200, 200});
        hud.add_component<ui::Image>().color = core::Color::rgb(0, 200, 100);
        auto& label = canvas.create_child("HUD Label");
        label.add_component<ui::RectTransform>().set_fixed({0, 0}, {800, 400}, {400, 200});
        auto& text = label.add_component<ui::Text>();
        text.text = "Level 1";
        text.font_size = 160;
        text.color = core::Color::rgb(255, 255, 0);
        auto& fade = canvas.create_child("Fade");
        fade.add_component<ui::RectTransform>().set_fixed({0, 0}, {0, 0}, {1280, 720});
        fade.add_component<ui::Image>().color = core::Color::rgb(0, 0, 0, 128);
        auto& caption = canvas.create_child("Caption Card");
        caption.add_component<ui::RectTransform>().set_fixed({0, 0}, {100, 100}, {200, 200});
        caption.add_component<ui::Image>().color = core::Color::rgb(255, 255, 255, 200);
    });
    ASSERT_FALSE(paint().empty());  // the painter is made with the first frame
    auto& settings = shooter.painter()->renderer().settings();
    for (bool stretched : {false, true}) {
        settings.own_target = stretched;
        settings.resolution_scale = stretched ? 0.5f : 1.0f;
        const auto px = paint();
        ASSERT_FALSE(px.empty());
        EXPECT_TRUE(near(pixel(px, 320, {240, 120}), core::Color::rgb(100, 50, 20), 4))
            << pixel(px, 320, {240, 120}) << (stretched ? " stretched" : "");
        // The card over the fade: white at 200/255 over the darkened scene; the HUD under it darkened.
        EXPECT_TRUE(near(pixel(px, 320, {50, 50}), core::Color::rgb(220, 210, 204), 4))
            << pixel(px, 320, {50, 50}) << (stretched ? " stretched" : "");
        EXPECT_TRUE(near(pixel(px, 320, {225, 50}), core::Color::rgb(0, 100, 50), 4))
            << pixel(px, 320, {225, 50}) << (stretched ? " stretched" : "");
        int dimmed_yellow = 0;
        for (int y = 100; y < 150; ++y)
            for (int x = 200; x < 300; ++x) {
                const Rgb c = pixel(px, 320, {float(x), float(y)});
                dimmed_yellow += c.r > 110 && c.r < 145 && c.g > 110 && c.g < 145 && c.b < 30;
            }
        EXPECT_GT(dimmed_yellow, 100) << (stretched ? " stretched" : "");
    }
}

// A control held down shows it: a pedal (a pointer listener) darker with a light rim, a button with
// the rim over its pressed tint; let go, both look as before.
TEST_F(OffscreenTest, HeldControlsShowThatTheyArePressed) {
    ui::register_ui_types(t.engine.registry());
    auto& events = t.engine.add_module<ui::EventSystem>(t.engine);
    events.set_screen_size({320, 180});
    t.load([](core::Scene& s) {
        auto& canvas = s.create("Canvas");
        canvas.add_component<ui::Canvas>();
        for (const char* name : {"Gas", "Pause"}) {
            auto& o = canvas.create_child(name);
            o.add_component<ui::RectTransform>().set_fixed({0, 0}, {name[0] == 'G' ? 100.0f : 700.0f, 100}, {400, 400});
            o.add_component<ui::Image>().color = core::Color::rgb(240, 170, 30);
            if (name[0] == 'G') o.add_component<ui::PointerListener>();
            else o.add_component<ui::Button>();
        }
    });
    const auto before = paint();
    const int w = 320;
    auto at = [&](const std::vector<std::uint8_t>& px, float x, float y) { return pixel(px, w, {x / 4, y / 4}); };
    events.pointer_down(0, {75, 75});    // the gas, in screen pixels
    events.pointer_down(1, {225, 75});   // the pause button
    const auto held = paint();
    EXPECT_LT(at(held, 300, 300).r + 40, at(before, 300, 300).r) << at(held, 300, 300);  // darker inside
    const auto light = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_TRUE(light(at(held, 102, 300))) << at(held, 102, 300);  // the rim
    EXPECT_TRUE(light(at(held, 702, 300))) << at(held, 702, 300);
    events.pointer_up(0, {75, 75});
    events.pointer_up(1, {225, 75});
    const auto after = paint();
    for (const float x : {102.0f, 300.0f, 702.0f})
        EXPECT_TRUE(near(at(after, x, 300), core::Color::rgb(240, 170, 30))) << at(after, x, 300) << " at " << x;
}

// A burst in the world is drawn where its particles are, in their colour and size, and what stands in
// front of a particle hides it.
TEST_F(OffscreenTest, WorldParticlesShowAsDiscsBehindWhatStandsInFront) {
    ui::register_ui_types(t.engine.registry());
    t.load([](core::Scene& s) {
        auto& cam = s.create("Camera");
        cam.set_tag("MainCamera");
        cam.add_component<core::Camera>().background = kSky;
        s.create("Clear Air").add_component<core::Environment>().fog_density = 0;
        auto& wall = s.create("Wall");
        wall.transform().set_position({0, 3, 6});
        wall.transform().set_local_scale({2, 2, 0.2f});
        wall.add_component<core::MeshRenderer>().color = core::Color::white();
        for (auto [name, at, colour] : {std::tuple{"Smoke", core::Vector3{0, 0, 10}, core::Color::rgb(255, 0, 0)},
                                        std::tuple{"Hidden", core::Vector3{0, 6, 12}, core::Color::rgb(0, 0, 255)}}) {
            auto& smoke = s.create(name);
            smoke.transform().set_position(at);
            auto& fx = smoke.add_component<ui::ParticleEffect>();
            fx.burst = 1;
            fx.emission_rate = 0;
            fx.start_speed = 0;
            fx.lifetime = 10;
            fx.start_size = fx.end_size = 2;
            fx.start_color = fx.end_color = colour;
        }
    });
    t.frames(2);
    const auto px = paint();
    ASSERT_FALSE(px.empty());
    EXPECT_TRUE(near(pixel(px, 320, {160, 90}), core::Color::rgb(255, 0, 0))) << pixel(px, 320, {160, 90});
    // 2 m across at 10 m covers about a fifth of the height: 18 pixels of 180 at 60 degrees.
    EXPECT_TRUE(near(pixel(px, 320, {160, 60}), kSky)) << pixel(px, 320, {160, 60});
    const glm::vec2 hidden = project(shooter.last_view(), {0, 6, 12}, 320, 180);
    EXPECT_TRUE(grey(pixel(px, 320, hidden))) << pixel(px, 320, hidden) << " at " << hidden.x << "," << hidden.y;
}

TEST_F(OffscreenTest, ScreenshotCommandWritesThePng) {
    t.load(build_street);
    const auto file = std::filesystem::temp_directory_path() / "busgame-desktop-shot.png";
    std::filesystem::remove(file);
    std::ostringstream out;
    frontend::Runner runner(t.engine, out);
    frontend::add_screenshot_command(runner, shooter);
    const auto result = runner.run("frames 2\nscreenshot " + file.string() + "\n", "shot.txt");
    EXPECT_EQ(result.exit_code(), 0) << out.str();
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
    const std::vector<std::uint8_t> px(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    EXPECT_TRUE(near(pixel(px, w, {160, 3}), kSky)) << pixel(px, w, {160, 3});
    // Written a band of rows at a time, top first: every row in its place.
    EXPECT_EQ(px, paint());
    std::filesystem::remove(file);

    const auto bad = runner.run("screenshot /proc/no/such/dir/x.png\n", "bad.txt");
    EXPECT_EQ(bad.exit_code(), 1);
    EXPECT_TRUE(t.logged("/proc/no/such/dir/x.png"));
}

}  // namespace
