/*
 * Serves calls on emulated Java classes by looking up names in tables of C++ functions. find_class
 * gives a handle, the handle or an object finds the member, and the result is stamped with its
 * bridge before it goes back. The stamp lets a later bad call on that result, even on a null, be
 * logged through fail. Errors travel as ordinary values: a call on one, or with one as an
 * argument, returns it without a new log line.
 */
#include "platform/services/android/bridge.h"

#include "platform/services/log.h"

namespace android {

using services::cat;

// --- Value -----------------------------------------------------------------------------------------

bool Value::is_null() const {
    if (std::holds_alternative<std::monostate>(data_)) return true;
    const JavaObject* o = get_if<JavaObject>();
    return o && o->is_null();
}

const std::string& Value::error() const {
    // A static empty string, because the caller gets a reference that must outlive this call.
    static const std::string none;
    const Error* e = get_if<Error>();
    return e ? e->message : none;
}

JavaObject Value::object() const {
    const JavaObject* o = get_if<JavaObject>();
    JavaObject out = o ? *o : JavaObject();
    // Hands the value's bridge on to an object that has none, so that a call on a null result is
    // still logged.
    if (!out.origin_) out.origin_ = origin_;
    return out;
}

std::string Value::type_name() const {
    struct Name {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(int) const { return "int"; }
        std::string operator()(std::int64_t) const { return "long"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "String"; }
        std::string operator()(const JavaObject& o) const { return std::string(o.class_name()); }
        std::string operator()(const Error&) const { return "error"; }
    };
    return std::visit(Name{}, data_);
}

Value Value::call(std::string_view method, const Args& args) const {
    if (is_error()) return *this;
    // An empty value goes the same way as a null object, so both report a call on a null object.
    if (get_if<JavaObject>() || std::holds_alternative<std::monostate>(data_)) return object().call(method, args);
    std::string message = cat("call of \"", method, "\" on a ", type_name(), " value, not an object");
    if (origin_) return origin_->fail(std::move(message));
    return Error{std::move(message)};
}

// --- JavaObject ------------------------------------------------------------------------------------

std::string_view JavaObject::class_name() const { return state_ ? std::string_view(state_->def->name) : "null"; }

Value JavaObject::call(std::string_view method) const { return call(method, Args{}); }

Value JavaObject::call(std::string_view method, const Args& args) const {
    // Checked before the null test: when an argument already failed, that first fault is reported
    // and not the null object.
    if (const Value* e = Bridge::first_error(args)) return *e;
    if (!state_) {
        std::string message = cat("call of \"", method, "\" on a null object");
        if (origin_) return origin_->fail(std::move(message));
        return Error{std::move(message)};
    }
    Bridge& bridge = *state_->bridge;
    const ClassDef& def = *state_->def;
    auto it = def.methods.find(method);
    if (it == def.methods.end()) return bridge.fail(cat(def.name, " has no method \"", method, "\""));
    return bridge.stamp(it->second(bridge, *this, args));
}

// --- JavaClass -------------------------------------------------------------------------------------

Value JavaClass::get_static(std::string_view field) const {
    // Returns the stored error without logging, since find_class already logged the miss; asking
    // ten times still gives one line.
    if (!def_) return missing_;
    auto it = def_->static_fields.find(field);
    if (it == def_->static_fields.end()) return bridge_->fail(cat(def_->name, " has no static field \"", field, "\""));
    return bridge_->stamp(it->second);
}

Value JavaClass::call_static(std::string_view method, const Args& args) const {
    if (!def_) return missing_;
    if (const Value* e = Bridge::first_error(args)) return *e;
    auto it = def_->static_methods.find(method);
    if (it == def_->static_methods.end()) return bridge_->fail(cat(def_->name, " has no static method \"", method, "\""));
    return bridge_->stamp(it->second(*bridge_, args));
}

Value JavaClass::construct(const Args& args) const {
    if (!def_) return missing_;
    if (const Value* e = Bridge::first_error(args)) return *e;
    // An empty std::function throws when called, so a class without a constructor is turned into
    // an error here.
    if (!def_->construct) return bridge_->fail(cat(def_->name, " has no constructor the game may call"));
    return bridge_->stamp(def_->construct(*bridge_, args));
}

// --- Bridge ----------------------------------------------------------------------------------------

void Bridge::define(ClassDef def) {
    // Copied first, because def is moved from on the next line.
    std::string name = def.name;
    // Objects and JavaClass handles hold plain pointers to the ClassDef, and replacing a name
    // destroys the old one. Redefine a class only while nothing refers to it.
    classes_[name] = std::make_unique<ClassDef>(std::move(def));
}

JavaClass Bridge::find_class(std::string_view name) {
    JavaClass c;
    c.bridge_ = this;
    c.name_ = std::string(name);
    auto it = classes_.find(name);
    if (it == classes_.end()) c.missing_ = fail(cat("class not found: \"", name, "\""));
    else c.def_ = it->second.get();
    return c;
}

Value Bridge::current_activity() {
    if (!activity_) return fail("the game has no current activity");
    return stamp(activity_);
}

JavaObject Bridge::make_object(std::string_view class_name, std::any native) {
    auto it = classes_.find(class_name);
    if (it == classes_.end()) {
        // The error is only logged; the caller sees a null object and has to test for it.
        fail(cat("cannot make an object of the unknown class \"", class_name, "\""));
        return {};
    }
    JavaObject o;
    // Copies of the object share this State, and equality compares its address, so two objects
    // made from equal data are still different.
    o.state_ = std::make_shared<JavaObject::State>(JavaObject::State{this, it->second.get(), std::move(native)});
    return o;
}

Error Bridge::fail(std::string message) {
    // Logged before the move on the next line empties the message.
    log_.error(cat("android: ", message));
    return Error{std::move(message)};
}

Value Bridge::stamp(Value v) {
    v.origin_ = this;
    return v;
}

const Value* Bridge::first_error(const Args& args) {
    for (const Value& a : args)
        if (a.is_error()) return &a;
    return nullptr;
}

std::string Bridge::signature(const Args& args) {
    std::string out = "(";
    // The separator goes before each type except the first: no arguments give "()", a string and
    // an int give "(String, int)".
    for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].type_name();
    return out + ")";
}

}  // namespace android
