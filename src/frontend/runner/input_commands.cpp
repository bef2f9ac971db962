// key and touch: a script plays as a player does, through the same input layer as the window's events.

#include "frontend/runner/module_commands.h"
#include "frontend/runner/runner.h"

namespace frontend {

namespace {

// Finger numbers run from 0 to kFingers - 1, so `touch` takes 9 as the highest and refuses 10.
constexpr int kFingers = 10;

// down|up (and move for touches), as the command's last word.
enum class Phase { Down, Up, Move };

// Accepts "move" only with move_too, so `key Up move` stops the script with "expected down or up".
// No return follows the last line because ctx.error throws.
Phase phase_arg(const CommandContext& ctx, std::size_t i, bool move_too) {
    const std::string& word = ctx.arg(i).text;
    if (word == "down") return Phase::Down;
    if (word == "up") return Phase::Up;
    if (move_too && word == "move") return Phase::Move;
    ctx.error(services::cat("expected ", move_too ? "down, up or move" : "down or up", ", got \"", word, '"'));
}

}  // namespace

void add_input_commands(Runner& runner) {
    runner.add_command("key", {"key NAME down|up", 2, 2, [](CommandContext& ctx) {
        const std::string& name = ctx.arg(0).text;
        const auto key = input::key_from_name(name);
        if (!key)
            ctx.error("unknown key \"" + name +
                      "\" (Up, Down, Left, Right, A..Z, Digit0..Digit9, F1..F12, Space, Escape, Enter, Backspace, "
                      "Tab, LeftShift, RightShift, LeftControl, RightControl)");
        // Without move_too the phase can only be Down or Up, so comparing with Down gives the
        // pressed flag.
        ctx.runner().player_input().key(*key, phase_arg(ctx, 1, false) == Phase::Down);
    }});

    runner.add_command("touch", {"touch X Y down|up|move [FINGER]", 3, 4, [](CommandContext& ctx) {
        const core::Vector2 at{ctx.float_arg(0), ctx.float_arg(1)};
        const Phase phase = phase_arg(ctx, 2, true);
        // The finger may be left out for one-finger play: `touch 10 20 down` is finger 0.
        const int finger = ctx.arg_count() == 4 ? ctx.int_arg(3) : 0;
        if (finger < 0 || finger >= kFingers)
            ctx.error(services::cat("expected a finger from 0 to ", kFingers - 1, ", got ", finger));
        PlayerInput& player = ctx.runner().player_input();
        // PlayerInput returns false when the event does not fit the finger's state. That is a
        // mistake in the script's order of touches, so it ends the script instead of counting as a
        // failed expectation.
        switch (phase) {
            case Phase::Down:
                if (!player.finger_down(finger, at)) ctx.error(services::cat("finger ", finger, " is already down"));
                break;
            case Phase::Move:
                if (!player.finger_move(finger, at)) ctx.error(services::cat("finger ", finger, " is not down"));
                break;
            case Phase::Up:
                if (!player.finger_up(finger, at)) ctx.error(services::cat("finger ", finger, " is not down"));
                break;
        }
    }});
}

}  // namespace frontend
