// The assembly of one run: every module's types and frame modules, and the services the game reaches.

#include "app/game_app.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "platform/audio/mixer.h"
#include "platform/physics/world.h"
#include "platform/ui/event_system.h"

namespace {

namespace fs = std::filesystem;

// Builds a complete GameApp inside the test process, on a temporary folder, and looks at it
// through its engine. One test asks the engine for component types and services, compares several
// with the objects the app's own accessors return, then starts the game and runs a frame. The
// other floods the log, the analytics and the mixer, and counts what a window's game and a
// headless one still hold. In both, an inner block ends the app's life before its folder is
// removed.
TEST(GameApp, AssemblesEveryModuleAndService) {
    std::string pattern = (fs::temp_directory_path() / "game-app-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path dir = pattern;
    {
        app::Options options;
        options.memory_store = true;
        options.headless = true;
        // This folder does not exist yet, so reading the log at the end also shows that the app
        // created it.
        options.data_dir = dir / "data";
        options.resources = dir;
        app::GameApp game(options);
        core::Engine& e = game.engine();
        for (const char* type : {"Camera", "MeshRenderer", "Body", "BoxCollider", "AudioSource", "PathFollower", "Text", "Button",
                                 "VehicleController", "Loading", "GameStarter"})
            EXPECT_TRUE(e.registry().find(type)) << type;
        EXPECT_TRUE(e.find_service<physics::World>());
        EXPECT_TRUE(e.find_service<audio::Mixer>());
        EXPECT_TRUE(e.find_service<ui::EventSystem>());
        // Comparing addresses shows that components looking up a service reach the very object the
        // app owns, not a second one.
        EXPECT_EQ(e.find_service<input::Input>(), &game.input());
        EXPECT_TRUE(e.find_service<vehicle::ControlSettings>());
        EXPECT_EQ(e.find_service<store::Store>(), &game.store());
        EXPECT_EQ(e.find_service<services::Analytics>(), &game.analytics());
        EXPECT_EQ(e.find_service<services::MemorySink>(), &game.memory_log());
        EXPECT_EQ(e.find_service<services::App>(), &game.app_services());
        // The service is registered under its interface. The cast gives null for any other opener,
        // and the assertion then stops the test before a link is opened.
        auto* links = dynamic_cast<services::RecordingOpener*>(e.find_service<services::LinkOpener>());
        ASSERT_TRUE(links);  // headless: never a real browser
        EXPECT_TRUE(game.app_services().open_url("https://example.com/bus"));
        EXPECT_EQ(links->calls().size(), 1u);
        EXPECT_FALSE(game.store().persistent());
        // A data folder is set, yet with the memory store the analytics write no file.
        EXPECT_FALSE(game.analytics().writes_file());

        ASSERT_TRUE(game.start());
        e.frame(options.dt);
        EXPECT_EQ(e.active_scene_name(), "Preloading");
        game.log().warning("written to the file");
    }
    // The app was destroyed at the brace above, so its log file is closed when it is read.
    std::ifstream log(dir / "data" / "busgame.log");
    // The extra parentheses keep this line from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("warning: written to the file"), std::string::npos) << text;
    fs::remove_all(dir);
}

// A window's session keeps only the newest of what it records in memory; a headless run, whose script
// reads them, keeps everything.
TEST(GameApp, TheWindowsGameBoundsWhatItKeepsInMemory) {
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        std::string pattern = (fs::temp_directory_path() / "game-app-test-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        const fs::path dir = pattern;
        {
            app::Options options;
            options.memory_store = true;
            options.headless = headless;
            options.data_dir = dir;
            options.resources = dir;
            app::GameApp game(options);
            auto& mixer = *game.engine().find_service<audio::Mixer>();
            const auto clip = std::make_shared<const audio::Clip>(audio::Clip("tick", 1, std::vector<float>{0, 0}));
            constexpr int kMany = 5000;
            // Counting from 1 makes the number in each text equal to the event's sequence number,
            // which the last checks use.
            for (int i = 1; i <= kMany; ++i) {
                game.log().info(services::cat("line ", i));
                game.analytics().custom_event("GamePlay", {{"M1_LevelWin", i}});
                mixer.start({.clip = clip, .path = services::cat("/Bus ", i)});
            }
            const auto& lines = game.memory_log().records();
            const auto& events = game.analytics().events();
            // Of 5000 records a window's game may hold from 1000 to 2000, so the test does not fix
            // the moment of trimming. The headless bound is a minimum, which leaves room for lines
            // the app logs itself.
            for (const std::size_t kept : {lines.size(), events.size(), mixer.plays().size()}) {
                if (headless) {
                    EXPECT_GE(kept, std::size_t(kMany));
                } else {
                    EXPECT_GE(kept, 1000u);
                    EXPECT_LE(kept, 2000u);
                }
            }
            EXPECT_EQ(lines.back().text, services::cat("line ", kMany));
            // The sequence reaches 5000 although at most 2000 events may remain in a window's
            // game: it counts what was recorded, not what is kept.
            EXPECT_EQ(events.back().sequence, std::uint64_t(kMany));
            EXPECT_EQ(mixer.plays().back().source, services::cat("/Bus ", kMany));
        }
        fs::remove_all(dir);
    }
}

}  // namespace
