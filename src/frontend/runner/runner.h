#pragma once
// The headless script runner: one command a line, run in order against a live engine.
//
// Frames: the runner never runs a frame on its own. `frames N` runs N frames of the fixed step; `wait S`
// runs the frames that make S seconds of real (unscaled) time, rounded up; `scene N` requests the load
// and runs one frame, so the new scene is active (woken, started) on the next line. Every other
// command acts at once, between frames.
//
// Input: the runner feeds the player's input layer (PlayerInput) as the window does, on a screen of
// kScreen pixels: what commands report between two frames is the next frame's input, and each frame
// ends by ageing it (held keys stay held, presses and ended touches go).
//
// Outcome: a script error (ScriptError) stops the run at its line; a failed expectation is printed and
// the run goes on. Output, in script order: `FILE:LINE: message` for errors and failed expectations,
// `TARGET = value` for print, one JSON line for dump, and last the summary `N passed, M failed`.
//
// Commands come from a table; a module adds its own with add_command (see builtin_commands.cpp for
// examples), and can teach print and expect-text to read an object's text with add_text_reader.
//
// Services read from the engine: store::Store (set-*, expect-int ...), services::Analytics
// (expect-event ...), services::MemorySink (expect-log).

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/input/player_input.h"
#include "frontend/runner/script.h"
#include "platform/core/engine.h"

namespace frontend {

// What a target names. `Type.field` and `Type.field[i]` give a field value, and the object when the
// value is a reference; `/Path/To/Object`, `tag:NAME`, `tag:NAME/Child/Path` and a bare `Type` (the
// object of its live instance) give an object.
struct Target {
    enum class Kind { Field, Object };
    Kind kind = Kind::Object;
    std::string text;                     // as written in the script
    core::Value value;                    // Field: the value read through the registry
    core::GameObject* object = nullptr;   // Object, or a Field holding a reference to an object
    bool holds_object = false;            // Field: the value is a reference (object may still be null)
    std::string missing;                  // nothing live to read, and why; empty when found
};

class Runner;

// What a command's handler gets: its line, typed access to its arguments, and the runner.
class CommandContext {
public:
    CommandContext(Runner& runner, const ScriptLine& line) : runner_(runner), line_(line) {}

    Runner& runner() const { return runner_; }
    core::Engine& engine() const;
    const ScriptLine& line() const { return line_; }
    std::size_t arg_count() const { return line_.args.size(); }
    const ScriptArg& arg(std::size_t i) const { return line_.args.at(i); }
    // Script errors when the word is not a number of that kind (floats must be finite).
    int int_arg(std::size_t i) const;
    float float_arg(std::size_t i) const;
    bool bool_arg(std::size_t i) const;  // true|false, on|off
    Target target_arg(std::size_t i) const;
    // The object a target names; script error when it names a field that holds no object.
    core::GameObject* object_arg(std::size_t i, std::string* missing = nullptr) const;

    // Counts one expectation; a failed one prints `FILE:LINE: expected <expected>, got <got>`.
    void expect(bool held, std::string_view expected, std::string_view got) const;
    [[noreturn]] void error(std::string message) const;
    std::ostream& out() const;

private:
    Runner& runner_;
    const ScriptLine& line_;
};

struct Command {
    std::string usage;  // e.g. "frames N", shown when the arguments do not fit
    std::size_t min_args = 0;
    std::size_t max_args = 0;
    std::function<void(CommandContext&)> run;
};

// Reads the text an object shows (a label), or nothing when it shows none.
using TextReader = std::function<std::optional<std::string>(const core::GameObject&)>;

struct RunResult {
    int passed = 0;
    int failed = 0;
    bool script_error = false;
    // 0 every expectation held, 1 one failed, 2 a script error.
    int exit_code() const { return script_error ? 2 : failed ? 1 : 0; }
};

class Runner {
public:
    // The headless screen, in pixels: the UI's reference layout at scale 1.
    static constexpr core::Vector2 kScreen{1280, 720};

    // Comes with the built-in commands. dt is the fixed step of every frame the runner runs.
    Runner(core::Engine& engine, std::ostream& out, float dt = 1.0f / 60.0f);

    // A command name may be added once; a second add is a wiring fault (std::logic_error).
    void add_command(std::string name, Command command);
    bool has_command(std::string_view name) const { return commands_.find(name) != commands_.end(); }
    void add_text_reader(TextReader reader) { text_readers_.push_back(std::move(reader)); }

    // Runs the script line by line; `file` names it in messages.
    RunResult run(std::string_view script, std::string_view file);

    // --- for commands ------------------------------------------------------------------------------
    core::Engine& engine() const { return engine_; }
    std::ostream& out() const { return out_; }
    float dt() const { return dt_; }
    void run_frames(long long n);
    PlayerInput& player_input() { return input_; }
    // Script error for a target that can never resolve (bad form, unknown type or field).
    Target resolve(std::string_view text) const;
    // The component a `Type.` names: the type's live static instance, else its first active component.
    core::Component* live_instance(const core::TypeInfo& type) const;
    std::optional<std::string> text_of(const core::GameObject& object) const;

private:
    friend class CommandContext;
    void run_line(const ScriptLine& line);
    void report(int line, std::string_view message) const;

    core::Engine& engine_;
    std::ostream& out_;
    float dt_;
    PlayerInput input_;
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<TextReader> text_readers_;
    std::string file_;
    RunResult result_;
};

// The commands every run has: frames, wait, scene, call, set-*, expect-*, print, dump.
void add_builtin_commands(Runner& runner);

}  // namespace frontend
