/*
 * Turns the command line into an Options value or a one-line error. A table pairs each option name
 * with a small function that checks its value and stores it, and the parser walks the arguments
 * once, left to right, handing each value to the matching entry. The first failure ends the walk
 * and its message travels back beside the options read so far, so a caller must look at the error
 * first. Rules that join several options are checked after the walk, which makes their order on
 * the command line irrelevant.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/time.h"

#ifndef BUS_RESOURCES_DIR
#error "BUS_RESOURCES_DIR must name the repository's data folder"
#endif

namespace app {

namespace {

// Succeeds only when the whole text is one number: "12x" stops at the x and is refused, as are a
// leading space or plus sign. An unsigned N also refuses a minus sign, and a number too big for N
// comes back as an error rather than wrapped.
template <class N>
bool parse_number(std::string_view text, N& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Dividing gives the same float as parsing "0.001", so the lower limit itself is accepted.
constexpr float kMinStep = 1.0f / 1000.0f;

// One row of the table. An empty value_name makes the parser refuse a value and call apply with
// empty text; otherwise apply gets text that is never empty.
struct Option {
    std::string_view name;
    std::string_view value_name;  // empty for a flag
    // Returns what was expected when the value does not fit.
    std::function<std::string(Options&, std::string_view)> apply;
};

// Built on the first call and kept until exit, so the parser may hold a pointer to a row.
const std::vector<Option>& option_table() {
    static const std::vector<Option> table = {
        {"--headless", "", [](Options& o, std::string_view) { o.headless = true; return std::string(); }},
        {"--script", "FILE",
         [](Options& o, std::string_view v) {
             o.script = std::filesystem::path(v);
             return std::string();
         }},
        {"--store", "PATH",
         [](Options& o, std::string_view v) {
             o.store_path = std::filesystem::path(v);
             return std::string();
         }},
        {"--memory-store", "", [](Options& o, std::string_view) { o.memory_store = true; return std::string(); }},
        {"--seed", "N",
         [](Options& o, std::string_view v) {
             // Set apart from the number because 0 is a valid seed: "--seed 0" must keep main from
             // drawing a random one for the window.
             o.seed_given = true;
             return parse_number(v, o.seed) ? std::string() : "expected a whole number from 0 to 4294967295";
         }},
        {"--dt", "SECONDS",
         [](Options& o, std::string_view v) {
             // The engine clamps a frame to 1/3 s, so a longer step would make `wait` lie about time; a
             // step below a millisecond makes `wait` run for ever to no purpose.
             float dt = 0;
             // from_chars reads "nan" too, and a NaN passes both range comparisons, hence the
             // isfinite test.
             if (!parse_number(v, dt) || !std::isfinite(dt) || dt < kMinStep || dt > core::Time::kMaxFrameStep)
                 return std::string("expected seconds from 0.001 to 0.333");
             o.dt = dt;
             return std::string();
         }},
        {"--start-scene", "N",
         [](Options& o, std::string_view v) {
             // "-1" parses as an int, so the sign needs its own test. The upper end depends on the
             // build list and is left to GameApp::start.
             return parse_number(v, o.start_scene) && o.start_scene >= 0 ? std::string()
                                                                          : "expected a build index (0 or more)";
         }},
        {"--data-dir", "DIR",
         [](Options& o, std::string_view v) {
             o.data_dir = std::filesystem::path(v);
             return std::string();
         }},
        {"--resources", "DIR",
         [](Options& o, std::string_view v) {
             std::error_code ec;
             // With the error code given, a path that cannot be examined counts as no folder
             // instead of throwing.
             if (!std::filesystem::is_directory(v, ec)) return std::string("expected an existing folder");
             o.resources = std::filesystem::path(v);
             return std::string();
         }},
        {"--verbose", "", [](Options& o, std::string_view) { o.verbose = true; return std::string(); }},
        {"--fullscreen", "", [](Options& o, std::string_view) { o.fullscreen = true; return std::string(); }},
        {"--autopilot", "", [](Options& o, std::string_view) { o.autopilot = true; return std::string(); }},
        {"--quality", "LEVEL",
         [](Options& o, std::string_view v) {
             constexpr std::pair<std::string_view, Quality> kLevels[] = {
                 {"auto", Quality::Auto}, {"low", Quality::Low}, {"medium", Quality::Medium}, {"high", Quality::High}};
             // The match is exact, so "High" is refused.
             for (const auto& [name, quality] : kLevels)
                 if (v == name) {
                     o.quality = quality;
                     return std::string();
                 }
             return std::string("expected low, medium, high or auto");
         }},
        {"--help", "", [](Options& o, std::string_view) { o.help = true; return std::string(); }},
    };
    return table;
}

}  // namespace

ParsedOptions parse_options(std::span<const std::string_view> args) {
    ParsedOptions result;
    Options& o = result.options;
    // Set before the walk so that --resources can replace it.
    o.resources = BUS_RESOURCES_DIR;
    const auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inline_value;
        // Only the first equals sign splits: "--store=a=b.db" gives --store the value "a=b.db".
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inline_value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Option* option = nullptr;
        for (const Option& candidate : option_table())
            if (candidate.name == arg) option = &candidate;
        if (!option) {
            if (arg.starts_with("-")) return fail("unknown option " + std::string(arg) + " (see --help)");
            return fail("unexpected argument " + std::string(arg) + " (see --help)");
        }

        std::string_view value;
        if (option->value_name.empty()) {
            if (inline_value) return fail(std::string(arg) + ": takes no value");
        } else if (inline_value) {
            value = *inline_value;
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, so "--start-scene -1" reaches the
            // range check, and skips it in the walk.
            value = args[++i];
        } else {
            return fail(std::string(arg) + ": expected " + std::string(option->value_name) + " after it");
        }
        // Catches "--store=" and an empty quoted argument, which the path options would otherwise
        // store as an empty path.
        if (!option->value_name.empty() && value.empty())
            return fail(std::string(arg) + ": expected " + std::string(option->value_name) + ", got nothing");
        // Empty text means success. "--dt 2" ends as "--dt 2: expected seconds from 0.001 to
        // 0.333".
        if (std::string expected = option->apply(o, value); !expected.empty())
            return fail(std::string(arg) + " " + std::string(value) + ": " + expected);
    }

    // Comes before the combination checks, so "--headless --help" still shows the help; a bad
    // option anywhere on the line has already failed.
    if (o.help) return result;
    if (o.memory_store && o.store_path) return fail("--memory-store: expected no --store with it (choose one)");
    if (o.headless && !o.script) return fail("--headless: expected --script FILE with it");
    if (o.script && !o.headless) return fail("--script: expected --headless with it");
    return result;
}

std::string usage() {
    // The folder macro is joined in as a neighbouring literal, so it must expand to a quoted
    // string. The other defaults are plain text here and have to be changed along with those in
    // Options.
    return "usage: busgame [options]\n"
           "  plays the game in a window; with --headless, runs a script without one\n"
           "\n"
           "  --headless          no window and no audio device, on a fixed time step (needs --script)\n"
           "  --script FILE       the script to run headless, one command a line\n"
           "  --store PATH        the progress file (default: progress.db in the data folder)\n"
           "  --memory-store      keep progress and analytics in memory only, gone at exit\n"
           "  --seed N            seed of the random source (default: 0 headless, a fresh one each window start)\n"
           "  --dt SECONDS        headless time step, 0.001 to 0.333 (default 0.016667)\n"
           "  --start-scene N     build index of the first scene (default 0)\n"
           "  --data-dir DIR      the data folder: progress, busgame.log, analytics.jsonl\n"
           "                      (default: $XDG_DATA_HOME/busgame, else ~/.local/share/busgame)\n"
           "  --resources DIR     the game's data files (default: " BUS_RESOURCES_DIR ")\n"
           "  --verbose           information lines of the log on stderr too\n"
           "  --fullscreen        start the window in full screen (F11 toggles it)\n"
           "  --autopilot         the bus drives itself, level after level; any key or touch takes the wheel\n"
           "  --quality LEVEL     the window's picture: low, medium, high, or auto (the default), which draws\n"
           "                      the 3D view at the resolution that holds the frame rate\n"
           "  --help              this text\n"
           "\n"
           "exit status: 0 when every expectation of the script held, 1 when one failed,\n"
           "2 for a script error, an unreadable script or a bad option\n";
}

}  // namespace app
