#pragma once
// The command line of busgame.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// How the window trades picture for speed: low, medium and high fix the resolution the 3D view is drawn
// at and the shadow map's; auto lets the frame time choose the resolution.
enum class Quality { Auto, Low, Medium, High };

struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> store_path;  // default: progress.db in the data folder
    bool memory_store = false;
    std::uint32_t seed = 0;
    bool seed_given = false;  // without --seed the window draws a fresh seed each start; headless keeps 0
    float dt = 1.0f / 60.0f;  // the headless fixed step, seconds
    int start_scene = 0;
    std::optional<std::filesystem::path> data_dir;  // default: store::data_folder()
    std::filesystem::path resources;                // the game's data files
    bool verbose = false;
    bool fullscreen = false;  // the desktop window starts in full screen (F11 toggles it)
    bool autopilot = false;   // the autopilot drives from the start (any key or touch takes the wheel)
    Quality quality = Quality::Auto;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // one line naming the option and what was expected; empty when the line was good
};

// args excludes the program name. Both "--seed 3" and "--seed=3" are accepted.
ParsedOptions parse_options(std::span<const std::string_view> args);

// The --help text.
std::string usage();

}  // namespace app
