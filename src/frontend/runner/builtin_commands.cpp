// The runner's own commands. A module's commands look the same: a usage, an argument count and a handler
// that reads its arguments through the CommandContext.

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "frontend/runner/runner.h"
#include "platform/services/analytics.h"
#include "platform/store/store.h"

namespace frontend {

namespace {

// An absolute tolerance: 0.30005 matches 0.3 and 0.3002 does not. From 1024 upwards neighbouring
// floats lie further apart than this, so there only equal values match.
constexpr float kTolerance = 1e-4f;

// Keys in the order written, so a dump reads scene first.
using Json = nlohmann::ordered_json;

// The float's shortest spelling: 0.1 rather than 0.100000001.
std::string number_text(float f) {
    // std::to_chars writes no terminating zero, so the text is cut at the returned end. The
    // shortest form of a float fits well within 32 characters, which is why the error code is not
    // looked at.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    return std::string(text, end);
}

// JSON has no spelling for infinity or NaN, so those become null.
Json number_json(float f) {
    if (!std::isfinite(f)) return nullptr;
    // Going through the text gives the double nearest to 0.1; converting the float directly would
    // dump 0.10000000149011612.
    return std::stod(number_text(f));
}

// Adds the quotes only and escapes nothing, so a quote inside the text appears as it is.
std::string in_quotes(std::string_view s) { return services::cat('"', s, '"'); }

// NaN matches nothing, not even NaN, and two equal infinities do not match either, because their
// difference is NaN.
bool near(float a, float b) { return std::fabs(a - b) <= kTolerance; }

// Finds a service or ends the command with an error; `what` completes the sentence "this run has
// no ...". The dereference depends on ctx.error not returning.
template <class T>
T& need_service(const CommandContext& ctx, const char* what) {
    T* s = ctx.engine().find_service<T>();
    if (!s) ctx.error(services::cat("this run has no ", what));
    return *s;
}

store::Store& store_of(const CommandContext& ctx) { return need_service<store::Store>(ctx, "settings store"); }

// The key is the first argument of every command that uses this helper. An empty one is refused
// here, before the store or the analytics are asked.
const std::string& key_arg(const CommandContext& ctx) {
    const std::string& key = ctx.arg(0).text;
    if (key.empty()) ctx.error("expected a key, got \"\"");
    return key;
}

// Quotes set a stored text apart from a number: the text 5 shows as "5" and the int as 5.
// Analytics parameters are shown through this too. The last line throws if the value holds
// anything but an int, a float or a string, so another alternative needs its own branch.
std::string value_text(const store::Value& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return number_text(*f);
    return in_quotes(std::get<std::string>(v));
}

// What the game reads for the key as `type`, saying so when the key is absent or holds another type.
std::string describe_read(const store::Store& s, std::string_view key, store::Type type, std::string read) {
    // The entries are searched because the getters' answer alone cannot tell an absent key from a
    // stored 0. For a read of "0" where a float 1.5 is stored, the result is 0 followed by the
    // stored type and 1.5 in brackets.
    for (const store::Entry& e : s.entries()) {
        if (e.key != key) continue;
        if (e.type() == type) return read;
        return services::cat(read, " (stored as ", store::to_string(e.type()), ' ', value_text(e.value), ')');
    }
    return read + " (absent)";
}

std::string scene_text(const core::Engine& engine) {
    // Without an active scene there is no index or name to show, so this is settled first.
    if (!engine.active_scene()) return "no scene";
    return services::cat(engine.active_scene_index(), " (", engine.active_scene_name(), ')');
}

// With five scenes in the list, 0 to 4 pass. expect-scene indexes the build list with the result
// without checking again, so the range has to be enforced here.
int build_index_arg(const CommandContext& ctx) {
    const int index = ctx.int_arg(0);
    const auto count = ctx.engine().build_list().size();
    if (index < 0 || std::size_t(index) >= count)
        ctx.error(services::cat("build index ", index, " is not in the build list (", count, " scenes)"));
    return index;
}

std::string shown_text(const Runner& runner, const Target& t) {
    // A target that could not be found is settled first, before its object or value is looked at.
    if (!t.missing.empty()) return "none (" + t.missing + ')';
    // A field that refers to an object is shown like the object itself: its text when it has one,
    // otherwise whether it is active. An empty reference reads "null".
    if (t.kind == Target::Kind::Object || t.holds_object) {
        if (!t.object) return "null";
        if (auto text = runner.text_of(*t.object)) return *text;
        return t.object->active_in_hierarchy() ? "active" : "inactive";
    }
    return core::to_text(t.value);
}

// --- time and scenes ----------------------------------------------------------------------------------

void add_time_commands(Runner& r) {
    // Zero frames is accepted and leaves the game where it is.
    r.add_command("frames", {"frames N", 1, 1, [](CommandContext& ctx) {
                                 const int n = ctx.int_arg(0);
                                 if (n < 0) ctx.error(services::cat("expected 0 or more frames, got ", n));
                                 ctx.runner().run_frames(n);
                             }});
    // Waits last whole frames, rounded up: at 1/60 s per frame, 0.51 s is about 30.6 frames and so
    // runs 31.
    r.add_command("wait", {"wait SECONDS", 1, 1, [](CommandContext& ctx) {
                               const float seconds = ctx.float_arg(0);
                               if (seconds < 0) ctx.error("expected 0 or more seconds, got " + ctx.arg(0).text);
                               // The tolerance keeps 0.5 s at 1/60 from rounding up to 31 frames.
                               const double frames = std::ceil(double(seconds) / ctx.runner().dt() - 1e-4);
                               // Checked while the count is still a double, because converting one
                               // that is too large for the integer type is undefined.
                               if (frames > std::numeric_limits<int>::max())
                                   ctx.error(services::cat("expected at most ", std::numeric_limits<int>::max(),
                                                           " frames, got ", frames));
                               ctx.runner().run_frames(static_cast<long long>(std::max(frames, 0.0)));
                           }});
    r.add_command("scene", {"scene N", 1, 1, [](CommandContext& ctx) {
                                ctx.engine().load_scene(build_index_arg(ctx));
                                // One frame follows the load, so the next script line meets the
                                // scene after a frame has run in it.
                                ctx.runner().run_frames(1);
                            }});
    r.add_command("expect-scene", {"expect-scene INDEX", 1, 1, [](CommandContext& ctx) {
                                       // An index outside the build list is an error in the
                                       // script; only a valid index that is not the active scene
                                       // counts as a failed expectation.
                                       const int index = build_index_arg(ctx);
                                       const core::Engine& e = ctx.engine();
                                       // The scene is tested before its index, so a run with no
                                       // scene loaded fails whatever number was asked for.
                                       ctx.expect(e.active_scene() && e.active_scene_index() == index,
                                                  services::cat("scene ", index, " (", e.build_list()[index].name, ')'),
                                                  scene_text(e));
                                   }});
    r.add_command("expect-timescale", {"expect-timescale V", 1, 1, [](CommandContext& ctx) {
                                           const float want = ctx.float_arg(0);
                                           const float got = ctx.engine().time().time_scale();
                                           // The tolerance lets a scale the game computed match
                                           // the decimal number written in the script.
                                           ctx.expect(near(got, want), "time scale " + number_text(want),
                                                      number_text(got));
                                       }});
}

// --- components by name -------------------------------------------------------------------------------

void add_call_command(Runner& r) {
    r.add_command("call", {"call Type.method [ARG]", 1, 2, [](CommandContext& ctx) {
        const std::string& name = ctx.arg(0).text;
        const auto dot = name.find('.');
        // Rejects a name with no dot, an empty type (".open") and an empty method ("Menu."). In
        // "Menu.open" the dot is at 4, so the type is the first four characters and the method
        // starts at 5. Only the first dot splits.
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
            ctx.error("expected Type.method, got " + in_quotes(name));
        const core::TypeInfo* type = ctx.engine().registry().find(std::string_view(name).substr(0, dot));
        if (!type) ctx.error("unknown type " + name.substr(0, dot));
        const core::MethodInfo* method = type->find_method(std::string_view(name).substr(dot + 1));
        if (!method) ctx.error(type->name + " has no method " + name.substr(dot + 1));

        core::Arg arg;
        const bool has_arg = ctx.arg_count() == 2;
        // The method's declared kind decides how the script's word is read, and a missing or
        // surplus argument stops the command before anything is called. For a method without an
        // argument, `arg` stays as default constructed.
        switch (method->arg) {
            case core::ArgKind::None:
                if (has_arg) ctx.error(name + " takes no argument");
                break;
            case core::ArgKind::Int:
                if (!has_arg) ctx.error(name + " takes a whole number");
                arg = ctx.int_arg(1);
                break;
            case core::ArgKind::Float:
                if (!has_arg) ctx.error(name + " takes a number");
                arg = ctx.float_arg(1);
                break;
            case core::ArgKind::String:
                if (!has_arg) ctx.error(name + " takes a text");
                arg = ctx.arg(1).text;
                break;
        }
        // Looked up only after the argument has been checked, so a mistake in the script is
        // reported even when no such component is alive. A single instance gets the call, however
        // many there are.
        core::Component* target = ctx.runner().live_instance(*type);
        if (!target) ctx.error("no live " + type->name + " to call " + method->name + " on");
        method->call(*target, arg);
    }});
}

void add_target_commands(Runner& r) {
    // One loop registers both commands, so they differ only in the state they want.
    for (const bool active : {true, false}) {
        const std::string name = active ? "expect-active" : "expect-inactive";
        // `active` is captured by value because the handler runs long after this loop has ended.
        r.add_command(name, {name + " TARGET", 1, 1, [active](CommandContext& ctx) {
                                 std::string missing;
                                 const core::GameObject* o = ctx.object_arg(0, &missing);
                                 const std::string expected = ctx.arg(0).text + (active ? " active" : " inactive");
                                 // An object that cannot be found fails both commands:
                                 // expect-inactive wants an object that exists and is switched
                                 // off, not one that is missing.
                                 if (!o) return ctx.expect(false, expected, missing);
                                 const bool is_active = o->active_in_hierarchy();
                                 ctx.expect(is_active == active, expected, is_active ? "active" : "inactive");
                             }});
    }
    // Fails in three ways that read differently: the target is missing, the object carries no text
    // at all, or its text is another one. The text has to match in full, case included.
    r.add_command("expect-text", {"expect-text TARGET \"TEXT\"", 2, 2, [](CommandContext& ctx) {
        std::string missing;
        const core::GameObject* o = ctx.object_arg(0, &missing);
        const std::string& want = ctx.arg(1).text;
        const std::string expected = ctx.arg(0).text + " text " + in_quotes(want);
        if (!o) return ctx.expect(false, expected, missing);
        const auto text = ctx.runner().text_of(*o);
        if (!text) return ctx.expect(false, expected, "no text on " + o->path());
        ctx.expect(*text == want, expected, in_quotes(*text));
    }});
    r.add_command("expect-value", {"expect-value TARGET V", 2, 2, [](CommandContext& ctx) {
        const Target t = ctx.target_arg(0);
        // A bare object has no value to compare; expect-active and expect-text serve those, so
        // this counts as a mistake in the script.
        if (t.kind == Target::Kind::Object) ctx.error("expected a Type.field target, got the object " + t.text);
        const std::string expected = t.text + " = " + ctx.arg(1).text;
        if (!t.missing.empty()) return ctx.expect(false, expected, t.missing);
        const std::string got = core::to_text(t.value);
        // The type the field holds decides how the second argument is read, so the word 1 is taken
        // as a whole number for an int field, as a float with the tolerance for a float field, and
        // as plain text for a string field.
        if (auto* b = t.value.get_if<bool>()) return ctx.expect(*b == ctx.bool_arg(1), expected, got);
        if (auto* i = t.value.get_if<int>()) return ctx.expect(*i == ctx.int_arg(1), expected, got);
        if (auto* f = t.value.get_if<float>())
            return ctx.expect(near(*f, ctx.float_arg(1)), expected, number_text(*f));
        // Strings rebuild the expected side with quotes, so that a difference in leading or
        // trailing spaces shows in the failure.
        if (auto* s = t.value.get_if<std::string>())
            return ctx.expect(*s == ctx.arg(1).text, t.text + " = " + in_quotes(ctx.arg(1).text), in_quotes(*s));
        // Vectors, references and lists compare in the form print shows them.
        ctx.expect(got == ctx.arg(1).text, expected, got);
    }});
    r.add_command("print", {"print TARGET", 1, 1, [](CommandContext& ctx) {
                                const Target t = ctx.target_arg(0);
                                ctx.out() << t.text << " = " << shown_text(ctx.runner(), t) << '\n';
                            }});
}

// --- the settings store -------------------------------------------------------------------------------

void add_store_commands(Runner& r) {
    r.add_command("set-int", {"set-int KEY V", 2, 2, [](CommandContext& ctx) {
                                  // C++ does not fix the order in which the two arguments are
                                  // evaluated, so when both key and value are bad either error may
                                  // be the one reported. The same holds for the float and string
                                  // forms.
                                  store_of(ctx).set_int(key_arg(ctx), ctx.int_arg(1));
                              }});
    r.add_command("set-float", {"set-float KEY V", 2, 2, [](CommandContext& ctx) {
                                    store_of(ctx).set_float(key_arg(ctx), ctx.float_arg(1));
                                }});
    r.add_command("set-string", {"set-string KEY \"V\"", 2, 2, [](CommandContext& ctx) {
                                     store_of(ctx).set_string(key_arg(ctx), ctx.arg(1).text);
                                 }});
    // The expectations compare what the game would read: an absent key reads 0, 0.0 or "".
    r.add_command("expect-int", {"expect-int KEY V", 2, 2, [](CommandContext& ctx) {
                                     const store::Store& s = store_of(ctx);
                                     const std::string& key = key_arg(ctx);
                                     // The getter's answer alone decides the result; describe_read
                                     // only explains it. A check for 0 therefore passes on an
                                     // absent key, and expect-absent is the command that tells the
                                     // two apart.
                                     const int want = ctx.int_arg(1), got = s.get_int(key);
                                     ctx.expect(got == want, services::cat(key, " = ", want),
                                                describe_read(s, key, store::Type::Int, std::to_string(got)));
                                 }});
    r.add_command("expect-float", {"expect-float KEY V", 2, 2, [](CommandContext& ctx) {
                                       const store::Store& s = store_of(ctx);
                                       const std::string& key = key_arg(ctx);
                                       const float want = ctx.float_arg(1), got = s.get_float(key);
                                       // The tolerance applies here as well, so a stored 0.1
                                       // matches however the float was rounded. describe_read is
                                       // evaluated even when the check passes, so it must stay
                                       // free of side effects.
                                       ctx.expect(near(got, want), key + " = " + number_text(want),
                                                  describe_read(s, key, store::Type::Float, number_text(got)));
                                   }});
    r.add_command("expect-string", {"expect-string KEY \"V\"", 2, 2, [](CommandContext& ctx) {
                                        const store::Store& s = store_of(ctx);
                                        const std::string& key = key_arg(ctx);
                                        const std::string& want = ctx.arg(1).text;
                                        const std::string got = s.get_string(key);
                                        // Compared exactly, unlike the float form.
                                        ctx.expect(got == want, key + " = " + in_quotes(want),
                                                   describe_read(s, key, store::Type::String, in_quotes(got)));
                                    }});
    r.add_command("expect-absent", {"expect-absent KEY", 1, 1, [](CommandContext& ctx) {
                                        const store::Store& s = store_of(ctx);
                                        const std::string& key = key_arg(ctx);
                                        std::string got = "absent";
                                        // The entries are walked only to word a failure with the
                                        // type and value found; has_key below gives the verdict.
                                        for (const store::Entry& e : s.entries())
                                            if (e.key == key)
                                                got = services::cat(store::to_string(e.type()), ' ', value_text(e.value));
                                        ctx.expect(!s.has_key(key), key + " absent", got);
                                    }});
}

// --- log and analytics --------------------------------------------------------------------------------

void add_record_commands(Runner& r) {
    r.add_command("expect-log", {"expect-log \"TEXT\"", 1, 1, [](CommandContext& ctx) {
                                     // The log can be searched only when the run has a memory sink
                                     // among its services; otherwise the command is an error and
                                     // not a failed expectation.
                                     const auto& log = need_service<services::MemorySink>(ctx, "memory log");
                                     const std::string& text = ctx.arg(0).text;
                                     ctx.expect(log.contains(text), "a log line containing " + in_quotes(text),
                                                services::cat("none in ", log.records().size(), " lines"));
                                 }});
    r.add_command("expect-errors", {"expect-errors N", 1, 1, [](CommandContext& ctx) {
                                        const auto& log = need_service<services::MemorySink>(ctx, "memory log");
                                        const int want = ctx.int_arg(0);
                                        // Gathers the text of each error so that a failure names
                                        // them: expecting 0 with two logged gives 2: "first"
                                        // "second". Warnings and other levels are not counted.
                                        std::string lines;
                                        int got = 0;
                                        for (const auto& r : log.records())
                                            if (r.level == services::LogLevel::Error) ++got, lines += " \"" + r.text + '"';
                                        // The number has to match exactly, so a script that
                                        // provokes an error on purpose states how many it expects.
                                        ctx.expect(got == want, services::cat(want, " error lines"),
                                                   services::cat(got, got ? ":" : "", lines));
                                    }});
    r.add_command("expect-event", {"expect-event KEY VALUE", 2, 2, [](CommandContext& ctx) {
        const auto& analytics = need_service<services::Analytics>(ctx, "analytics");
        const std::string& key = key_arg(ctx);
        const ScriptArg& word = ctx.arg(1);
        // A bare number matches the number in either form; a quoted word is always a text.
        services::Analytics::Value want = word.text;
        // Whole numbers are tried first: a bare 3 becomes an int, 3.5 a float, and a word that is
        // neither stays a text. Quoting the 3 skips both attempts.
        if (int i = 0; !word.quoted && parse_number(word.text, i)) want = i;
        else if (float f = 0; !word.quoted && parse_number(word.text, f)) want = f;
        // Collects the values recorded under the key, only for the failure message. Events with
        // level 1 and then 2 read level = 1, 2, while a key that no event carries is reported as
        // such.
        std::string seen;
        for (const auto& e : analytics.events()) {
            const auto it = e.parameters.find(key);
            if (it == e.parameters.end()) continue;
            seen += (seen.empty() ? "" : ", ") + value_text(it->second);
        }
        ctx.expect(analytics.has_event(key, want), "an event with " + key + " = " + word.text,
                   seen.empty() ? "no event with " + key : key + " = " + seen);
    }});
    r.add_command("expect-event-count", {"expect-event-count KEY N", 2, 2, [](CommandContext& ctx) {
                                             const auto& analytics = need_service<services::Analytics>(ctx, "analytics");
                                             const std::string& key = key_arg(ctx);
                                             const int want = ctx.int_arg(1);
                                             const auto got = analytics.count_with(key);
                                             // The sign is tested first, because converting -1 to
                                             // std::size_t would turn it into a huge count.
                                             ctx.expect(want >= 0 && got == std::size_t(want),
                                                        services::cat(want, " events with ", key), std::to_string(got));
                                         }});
}

// --- the whole state ----------------------------------------------------------------------------------

Json state_json(const core::Engine& engine) {
    Json j;
    // The key is written even without a scene, as null, so that readers of the dump find the same
    // fields in each run.
    j["scene"] = engine.active_scene()
                     ? Json{{"index", engine.active_scene_index()}, {"name", engine.active_scene_name()}}
                     : Json(nullptr);
    j["frame"] = engine.time().frame_count();
    j["time"] = engine.time().time();
    j["unscaled_time"] = engine.time().unscaled_time();
    j["time_scale"] = number_json(engine.time().time_scale());

    // Starts as an empty object, so a run without a store dumps {} here; a default constructed
    // value would dump null. The two arrays below do the same with [].
    Json stored = Json::object();
    if (const auto* s = engine.find_service<store::Store>()) {
        for (const store::Entry& e : s->entries()) {
            Json value;
            if (auto* i = std::get_if<int>(&e.value)) value = *i;
            else if (auto* f = std::get_if<float>(&e.value)) value = number_json(*f);
            else value = std::get<std::string>(e.value);
            // The type is written beside the value because a float that is not finite becomes
            // null, and the type then still tells what was stored.
            stored[e.key] = {{"type", store::to_string(e.type())}, {"value", std::move(value)}};
        }
    }
    j["store"] = std::move(stored);

    Json objects = Json::array();
    engine.for_each_live_object([&](const core::GameObject& o) {
        // Inactive objects are left out, so an object missing from the dump may still be alive.
        if (!o.active_in_hierarchy()) return;
        Json components = Json::array();
        for (const auto& c : o.components()) {
            const core::TypeInfo* type = c->type_info();
            components.push_back(type ? type->name : "(unregistered)");
        }
        // Each coordinate goes through number_json, so a position that has become NaN shows as
        // null instead of breaking the dump.
        const core::Vector3 at = o.transform().position();
        objects.push_back({{"path", o.path()},
                           {"tag", o.tag()},
                           {"position", Json::array({number_json(at.x), number_json(at.y), number_json(at.z)})},
                           {"components", std::move(components)}});
    });
    j["objects"] = std::move(objects);

    Json events = Json::array();
    // Events keep the order in which the analytics service lists them.
    if (const auto* a = engine.find_service<services::Analytics>())
        for (const auto& e : a->events()) events.push_back(Json(services::as_json(e)));
    j["events"] = std::move(events);
    return j;
}

void add_dump_command(Runner& r) {
    // The replace handler puts the Unicode replacement character where a text holds invalid UTF-8;
    // by default the library would throw and the whole dump would be lost.
    r.add_command("dump", {"dump", 0, 0, [](CommandContext& ctx) {
                               // One line, so a tool can pick it out of the run's output.
                               ctx.out() << state_json(ctx.engine())
                                                .dump(-1, ' ', false, Json::error_handler_t::replace)
                                         << '\n';
                           }});
}

}  // namespace

// Each group only registers its handlers; nothing touches the engine or its services until a
// script names a command, so services may be missing at this point.
void add_builtin_commands(Runner& runner) {
    add_time_commands(runner);
    add_call_command(runner);
    add_target_commands(runner);
    add_store_commands(runner);
    add_record_commands(runner);
    add_dump_command(runner);
}

}  // namespace frontend
