// autopilot on|off: the autopilot drives the player's bus, through the panels and on to the next levels,
// or gives it back. Two more forms serve scripts/playtest:
//   autopilot levels                   every mode's level numbers, as its scene finds them in the data
//   autopilot play MODE LEVEL [LIMIT]  one level played to its result (passes when won), in one line
// A play line reads: `mode 1 passenger level 3: won, 84.52 s simulated, 212 ms wall [state 9c1e...]`.

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "autopilot/autopilot.h"
#include "autopilot/playtest.h"
#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"

namespace frontend {

namespace {

// Game time a level may take before the playtest calls it lost (the countdowns end sooner).
constexpr double kPlayLimit = 900;

std::string hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

void list(CommandContext& ctx) {
    Runner& runner = ctx.runner();
    // The start-up scene starts the ad kit 0.2 s in, as a player's first moments on it allow; a level
    // loaded sooner would have its panels' ad requests refused, and logged as errors.
    runner.run_frames(static_cast<long long>(std::ceil(0.25 / double(runner.dt()))));
    for (const autopilot::ModeEntry& mode : autopilot::modes()) {
        const autopilot::LevelList levels = autopilot::list_levels(ctx.engine(), mode, [&] { runner.run_frames(1); });
        std::ostringstream line;
        line << "levels " << mode.mode << ' ' << mode.name << ':';
        for (int level : levels.levels) line << ' ' << level;
        if (levels.levels.empty()) line << " none";
        ctx.out() << line.str() << '\n';
        for (const std::string& problem : levels.problems)
            ctx.out() << "problem " << mode.mode << ' ' << mode.name << ": " << problem << '\n';
    }
}

void play(CommandContext& ctx) {
    const autopilot::ModeEntry* mode = autopilot::find_mode(ctx.int_arg(1));
    if (!mode) ctx.error("no mode " + ctx.arg(1).text + " (the modes are 1 passenger, 2 race, 3 snow, 4 parking)");
    const int number = ctx.int_arg(2);
    const double limit = ctx.arg_count() > 3 ? ctx.float_arg(3) : kPlayLimit;
    if (!(limit > 0)) ctx.error("expected a limit in seconds above 0, got " + ctx.arg(3).text);
    Runner& runner = ctx.runner();
    const autopilot::PlayResult r =
        autopilot::play_level(ctx.engine(), *mode, number, limit, [&] { runner.run_frames(1); });
    std::ostringstream line;
    line << "mode " << mode->mode << ' ' << mode->name << " level " << number << ": "
         << (r.won ? "won" : "lost (" + r.why + ")") << ", " << std::fixed << std::setprecision(2) << r.simulated
         << " s simulated, " << std::setprecision(0) << r.wall_ms << " ms wall [state " << hex(r.state) << ']';
    ctx.out() << line.str() << '\n';
    ctx.expect(r.won, "the level won", r.why);
}

void autopilot_command(CommandContext& ctx) {
    const std::string& what = ctx.arg(0).text;
    if (what == "levels" && ctx.arg_count() == 1) return list(ctx);
    if (what == "play" && ctx.arg_count() >= 3) return play(ctx);
    if (ctx.arg_count() != 1) ctx.error("expected `autopilot on|off|levels` or `autopilot play MODE LEVEL [SECONDS]`");
    autopilot::Autopilot& pilot = autopilot::autopilot_of(ctx.engine());
    if (ctx.bool_arg(0)) pilot.engage();
    else pilot.disengage();
}

}  // namespace

void add_autopilot_commands(Runner& runner) {
    runner.add_command("autopilot", {"autopilot on|off|levels | autopilot play MODE LEVEL [SECONDS]", 1, 4,
                                     autopilot_command});
}

}  // namespace frontend
