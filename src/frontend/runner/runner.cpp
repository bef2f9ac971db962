/*
 * Runs a script against the engine one line at a time: a line is parsed, its command found by
 * name, its argument count checked, and its handler called with a CommandContext. Handlers read
 * arguments, resolve targets and record expectations through that context. A failed expectation is
 * counted and the script goes on, while a ScriptError ends it. Commands run while an input frame
 * is open, and run_frames closes it around each engine frame.
 */
#include "frontend/runner/runner.h"

#include <cmath>
#include <stdexcept>

namespace frontend {

namespace {

// A null reference and a value that is no reference both return nullptr; is_reference tells them
// apart. A component reference gives the object that carries it.
core::GameObject* object_of(const core::Value& v, bool& is_reference) {
    is_reference = true;
    if (auto* o = v.get_if<core::Ref<core::GameObject>>()) return o->get();
    if (auto* c = v.get_if<core::Ref<core::Component>>()) return *c ? &(*c)->game_object() : nullptr;
    is_reference = false;
    return nullptr;
}

}  // namespace

// --- CommandContext -----------------------------------------------------------------------------------

core::Engine& CommandContext::engine() const { return runner_.engine(); }
std::ostream& CommandContext::out() const { return runner_.out(); }

// Always throws, and the argument readers rely on that: bool_arg has no return after it.
void CommandContext::error(std::string message) const { throw ScriptError(line_.command + ": " + message); }

int CommandContext::int_arg(std::size_t i) const {
    int v = 0;
    if (!parse_number(arg(i).text, v)) error("expected a whole number, got \"" + arg(i).text + '"');
    return v;
}

float CommandContext::float_arg(std::size_t i) const {
    float v = 0;
    // NaN and infinity are refused here because NaN would slip through a handler's range check
    // such as `metres < 0`.
    if (!parse_number(arg(i).text, v) || !std::isfinite(v)) error("expected a number, got \"" + arg(i).text + '"');
    return v;
}

bool CommandContext::bool_arg(std::size_t i) const {
    const std::string& t = arg(i).text;
    if (t == "true" || t == "on") return true;
    if (t == "false" || t == "off") return false;
    error("expected true or false, got \"" + t + '"');
}

Target CommandContext::target_arg(std::size_t i) const {
    try {
        return runner_.resolve(arg(i).text);
    } catch (const ScriptError& e) {
        // Messages from resolve do not name the command, so they are thrown again through error,
        // as in "print-pose: target / names no object".
        error(e.what());
    }
}

// Returns null both for a target that is absent now and for a field holding a null reference;
// missing then gets the reason or "null". A field holding some other value is a script error, but
// only once a value was read, hence the test of t.missing.
core::GameObject* CommandContext::object_arg(std::size_t i, std::string* missing) const {
    const Target t = target_arg(i);
    if (t.kind == Target::Kind::Field && t.missing.empty() && !t.holds_object)
        error(t.text + " holds " + core::to_text(t.value) + ", not an object");
    if (missing) *missing = !t.missing.empty() ? t.missing : t.object ? std::string() : "null";
    return t.object;
}

// Returns normally on failure too, so a handler that must stop after a failed expectation has to
// return by itself.
void CommandContext::expect(bool held, std::string_view expected, std::string_view got) const {
    if (held) {
        ++runner_.result_.passed;
        return;
    }
    ++runner_.result_.failed;
    runner_.report(line_.number, services::cat("expected ", expected, ", got ", got));
}

// --- Runner -------------------------------------------------------------------------------------------

Runner::Runner(core::Engine& engine, std::ostream& out, float dt)
    : engine_(engine), out_(out), dt_(dt), input_(engine) {
    add_builtin_commands(*this);
    // Opens the first input frame, so input commands ahead of any run_frames call have one to
    // write to.
    input_.begin_frame(kScreen);
}

void Runner::add_command(std::string name, Command command) {
    // A logic_error is not a ScriptError, so run would not catch it: a duplicate name is a mistake
    // in the program, not in a script.
    if (has_command(name)) throw std::logic_error("runner command \"" + name + "\" is added twice");
    commands_.emplace(std::move(name), std::move(command));
}

// Closing the input frame first puts what the commands entered ahead of the engine frame; the next
// one is then opened for the commands that follow. Zero or a negative n does nothing.
void Runner::run_frames(long long n) {
    for (long long i = 0; i < n; ++i) {
        input_.end_frame();
        engine_.frame(dt_);
        input_.begin_frame(kScreen);
    }
}

// The first reader that answers wins, so the order of readers matters. An empty text still counts
// as an answer.
std::optional<std::string> Runner::text_of(const core::GameObject& object) const {
    for (const auto& reader : text_readers_)
        if (auto text = reader(object)) return text;
    return std::nullopt;
}

core::Component* Runner::live_instance(const core::TypeInfo& type) const { return engine_.live_component(type); }

// Malformed or unknown names throw, while a well-formed target that is not there now comes back
// with missing set, so that an expectation can fail on it. The tag and path forms are tried before
// the search for a dot, so a dot inside them does not start a field name.
Target Runner::resolve(std::string_view text) const {
    Target t;
    t.text = std::string(text);

    if (text.starts_with("tag:")) {
        const std::string_view rest = text.substr(4);
        const auto slash = rest.find('/');
        const std::string_view tag = rest.substr(0, slash);
        if (tag.empty()) throw ScriptError("target " + t.text + " names no tag");
        core::GameObject* o = engine_.find_with_tag(tag);
        if (!o) {
            t.missing = "no active object tagged " + std::string(tag);
        } else if (slash != std::string_view::npos) {
            // Only the first slash splits: "tag:Player/A/B" looks for "A/B" below the object
            // tagged Player.
            const std::string_view child = rest.substr(slash + 1);
            t.object = o->find_child(child);
            if (!t.object) t.missing = "no child " + std::string(child) + " below " + o->path();
        } else {
            t.object = o;
        }
        return t;
    }

    if (text.starts_with('/')) {
        if (text.size() == 1) throw ScriptError("target / names no object");
        t.object = engine_.find_path(text);
        if (!t.object) t.missing = "no object at " + t.text;
        return t;
    }

    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        // A bare type: the object that carries its live instance.
        const core::TypeInfo* type = engine_.registry().find(text);
        if (!type || text.empty())
            throw ScriptError("unknown target " + t.text + " (expected Type, Type.field, /Path/To/Object or tag:NAME)");
        if (core::Component* c = live_instance(*type)) t.object = &c->game_object();
        else t.missing = "no live " + type->name;
        return t;
    }
    if (dot == 0 || dot + 1 == text.size())
        throw ScriptError("unknown target " + t.text + " (expected Type, Type.field, /Path/To/Object or tag:NAME)");
    t.kind = Target::Kind::Field;
    const std::string_view type_name = text.substr(0, dot);
    std::string_view field_name = text.substr(dot + 1);
    std::optional<std::size_t> index;
    if (const auto open = field_name.find('['); open != std::string_view::npos) {
        std::size_t i = 0;
        // For "wheels[2]", open is 6 and the size 9, so one character from position 7 is parsed.
        // Testing for ']' first keeps the length from wrapping below zero on "wheels[".
        if (!field_name.ends_with(']') || !parse_number(field_name.substr(open + 1, field_name.size() - open - 2), i))
            throw ScriptError("target " + t.text + ": expected an index like [0] after the field");
        index = i;
        field_name = field_name.substr(0, open);
    }
    const core::TypeInfo* type = engine_.registry().find(type_name);
    if (!type) throw ScriptError("unknown type " + std::string(type_name) + " in target " + t.text);
    const core::FieldInfo* field = type->find_field(field_name);
    if (!field) throw ScriptError(type->name + " has no field " + std::string(field_name));

    if (field->static_get) {
        t.value = field->static_get();  // a class-wide field needs no live instance
    } else {
        const core::Component* c = live_instance(*type);
        if (!c) {
            t.missing = "no live " + type->name;
            return t;
        }
        t.value = field->get(*c);
    }
    if (index) {
        const core::ValueList* list = t.value.get_if<core::ValueList>();
        if (!list) throw ScriptError(type->name + '.' + std::string(field_name) + " is not a list");
        // The list may have another length later in the run, so an index past its end is missing
        // rather than an error: [3] on three elements gives "has 3 elements, no [3]".
        if (*index >= list->size()) {
            t.missing = services::cat(type->name, '.', field_name, " has ", list->size(), " elements, no [", *index, ']');
            t.value = {};
            return t;
        }
        // The element lives inside the list that t.value holds, so it is copied out before the
        // assignment replaces that list.
        core::Value element = (*list)[*index];
        t.value = std::move(element);
    }
    t.object = object_of(t.value, t.holds_object);
    return t;
}

void Runner::report(int line, std::string_view message) const { out_ << file_ << ':' << line << ": " << message << '\n'; }

void Runner::run_line(const ScriptLine& line) {
    const auto it = commands_.find(line.command);
    if (it == commands_.end()) throw ScriptError("unknown command " + line.command);
    const Command& command = it->second;
    // Handlers may read their first min_args arguments without checking the count, since this test
    // comes before the call.
    if (line.args.size() < command.min_args || line.args.size() > command.max_args)
        throw ScriptError(services::cat(line.command, ": expected `", command.usage, "`, got ", line.args.size(),
                                        line.args.size() == 1 ? " argument" : " arguments"));
    CommandContext context(*this, line);
    command.run(context);
}

// The counts start afresh with each call, but the state of the engine and the input carries over.
RunResult Runner::run(std::string_view script, std::string_view file) {
    file_ = std::string(file);
    result_ = {};
    if (script.starts_with("\xEF\xBB\xBF")) script.remove_prefix(3);  // a byte-order mark some editors write
    int number = 0;
    while (!script.empty() && !result_.script_error) {
        // Lines that parse to nothing are numbered too, so reports match the script's own line
        // numbers.
        ++number;
        const auto end = script.find('\n');
        const std::string_view text = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        try {
            if (auto line = parse_line(text, number)) run_line(*line);
        } catch (const ScriptError& e) {
            report(number, e.what());
            result_.script_error = true;
        }
    }
    // The first script error ends the loop, so there is at most one to print.
    out_ << result_.passed << " passed, " << result_.failed << " failed";
    if (result_.script_error) out_ << ", 1 script error";
    out_ << '\n';
    out_.flush();
    return result_;
}

}  // namespace frontend
