/*
 * Emulates two Android classes for the desktop by filling ClassDef tables with handlers and
 * registering them on the bridge. An intent object carries an IntentData as its native data, which
 * the setters change in place and the getters read. createChooser wraps one intent in another, and
 * startActivity unwraps it again, checks for a text send and passes the title, subject and text to
 * ShareSheets. Each handler checks the number and kinds of its arguments before touching native
 * data, and a mismatch becomes an error that shows the signature received.
 */
#include "platform/services/android/desktop_classes.h"

#include <optional>
#include <utility>

#include "platform/services/android/bridge.h"
#include "platform/services/android/share_sheet.h"
#include "platform/services/log.h"

namespace android {

using services::cat;

namespace {

constexpr char kActionSend[] = "android.intent.action.SEND";
constexpr char kActionChooser[] = "android.intent.action.CHOOSER";
constexpr char kExtraSubject[] = "android.intent.extra.SUBJECT";
constexpr char kExtraText[] = "android.intent.extra.TEXT";
constexpr char kExtraTitle[] = "android.intent.extra.TITLE";
constexpr char kExtraIntent[] = "android.intent.extra.INTENT";

// The native state behind an intent object. An absent action or type stands for Java's null, which
// is distinct from an empty string.
struct IntentData {
    std::optional<std::string> action, type;
    std::vector<std::pair<std::string, Value>> extras;  // in the order put; a name put again is replaced
    JavaObject target;                                  // a chooser's intent

    // The pointer is good only until the next put, since adding an extra may move the vector's
    // storage. A name that was never put gives null, while a name put with a null value gives a
    // pointer to that null Value.
    const Value* extra(std::string_view name) const {
        for (const auto& [key, value] : extras)
            if (key == name) return &value;
        return nullptr;
    }
    // Folds three cases into an empty string: no such extra, a null extra and an extra of another
    // type. The share sheet needs plain text, so it uses this; getStringExtra keeps null apart
    // from empty.
    std::string string_extra(std::string_view name) const {
        const Value* v = extra(name);
        const std::string* s = v ? v->string() : nullptr;
        return s ? *s : std::string();
    }
    void put(std::string name, Value value) {
        for (auto& [key, old] : extras)
            if (key == name) {
                // Replacing in place keeps names unique and leaves the extra at its first
                // position.
                old = std::move(value);
                return;
            }
        extras.emplace_back(std::move(name), std::move(value));
    }
    std::string describe() const {
        return cat("Intent { act=", action.value_or("null"), " typ=", type.value_or("null"), " }");
    }
};

bool is_null(const Value& v) { return std::holds_alternative<std::monostate>(v.data()); }
bool is_string_or_null(const Value& v) { return v.string() || is_null(v); }
// Tests for a non-null object before asking its class name. Handlers rely on this check before
// they read the argument as an intent.
bool is_intent(const Value& v) {
    const JavaObject* o = v.get_if<JavaObject>();
    return o && *o && o->class_name() == kIntentClass;
}
// Null is accepted as a value and stored like the others; objects, intents included, are refused.
bool is_extra_value(const Value& v) {
    const auto& d = v.data();
    return is_string_or_null(v) || std::holds_alternative<bool>(d) || std::holds_alternative<int>(d) ||
           std::holds_alternative<std::int64_t>(d) || std::holds_alternative<double>(d);
}

Error wrong_arguments(Bridge& bridge, std::string_view method, std::string_view expected, const Args& args) {
    return bridge.fail(cat(kIntentClass, ".", method, ": expected ", expected, ", got ", Bridge::signature(args)));
}

// Anything but a string becomes nullopt, so callers check is_string_or_null first to keep a number
// from passing as null.
std::optional<std::string> optional_string(const Value& v) {
    if (const std::string* s = v.string()) return *s;
    return std::nullopt;
}

Value optional_value(const std::optional<std::string>& s) { return s ? Value(*s) : Value(); }

ClassDef intent_class() {
    ClassDef c;
    c.name = kIntentClass;
    c.static_fields = {{"ACTION_SEND", kActionSend},     {"ACTION_CHOOSER", kActionChooser},
                       {"EXTRA_SUBJECT", kExtraSubject}, {"EXTRA_TEXT", kExtraText},
                       {"EXTRA_TITLE", kExtraTitle},     {"EXTRA_INTENT", kExtraIntent}};
    c.construct = [](Bridge& bridge, const Args& args) -> Value {
        IntentData data;
        // A single null argument is accepted and leaves the action absent, the same state as the
        // constructor without arguments.
        if (args.size() == 1 && is_string_or_null(args[0])) data.action = optional_string(args[0]);
        else if (!args.empty()) return wrong_arguments(bridge, "<init>", "() or (String action)", args);
        return bridge.make_object(kIntentClass, std::move(data));
    };
    c.methods["setAction"] = [](Bridge& bridge, const JavaObject& self, const Args& args) -> Value {
        if (args.size() != 1 || !is_string_or_null(args[0])) return wrong_arguments(bridge, "setAction", "(String)", args);
        self.native<IntentData>()->action = optional_string(args[0]);
        // Handing back the same object lets calls be chained, as in setAction(...).setType(...).
        return self;
    };
    c.methods["setType"] = [](Bridge& bridge, const JavaObject& self, const Args& args) -> Value {
        if (args.size() != 1 || !is_string_or_null(args[0])) return wrong_arguments(bridge, "setType", "(String)", args);
        self.native<IntentData>()->type = optional_string(args[0]);
        return self;
    };
    c.methods["putExtra"] = [](Bridge& bridge, const JavaObject& self, const Args& args) -> Value {
        if (args.size() != 2 || !args[0].string() || !is_extra_value(args[1]))
            return wrong_arguments(bridge, "putExtra", "(String name, String|boolean|int|long|double value)", args);
        self.native<IntentData>()->put(*args[0].string(), args[1]);
        return self;
    };
    c.methods["getAction"] = [](Bridge& bridge, const JavaObject& self, const Args& args) -> Value {
        if (!args.empty()) return wrong_arguments(bridge, "getAction", "()", args);
        return optional_value(self.native<IntentData>()->action);
    };
    c.methods["getType"] = [](Bridge& bridge, const JavaObject& self, const Args& args) -> Value {
        if (!args.empty()) return wrong_arguments(bridge, "getType", "()", args);
        return optional_value(self.native<IntentData>()->type);
    };
    c.methods["getStringExtra"] = [](Bridge& bridge, const JavaObject& self, const Args& args) -> Value {
        if (args.size() != 1 || !args[0].string()) return wrong_arguments(bridge, "getStringExtra", "(String name)", args);
        const Value* v = self.native<IntentData>()->extra(*args[0].string());
        // An extra of another type reads as null instead of being converted: after putExtra("n",
        // 5), getStringExtra("n") gives null.
        return v && v->string() ? *v : Value();
    };
    c.static_methods["createChooser"] = [](Bridge& bridge, const Args& args) -> Value {
        if (args.size() != 2 || !is_intent(args[0]) || !is_string_or_null(args[1]))
            return wrong_arguments(bridge, "createChooser", "(android.content.Intent target, String title)", args);
        IntentData chooser;
        chooser.action = kActionChooser;
        // The wrapped intent is kept in its own field, not as an extra, because extras hold only
        // strings, null and plain numbers or booleans.
        chooser.target = args[0].object();
        // A null title adds no extra, and startActivity then reads it as an empty title.
        if (args[1].string()) chooser.put(kExtraTitle, args[1]);
        return bridge.make_object(kIntentClass, std::move(chooser));
    };
    return c;
}

ClassDef activity_class(ShareSheets& sheets) {
    ClassDef c;
    c.name = kActivityClass;
    // The activity object itself is not used; the handler works through the captured reference to
    // the sheets.
    c.methods["startActivity"] = [&sheets](Bridge& bridge, const JavaObject&, const Args& args) -> Value {
        if (args.size() != 1 || !is_intent(args[0]))
            return bridge.fail(cat(kActivityClass, ".startActivity: expected (android.content.Intent), got ",
                                   Bridge::signature(args)));
        const IntentData* intent = args[0].object().native<IntentData>();
        std::string title;
        if (intent->action == kActionChooser) {
            // The title belongs to the chooser, so it is read before `intent` moves on to the
            // wrapped one.
            title = intent->string_extra(kExtraTitle);
            intent = intent->target.native<IntentData>();
            // Reached when a script builds the chooser by hand with new Intent(ACTION_CHOOSER),
            // which sets no target.
            if (!intent) return bridge.fail(cat(kActivityClass, ".startActivity: a chooser with no intent to choose for"));
        }
        // Only one chooser is unwrapped, so a chooser inside a chooser fails here on its action.
        // The type match is case-sensitive: "text/plain" passes, "image/png" and an absent type do
        // not.
        const bool text_send = intent->action == kActionSend && intent->type && intent->type->starts_with("text/");
        if (!text_send) return bridge.fail(cat(kActivityClass, ".startActivity: no activity handles ", intent->describe()));
        if (!sheets.open({title, intent->string_extra(kExtraSubject), intent->string_extra(kExtraText)}))
            return Error{"a share sheet is already open"};  // the sheets said so in the log
        return {};
    };
    return c;
}

}  // namespace

void install_desktop_classes(Bridge& bridge, ShareSheets& sheets) {
    bridge.define(intent_class());
    bridge.define(activity_class(sheets));
    // The activity carries no native data.
    bridge.set_current_activity(bridge.make_object(kActivityClass, {}));
}

}  // namespace android
